#!/usr/bin/env python3
"""The main window on a real desktop: opened from the tray menu and by a second
solvane, typing lands in scripts.json and on the panel at once, and closing the
window keeps the app running."""
import json
import os
import subprocess
import sys
import time

from e2e_lib import App, check, finish, key, run, screenshot, wait_for, xdotool

binary = sys.argv[1]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])
scripts_file = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")


def main_window():
    ids = xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()
    return ids[0] if ids else ""


app = App(binary)
check(not app.status()["mainWindowVisible"], "with a tray, the app starts without its window")

# From the tray menu: the fourth item is "Scripts and settings…".
trayer = xdotool("search", "--onlyvisible", "--class", "trayer").split()
geo = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", trayer[0]).splitlines() if "=" in l)
xdotool("mousemove", str(int(geo["X"]) + 10), str(int(geo["Y"]) + 10))
xdotool("click", "1")
time.sleep(0.5)
for _ in range(4):
    key("Down")
key("Return")
check(wait_for(lambda: app.status()["mainWindowVisible"], 5), "the tray menu opens the main window")
wid = wait_for(main_window, 5)
check(bool(wid), "the window is titled Solvane")

# Its looks at the minimum size and larger.
xdotool("windowmove", wid, "0", "0")
xdotool("windowsize", wid, "760", "520")
time.sleep(0.8)
g = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", wid).splitlines() if "=" in l)
check((int(g["WIDTH"]), int(g["HEIGHT"])) == (760, 520), f"minimum size 760 × 520 (got {g['WIDTH']} × {g['HEIGHT']})")
xdotool("windowsize", wid, "700", "400")
time.sleep(0.5)
g = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", wid).splitlines() if "=" in l)
check(int(g["WIDTH"]) >= 760 and int(g["HEIGHT"]) >= 520, "it cannot be made smaller")
screenshot(os.path.join(shots, "main-760x520.png"))
xdotool("windowsize", wid, "1100", "800")
time.sleep(0.8)
screenshot(os.path.join(shots, "main-1100x800.png"))

# The settings have their own window: Ctrl+, opens it, Esc closes it, and the
# tray menu offers it under the main window's entry.
menu = app.status()["menu"]
check("Preferences\u2026" in menu and
      menu.index("Preferences\u2026") == menu.index("Scripts and settings\u2026") + 1,
      f"the tray menu offers Preferences… ({menu})")
xdotool("windowactivate", "--sync", wid)
key("ctrl+comma")


def preferences_window():
    ids = xdotool("search", "--onlyvisible", "--name", "^Preferences").split()
    return ids[0] if ids else ""


prefs_id = wait_for(preferences_window, 5)
check(bool(prefs_id), "Ctrl+, opens the preferences window")
screenshot(os.path.join(shots, "preferences.png"))
xdotool("windowactivate", "--sync", prefs_id)
key("Escape")
check(wait_for(lambda: not preferences_window(), 3), "Esc closes it")

# Typing: a new script, then text in the editor.
xdotool("windowactivate", "--sync", wid)
key("ctrl+n")
check(wait_for(lambda: app.status()["currentTitle"] == "New script", 3), "Ctrl+N makes a new script")
g = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", wid).splitlines() if "=" in l)
xdotool("mousemove", str(int(g["X"]) + 650), str(int(g["Y"]) + 150))
xdotool("click", "1")
typed = "Hello from the keyboard"
xdotool("type", "--delay", "20", typed)


def saved():
    try:
        return any(s["text"] == typed for s in json.load(open(scripts_file)))
    except (OSError, ValueError):
        return False


check(wait_for(saved, 5), "every keystroke reaches scripts.json")
app.command("toggle-panel")
check(wait_for(lambda: app.status().get("panelText") == typed, 3), "the panel shows the typed text")
screenshot(os.path.join(shots, "main-typed.png"))

# Closing hides the window; the app keeps running; a second solvane brings it back.
run("wmctrl", "-i", "-c", wid)
check(wait_for(lambda: not app.status()["mainWindowVisible"], 3), "closing hides the window")
check(app.status() is not None, "…and Solvane keeps running")
second = run(binary)
check(second.returncode == 0, "a second solvane exits at once")
check(wait_for(lambda: app.status()["mainWindowVisible"], 3), "…and brings the one window forward")
check(len(xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()) == 1, "there is still one window")
app.quit()
finish()
