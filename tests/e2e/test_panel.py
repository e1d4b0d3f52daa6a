#!/usr/bin/env python3
"""The prompter on a real X desktop: hot keys from another application's focus,
the panel's place and looks, clicks, the wheel and the tray menu."""
import os
import subprocess
import sys
import time

from e2e_lib import (App, check, finish, focused_window, key, pixels, screenshot, set_prefs,
                     start_xterm, wait_for, write_scripts, xdotool)

binary, keygrab = sys.argv[1], sys.argv[2]
tmp = os.environ["SOLVANE_E2E_DIR"]
shots = os.environ.get("SOLVANE_SCREENSHOTS", tmp)
LONG = " ".join(f"Line {i} of a script long enough to scroll for a good while." for i in range(60))


def panel_region(state):
    x, y, w, h = state["panelGeometry"]
    return x, y, w, h


def dark_columns(path, state, threshold=100):
    """Columns of the panel's text area that hold dark (text) pixels on a light panel."""
    x, y, w, h = panel_region(state)
    # Inside the rounded corners: columns count from the panel's left edge.
    rows = pixels(path, x + 16, y + 16, w - 32, h - 40)
    return sorted({c + 16 for row in rows for c, p in enumerate(row) if sum(p) < threshold * 3})


# ----- Hot keys while another application keeps the focus -----
write_scripts([("Long", LONG)])
set_prefs({"countdown": "true"})
capture = os.path.join(tmp, "typed.txt")
xterm, xterm_id = start_xterm(capture)
# Another client holds Control+Alt+R before Solvane starts.
grabber = subprocess.Popen([keygrab, "AD04"], stdout=subprocess.PIPE, text=True)
check(grabber.stdout.readline().strip() == "grabbed", "another client holds Control+Alt+R")

app = App(binary)
check(focused_window() == xterm_id, "starting Solvane leaves the focus in the xterm")
key("ctrl+alt+h")
state = wait_for(lambda: (s := app.status()) and s["panelVisible"] and s)
check(bool(state), "Control+Alt+H shows the panel")
x, y, w, h = state["panelGeometry"]
check((w, h) == (420, 104), f"panel is 420 × 104 on the defaults (got {w} × {h})")
check(x == (1280 - 420) // 2, f"panel is centred (x = {x})")
check(0 <= y <= 40, f"panel sits at the top of the screen (y = {y})")
check(focused_window() == xterm_id, "the xterm keeps the focus after showing the panel")
check(state["firstFrameMs"] >= 0, f"first frame painted {state['firstFrameMs']} ms after show()")

key("ctrl+alt+p")
check(wait_for(lambda: app.status()["countdown"] == 3, 2), "Control+Alt+P starts the 3, 2, 1 countdown")
countdown_shot = screenshot(os.path.join(shots, "panel-countdown.png"))
check(wait_for(lambda: app.status()["playing"], 5), "the text plays after the countdown")
shot1 = screenshot(os.path.join(tmp, "moving-1.png"))
time.sleep(0.6)
shot2 = screenshot(os.path.join(tmp, "moving-2.png"))
state = app.status()
check(pixels(shot1, *panel_region(state)) != pixels(shot2, *panel_region(state)),
      "the text region changes while playing")
check(focused_window() == xterm_id, "the xterm keeps the focus while playing")

# A click on the panel pauses, without taking the focus.
xdotool("mousemove", str(x + w // 2), str(y + h // 2))
check(wait_for(lambda: app.status()["hovering"], 2), "the pointer over the panel is hovering")
xdotool("click", "1")
check(wait_for(lambda: not app.status()["playing"], 2), "a click on the panel pauses")
check(focused_window() == xterm_id, "the click leaves the focus in the xterm")
xdotool("mousemove", "50", "700")  # leave the panel so hovering does not hold the text
check(wait_for(lambda: not app.status()["hovering"], 2), "leaving the panel ends hovering")

# Typing still reaches the xterm.
xdotool("type", "--window", xterm_id, "still typing\n")
check(wait_for(lambda: os.path.exists(capture) and "still typing" in open(capture).read(), 3),
      "typed text still reaches the xterm")

speed = app.status()["speed"]
key("ctrl+alt+Up")
check(wait_for(lambda: app.status()["speed"] == speed + 1, 2), "Control+Alt+Up is one step faster")
for _ in range(25):
    key("ctrl+alt+Up")
check(wait_for(lambda: app.status()["speed"] == 20, 3), "the speed stops at 20")
for _ in range(25):
    key("ctrl+alt+Down")
check(wait_for(lambda: app.status()["speed"] == 1, 3), "the speed stops at 1")
key("ctrl+alt+shift+p")
time.sleep(0.3)
check(not app.status()["playing"] and app.status()["countdown"] == 0, "Control+Alt+Shift+P does nothing")
check(app.status()["hotKeysFailed"] == [5], f"only the held combination failed ({app.status()['hotKeysFailed']})")
key("ctrl+alt+p")
check(wait_for(lambda: app.status()["playing"], 2), "the other keys still work (Control+Alt+P resumes at once)")
key("ctrl+alt+p")

# The wheel over the panel moves the text by hand.
before = app.status()["offset"]
xdotool("mousemove", str(x + w // 2), str(y + h // 2))
xdotool("click", "--repeat", "3", "5")
check(wait_for(lambda: app.status()["offset"] >= before + 24 - 0.01, 2), "three wheel notches move the text 24 points")
xdotool("click", "4")
check(wait_for(lambda: abs(app.status()["offset"] - (before + 16)) < 0.01, 2), "the wheel the other way moves it back")
xdotool("mousemove", "50", "700")

# The tray menu: its labels flip, and its items act.
state = app.status()
check(state["trayAvailable"], "the session has a tray")
check(state["menu"][0] == "Play  (Ctrl+Alt+P)" and state["menu"][1] == "Hide the prompter  (Ctrl+Alt+H)",
      f"menu labels while paused and shown: {state['menu'][:2]}")
key("ctrl+alt+h")
check(wait_for(lambda: app.status()["menu"][1] == "Show the prompter  (Ctrl+Alt+H)", 2), "the panel item flips to Show")
tray_icon = xdotool("search", "--onlyvisible", "--classname", "solvane").split()
trayer = xdotool("search", "--onlyvisible", "--class", "trayer").split()
if trayer:
    geo = xdotool("getwindowgeometry", "--shell", trayer[0])
    g = dict(line.split("=") for line in geo.splitlines() if "=" in line)
    xdotool("mousemove", str(int(g["X"]) + 10), str(int(g["Y"]) + 10))
    xdotool("click", "1")
    time.sleep(0.6)
    menu_shot = screenshot(os.path.join(shots, "tray-menu.png"))
    key("Down")  # the first item: Play
    key("Return")
    check(wait_for(lambda: app.status()["countdown"] > 0 or app.status()["playing"], 3),
          "the menu's first item plays and shows the panel")
    check(wait_for(lambda: app.status()["menu"][0] == "Pause  (Ctrl+Alt+P)", 2), "…and its label flips to Pause")
else:
    check(False, "trayer window found")
app.quit()
grabber.kill()
xterm.kill()


# ----- Looks: colours, mirroring, alignment, words said -----
def look(name, prefs, script, args=(), probe=None):
    set_prefs(prefs)
    write_scripts([("Look", script)])
    a = App(binary, *args)
    if not a.status()["panelVisible"]:
        a.command("toggle-panel")
    st = wait_for(lambda: (s := a.status()) and s["panelVisible"] and s)
    time.sleep(0.5)
    path = screenshot(os.path.join(shots, f"panel-{name}.png"))
    subprocess.run(["convert", path, "-crop", "{2}x{3}+{0}+{1}".format(*panel_region(st)),
                    "+repage", os.path.join(shots, f"panel-{name}-crop.png")])
    if probe:
        probe(path, st)
    a.quit()
    return path, st


SHORT = "Good morning everyone. Thank you for joining the call today."
LINES = "Good morning.\nThank you.\nLet us begin."


def black_probe(path, st):
    x, y, w, h = panel_region(st)
    inside = pixels(path, x + w // 2, y + h - 2, 1, 1)[0][0]
    check(sum(inside) < 60, f"black panel background (probe {inside})")
    corner = pixels(path, x, y + h - 1, 1, 1)[0][0]
    check(corner != inside or sum(corner) < 60, "bottom corner is cut round")
    bright = [p for row in pixels(path, x, y, w, h // 2) for p in row if min(p) > 200]
    check(len(bright) > 50, "white letters on black")


look("black", {"textHex": "#FFFFFF", "backHex": "#000000"}, SHORT, probe=black_probe)
xdotool("mousemove", "50", "700")
subprocess.run(["xsetroot", "-solid", "#000000"])


def white_probe(path, st):
    x, y, w, h = panel_region(st)
    inside = pixels(path, x + w // 2, y + h - 2, 1, 1)[0][0]
    check(min(inside) > 200, f"white panel background (probe {inside})")
    corner = pixels(path, x + 1, y + h - 2, 1, 1)[0][0]
    check(max(corner) < 200, f"the desktop shows through the rounded corner (probe {corner})")


# With a compositor the corners are translucent instead of cut by a shape.
compositor = subprocess.Popen(["xcompmgr"])
time.sleep(0.5)
look("white-composited", {"textHex": "#000000", "backHex": "#FFFFFF"}, SHORT, probe=white_probe)
compositor.terminate()
compositor.wait()
time.sleep(0.3)

_, centred = look("white", {"textHex": "#000000", "backHex": "#FFFFFF"}, LINES, probe=white_probe)
centred_cols = dark_columns(os.path.join(shots, "panel-white.png"), centred)
_, left = look("left", {"textHex": "#000000", "backHex": "#FFFFFF", "alignLeft": "true"}, LINES)
left_cols = dark_columns(os.path.join(shots, "panel-left.png"), left)
_, mirrored = look("mirror", {"textHex": "#000000", "backHex": "#FFFFFF", "alignLeft": "true", "mirror": "true"}, LINES)
mirror_cols = dark_columns(os.path.join(shots, "panel-mirror.png"), mirrored)
check(bool(centred_cols and left_cols and mirror_cols), "text found in all three looks")
if centred_cols and left_cols and mirror_cols:
    check(left_cols[0] <= 20 and centred_cols[0] > 40, f"left alignment hugs the left inset ({left_cols[0]} vs {centred_cols[0]})")
    check(mirror_cols[-1] >= 420 - 24 and mirror_cols[0] > 40,
          f"mirrored left-aligned text hugs the right edge ({mirror_cols[0]}–{mirror_cols[-1]})")


def demo_probe(path, st):
    check(st["spoken"] == 5, f"-demoSpoken 5 marks five words said (spoken = {st['spoken']})")
    x, y, w, h = panel_region(st)
    lit = [p for row in pixels(path, x, y, w, h // 2) for p in row
           if p[0] > 200 and 150 < p[1] < 230 and p[2] < 120]
    check(len(lit) > 40, f"the words said are drawn in the lit colour ({len(lit)} pixels)")


look("follow-demo", {"follow": "true"}, SHORT, args=("-demoSpoken", "5"), probe=demo_probe)
finish()
