#!/usr/bin/env python3
"""The main window on a real desktop: opened from the tray menu and by a second
solvane without disturbing a running reading, typing lands in scripts.json and
on the panel at once, closing the window keeps the app running, and --quit ends
it even while the window is open."""
import json
import os
import shutil
import subprocess
import sys
import time

from e2e_lib import (App, check, finish, key, run, screenshot, set_prefs, wait_for, write_scripts,
                     xdotool)

binary = sys.argv[1]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])
scripts_file = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")


def main_window():
    ids = xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()
    return ids[0] if ids else ""


# The very first start, with no scripts yet: the window opens and says where
# Solvane lives and which hot keys it has.
first = App(binary)
check(wait_for(lambda: first.status()["mainWindowVisible"], 5), "the very first start opens the main window")
welcome = first.status().get("welcome", "")
check("tray" in welcome and "Ctrl+Alt+P" in welcome, f"…and says where Solvane lives and its keys ({welcome!r})")
screenshot(os.path.join(shots, "main-first-run.png"))
first.quit()

LONG = " ".join(f"Sentence {i} of a talk that goes on for a while." for i in range(300))
write_scripts([("Talk", LONG), ("Other", "A few words.")])
set_prefs({"countdown": "false", "speed": "20"})
app = App(binary)


def st():
    """The running app's state; empty once it has gone."""
    return app.status() or {}


check(not st().get("mainWindowVisible"), "with a tray, the app starts without its window")


def still_reading(before, what):
    """The reading went on through `what`: playing, and further than before."""
    state = st()
    check(state.get("playing"), f"{what}: the prompter still plays")
    check(wait_for(lambda: (st().get("offset") or 0) > before, 3),
          f"{what}: the text goes on from where it was (was {before:.0f}, now {st().get('offset') or 0:.0f})")


# A reading is under way when the window opens.
app.command("play-pause")
check(wait_for(lambda: (st().get("offset") or 0) > 20, 5), "the prompter plays")
offset = st().get("offset")

# From the tray menu: the fourth item is "Scripts and settings…".
trayer = xdotool("search", "--onlyvisible", "--class", "trayer").split()
geo = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", trayer[0]).splitlines() if "=" in l)
xdotool("mousemove", str(int(geo["X"]) + 10), str(int(geo["Y"]) + 10))
xdotool("click", "1")
time.sleep(0.5)
for _ in range(4):
    key("Down")
key("Return")
check(wait_for(lambda: st().get("mainWindowVisible"), 5), "the tray menu opens the main window")
wid = wait_for(main_window, 5)
check(bool(wid), "the window is titled Solvane")
still_reading(offset, "opening the window from the tray")
tip = st().get("trayToolTip") or ""
check(tip.startswith("Solvane\nPlaying · Talk · ") and tip.endswith(" left"),
      f"the tray's tooltip tells the state, the script and the time left ({tip!r})")

# The tray's Scripts submenu (after "Scripts and settings…" and "Preferences…")
# switches scripts (which pauses and rewinds).
xdotool("mousemove", str(int(geo["X"]) + 10), str(int(geo["Y"]) + 10))
xdotool("click", "1")
time.sleep(0.5)
for _ in range(6):
    key("Down")
key("Right")
time.sleep(0.3)
screenshot(os.path.join(shots, "tray-scripts.png"))
key("Down")
key("Return")
check(wait_for(lambda: st().get("currentTitle") == "Other", 3),
      f"the tray's Scripts submenu makes another script current ({st().get('currentTitle')})")
state = st()
check(not state.get("playing") and state.get("offset") == 0, "…which pauses and rewinds")
check((st().get("trayToolTip") or "").startswith("Solvane\nPaused · Other"), "the tooltip follows")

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

# F1 on a desktop with no manual viewer (gio finds no program for man: links):
# the manual's text shows in a window of its own instead of nothing at all.
# Where a viewer is installed, F1 opens it instead, and where the desktop's
# portal runs, the portal says itself that nothing opens the link.
handlers = run("gio", "mime", "x-scheme-handler/man").stdout
portal = run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.freedesktop.portal.Desktop").stdout
no_viewer = ("No default applications" in handlers and "Registered applications" not in handlers
             and "boolean true" not in portal)
manual = []
if no_viewer:
    xdotool("windowactivate", "--sync", wid)
    key("F1")
    manual = wait_for(lambda: xdotool("search", "--onlyvisible", "--name", "^Solvane manual$").split(), 10)
    check(bool(manual), "F1 shows the manual's text where no viewer opens the manual page")
else:
    print(f"F1 goes to a manual viewer or the desktop's portal here: {handlers.strip()!r}, "
          f"portal running: {'boolean true' in portal}", flush=True)
if manual:
    screenshot(os.path.join(shots, "manual-fallback.png"))
    xdotool("windowactivate", "--sync", manual[0])
    key("Escape")
    check(wait_for(lambda: not xdotool("search", "--onlyvisible", "--name", "^Solvane manual$").split(), 3),
          "Esc closes the manual's window")

def scripts():
    try:
        return json.load(open(scripts_file))
    except (OSError, ValueError):
        return []


# Typing: a new script takes its title from the keyboard at once, Enter moves on
# to the text.
xdotool("windowactivate", "--sync", wid)
key("ctrl+n")
check(wait_for(lambda: st().get("currentTitle") == "New script", 3), "Ctrl+N makes a new script")
xdotool("type", "--delay", "20", "Opening words")
key("Return")
typed = "Hello from the keyboard"
xdotool("type", "--delay", "20", typed)
check(wait_for(lambda: any(s["title"] == "Opening words" and s["text"] == typed for s in scripts()), 5),
      f"what is typed after Ctrl+N names the script, and after Enter is its text ({scripts()[:1]})")

app.command("toggle-panel")
check(wait_for(lambda: st().get("panelText") == typed, 3), "the panel shows the typed text")
screenshot(os.path.join(shots, "main-typed.png"))

# The New script button: the words typed next are the title, and Space does not
# press the button again.
count = len(scripts())
g = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", wid).splitlines() if "=" in l)
xdotool("mousemove", str(int(g["X"]) + 60), str(int(g["Y"]) + int(g["HEIGHT"]) - 25))
xdotool("click", "1")
xdotool("type", "--delay", "20", "Second take")
check(wait_for(lambda: any(s["title"] == "Second take" for s in scripts()), 5),
      f"the title takes the words typed after New script ({[s['title'] for s in scripts()]})")
check(len(scripts()) == count + 1, f"one click made one script ({len(scripts()) - count} made)")
screenshot(os.path.join(shots, "main-new-script.png"))

# Closing hides the window; the app keeps running; a second solvane brings it back.
run("wmctrl", "-i", "-c", wid)
check(wait_for(lambda: not st().get("mainWindowVisible"), 3), "closing hides the window")
check(bool(st()), "…and Solvane keeps running")
# A copy with no application beside it: only an answer of its own can bring the window.
lone = os.path.join(os.environ["SOLVANE_E2E_DIR"], "lone", "solvane")
os.makedirs(os.path.dirname(lone), exist_ok=True)
shutil.copy(binary, lone)
second = run(lone)
check(second.returncode == 0, f"a second solvane exits at once, without starting the application ({second.stderr!r})")
check(wait_for(lambda: st().get("mainWindowVisible"), 3), "…and brings the one window forward")
check(len(xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()) == 1, "there is still one window")

# Closed with Ctrl+W and opened again by a second solvane in the middle of a reading.
xdotool("windowactivate", "--sync", wid)
key("ctrl+w")
check(wait_for(lambda: not st().get("mainWindowVisible"), 3), "Ctrl+W closes the window")
talk = os.path.join(os.environ["SOLVANE_E2E_DIR"], "Long talk.txt")
with open(talk, "w") as f:
    f.write(LONG)
check(run(binary, "--import", talk).returncode == 0, "a long script comes in by --import")
check(wait_for(lambda: st().get("currentTitle") == "Long talk", 3), "…and is the current one")
app.command("play-pause")
check(wait_for(lambda: (st().get("offset") or 0) > 20, 5), "the prompter plays again")
offset = st().get("offset")
run(binary)
check(wait_for(lambda: st().get("mainWindowVisible"), 3), "a second solvane opens the window")
still_reading(offset, "opening the window with a second solvane")



def geometry(window):
    g = dict(l.split("=") for l in xdotool("getwindowgeometry", "--shell", window).splitlines() if "=" in l)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


# Where the window was and whether the prompter was shown come back after a restart.
wid = wait_for(main_window, 5)
xdotool("windowsize", "--sync", wid, "820", "580")
xdotool("windowmove", "--sync", wid, "200", "120")
time.sleep(0.3)
placed = geometry(wid)
check(st().get("panelVisible"), "the prompter is shown before quitting")
if st().get("playing"):
    app.command("play-pause")
check(wait_for(lambda: not st().get("playing"), 3), "paused before quitting")
top_line = st().get("panelTopLine")
check(bool(top_line) and (st().get("offset") or 0) > 0, f"…in the middle of the talk ({top_line!r})")

# --quit ends the app while its window is open (the helper fails if it stays).
app.quit()
check(app.proc.returncode == 0, f"…with exit status 0 ({app.proc.returncode})")

app = App(binary)
check(wait_for(lambda: st().get("panelVisible"), 5), "a restart shows the prompter again")
check(wait_for(lambda: st().get("panelTopLine") == top_line, 5),
      f"…at the same place ({st().get('panelTopLine')!r}, was {top_line!r})")
run(binary)
wid = wait_for(main_window, 5)
again = geometry(wid) if wid else (0, 0, 0, 0)
check(again[2:] == placed[2:] and abs(again[0] - placed[0]) <= 2 and abs(again[1] - placed[1]) <= 2,
      f"…and opens the window where it was ({again} against {placed})")
app.command("toggle-panel")
check(wait_for(lambda: not st().get("panelVisible"), 3), "the prompter hides")
app.quit()

# A place saved on a screen that is gone, or larger than this one: the window
# opens whole on the screen there is.
set_prefs({"mainWindowPlace": "2600 1700 1500 1000"})
app = App(binary)
check(not st().get("panelVisible"), "a prompter hidden at quit stays hidden")
run(binary)
wid = wait_for(main_window, 5)


def whole():
    x, y, w, h = geometry(wid) if wid else (-1, -1, 0, 0)
    return x >= 0 and y >= 0 and x + w <= 1280 and y + h <= 800


# Once the window manager has framed it, frame and all.
check(wait_for(whole, 3), f"the window opens whole on the screen ({geometry(wid) if wid else None})")
app.quit()
finish()
