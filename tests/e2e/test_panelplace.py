#!/usr/bin/env python3
"""The panel's place on a real X desktop with two X screens: dragged along the
top edge with the pointer while another application keeps the focus, remembered
for the next start and for each screen, shown on the camera's screen, and clicks
passing through it to the window below."""
import os
import subprocess
import sys
import time

from e2e_lib import (App, check, finish, focused_window, run, screenshot, set_prefs,
                     start_xterm, wait_for, write_scripts, xdotool)

binary = sys.argv[1]
tmp = os.environ["SOLVANE_E2E_DIR"]
shots = os.environ.get("SOLVANE_SCREENSHOTS", tmp)
LONG = " ".join(f"Line {i} of a script long enough to scroll for a good while." for i in range(60))
CENTRED = (1280 - 420) // 2


def shown_panel(app):
    if not app.status()["panelVisible"]:
        app.command("toggle-panel")
    return wait_for(lambda: (s := app.status()) and s["panelVisible"] and s)


def panel_x(app):
    return app.status()["panelGeometry"][0]


SETTINGS = os.path.join(os.environ["XDG_CONFIG_HOME"], "Solvane", "Solvane.conf")
SECOND = os.environ["DISPLAY"].split(".")[0] + ".1"


def stored_settings():
    with open(SETTINGS) as f:
        return f.read()


def choose_panel_screen(name):
    """Sets the panel's screen in the settings file, keeping everything else."""
    lines = [l for l in stored_settings().splitlines() if not l.startswith("panelScreen=")]
    lines.insert(lines.index("[General]") + 1, f"panelScreen={name}")
    with open(SETTINGS, "w") as f:
        f.write("\n".join(lines) + "\n")


def drag(x, y, dx, screen="0"):
    xdotool("mousemove", "--screen", screen, str(x), str(y))
    xdotool("mousedown", "1")
    for step in range(1, 9):  # a hand moves in steps, and a little up and down
        xdotool("mousemove", "--screen", screen, str(x + dx * step // 8), str(y + step % 2))
        time.sleep(0.03)
    xdotool("mouseup", "1")


write_scripts([("Long", LONG)])
set_prefs({"countdown": "false"})
xterm, xterm_id = start_xterm(os.path.join(tmp, "typed.txt"))

# ----- A drag along the top edge -----
app = App(binary)
state = shown_panel(app)
x, y, w, h = state["panelGeometry"]
check(x == CENTRED, f"the panel starts centred (x = {x})")
drag(x + w // 2, y + h // 2, -240)
check(wait_for(lambda: panel_x(app) == CENTRED - 240, 3),
      f"the panel followed the pointer 240 points left (x = {panel_x(app)})")
check(app.status()["panelGeometry"][1] == y, "it stays at the top edge")
check(not app.status()["playing"], "a drag is no click: the text did not start")
check(focused_window() == xterm_id, "the xterm keeps the focus through the drag")
screenshot(os.path.join(shots, "panel-dragged.png"))

# Far past the left edge it stops at the edge.
drag(panel_x(app) + 100, y + h // 2, -1000)
check(wait_for(lambda: panel_x(app) == 0, 3), f"it stops at the screen's left edge (x = {panel_x(app)})")
# A plain click still plays.
xdotool("click", "1")
check(wait_for(lambda: app.status()["playing"], 2), "a click without a drag still plays")
xdotool("click", "1")
xdotool("mousemove", "600", "700")
app.quit()
check("panelOffsets=" in stored_settings(), "the place is kept in the settings")

app = App(binary)
shown_panel(app)
check(panel_x(app) == 0, f"the next start puts the panel where it was left (x = {panel_x(app)})")
app.quit()

# ----- On the camera's screen, with a place of its own there -----
choose_panel_screen("screen (2)")
app = App(binary)
state = shown_panel(app)
x, y, w, h = state["panelGeometry"]
check(state["panelScreen"] == "screen (2)", f"the panel shows on the screen chosen ({state['panelScreen']})")
check(x == (1920 - 420) // 2, f"centred there: that screen has no place kept yet (x = {x})")
on_second = [l for l in run("xwininfo", "-display", SECOND, "-root", "-tree").stdout.splitlines()
             if '"Solvane prompter"' in l]
check(bool(on_second), "its window is on the second X screen")
drag(x + w // 2, y + h // 2, 400, screen="1")
check(wait_for(lambda: panel_x(app) == (1920 - 420) // 2 + 400, 3),
      f"dragged there, it moves along that screen's top edge (x = {panel_x(app)})")
run("import", "-display", SECOND, "-window", "root", os.path.join(shots, "panel-second-screen.png"))
app.quit()
choose_panel_screen("")
app = App(binary)
shown_panel(app)
check(panel_x(app) == 0, f"back on the primary screen it keeps the place it has there (x = {panel_x(app)})")
app.quit()
choose_panel_screen("screen (2)")
app = App(binary)
shown_panel(app)
check(panel_x(app) == (1920 - 420) // 2 + 400,
      f"and on the second screen the one it has there (x = {panel_x(app)})")
app.quit()

# ----- Clicks passing through to the window below -----
below = subprocess.Popen(["xterm", "-geometry", "200x12+0+0", "-title", "below"])
below_ids = wait_for(lambda: xdotool("search", "--sync", "--onlyvisible", "--pid", str(below.pid)), 10)
below_ids = below_ids.split() if below_ids else []
xdotool("windowactivate", "--sync", xterm_id)
check(wait_for(lambda: focused_window() == xterm_id, 3), "another xterm has the focus")
set_prefs({"countdown": "false", "clickThrough": "true"})
app = App(binary)
x, y, w, h = shown_panel(app)["panelGeometry"]
time.sleep(0.3)
screenshot(os.path.join(shots, "panel-click-through.png"))
xdotool("mousemove", str(x + w // 2), str(y + h // 2))
xdotool("click", "1")
check(wait_for(lambda: focused_window() in below_ids, 3),
      "a click on the panel reaches the window below it (the window manager focuses that window: "
      f"{focused_window()} in {below_ids})")
time.sleep(0.3)
check(not app.status()["playing"], "the click did not play the text")
check(not app.status()["hovering"], "the pointer over the panel is not hovering it")
app.command("play-pause")
check(wait_for(lambda: app.status()["playing"], 2), "the remote control (as the hot keys and tray) still plays it")
app.command("play-pause")
check(run(binary, "--click-through", "off").returncode == 0, "--click-through off is taken")
xdotool("windowactivate", "--sync", xterm_id)
xdotool("mousemove", str(x + w // 2), str(y + h // 2))
xdotool("click", "1")
check(wait_for(lambda: app.status()["playing"], 2), "after --click-through off a click on the panel plays again")
check(focused_window() == xterm_id, "and leaves the focus where it was")
app.quit()
below.kill()
xterm.kill()
finish()
