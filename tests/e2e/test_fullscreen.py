#!/usr/bin/env python3
"""The full-screen prompter on a display with two X screens: it covers the chosen
screen, keeps the focus away, honours mirroring and alignment, hides with the hot
key, and gives way to the panel when its screen is not connected."""
import os
import sys
import time

from e2e_lib import (App, check, finish, focused_window, key, pixels, run, screenshot, set_prefs,
                     start_xterm, wait_for, write_scripts, xdotool)

binary = sys.argv[1]
tmp = os.environ["SOLVANE_E2E_DIR"]
shots = os.environ.get("SOLVANE_SCREENSHOTS", tmp)
second = os.environ["DISPLAY"].split(".")[0] + ".1"
LONG = " ".join(f"Line {i} of a script for the glass in front of the camera." for i in range(200))
LOOKS = {"countdown": "false", "textHex": "#000000", "backHex": "#FFFFFF",
         "mirror": "true", "alignLeft": "true", "fontSize": "120"}


def shot_of_second(path):
    run("import", "-display", second, "-window", "root", path, check_rc=True)
    return path


def prompter_on_second():
    """The prompter's window among the second screen's top-level windows, as
    'WIDTHxHEIGHT+X+Y', or ''."""
    tree = run("xwininfo", "-display", second, "-root", "-tree").stdout
    for line in tree.splitlines():
        if '"Solvane prompter"' in line:
            return line.split()[-2]
    return ""


write_scripts([("Glass", LONG)])
xterm, xterm_id = start_xterm(os.path.join(tmp, "typed.txt"))

# ----- Full screen on the second screen -----
set_prefs({**LOOKS, "display": "fullscreen", "displayScreen": "screen (2)"})
app = App(binary)
key("ctrl+alt+h")
state = wait_for(lambda: (s := app.status()) and s["panelVisible"] and s, 10)
check(bool(state), "Control+Alt+H shows the prompter")
check(state["display"] == "fullscreen", f"the prompter is full screen (display = {state['display']})")
check(state["panelGeometry"] == [0, 0, 1920, 1080],
      f"it covers the whole second screen (geometry {state['panelGeometry']})")
check(state["panelScreen"] == "screen (2)", f"on the screen chosen by name ({state['panelScreen']})")
check(wait_for(lambda: prompter_on_second() == "1920x1080+0+0", 5),
      f"the window is on the second X screen ({prompter_on_second() or 'not found'})")
check(focused_window() == xterm_id, "the xterm keeps the focus when the prompter shows full screen")

app.command("play-pause")
check(wait_for(lambda: app.status()["offset"] > 0, 5), "the text scrolls full screen")
check(focused_window() == xterm_id, "the xterm keeps the focus while it plays")
app.command("play-pause")
shot = shot_of_second(os.path.join(shots, "fullscreen-mirrored.png"))
# Mirrored and lined up on the left: every line ends at the right edge of the text
# area (its mirrored left edge), wherever it begins.
rows = pixels(shot, 0, 0, 1920, 950)  # above the status pill
lines, band = [], []
for row in rows + [[]]:
    dark = [c for c, p in enumerate(row) if sum(p) < 300]
    if dark:
        band.append((dark[0], dark[-1]))
    elif band:
        lines.append((min(b[0] for b in band), max(b[1] for b in band)))
        band = []
check(len(lines) >= 3, f"lines of text on the second screen ({len(lines)})")
ends = [end for _, end in lines]
check(max(ends) - min(ends) < 40 and min(ends) > 1800,
      f"mirrored left-aligned lines end at the right edge (line extents {lines})")
key("ctrl+alt+h")
check(wait_for(lambda: not app.status()["panelVisible"], 5), "Control+Alt+H hides it again")
key("ctrl+alt+h")
check(wait_for(lambda: app.status()["panelVisible"], 5), "and shows it again")
check(app.status()["panelGeometry"] == [0, 0, 1920, 1080], "still covering the second screen")
check(focused_window() == xterm_id, "the xterm still has the focus")

# The pointer on the full-screen prompter (the default "pause while the pointer
# is over the prompter" is on): it still plays, and Esc hides it.
app.command("back-to-start")
xdotool("mousemove", "--screen", "1", "960", "540")
check(wait_for(lambda: app.status()["hovering"], 5), "the pointer rests on the full-screen prompter")
app.command("play-pause")
check(wait_for(lambda: app.status()["offset"] > 40, 5),
      f"full screen plays under the pointer (offset {app.status()['offset']:.0f})")
check(app.status().get("panelOverlay", "") == "", "nothing says the text is held")
check(focused_window() == xterm_id, "the xterm keeps the focus with the pointer on the prompter")
xdotool("key", "Escape")
check(wait_for(lambda: not app.status()["panelVisible"], 5), "Esc over full screen hides the prompter")
check(not app.status()["playing"], "…and pauses it")
xdotool("mousemove", "--screen", "0", "50", "700")
xdotool("windowfocus", "--sync", xterm_id)
xdotool("key", "Escape")
xdotool("type", "gone")
xdotool("key", "Return")
check(wait_for(lambda: "\x1bgone" in open(os.path.join(tmp, "typed.txt")).read(), 3),
      "with the prompter away, Esc reaches the xterm again")
app.quit()

# ----- The chosen screen is not connected: the panel instead -----
set_prefs({**LOOKS, "fontSize": "20", "display": "fullscreen", "displayScreen": "HDMI-9"})
app = App(binary)
app.command("toggle-panel")
state = wait_for(lambda: (s := app.status()) and s["panelVisible"] and s, 10)
check(state["display"] == "panel", f"without its screen the prompter is the panel ({state['display']})")
x, y, w, h = state["panelGeometry"]
check((w, h) == (420, 104) and x == (1280 - 420) // 2,
      f"the panel sits at the top centre of the first screen ({state['panelGeometry']})")
check(focused_window() == xterm_id, "the xterm keeps the focus")

# The panel still holds the text under the pointer, and says so.
xdotool("mousemove", str(x + w // 2), str(y + h // 2))
check(wait_for(lambda: app.status()["hovering"], 5), "the pointer rests on the panel")
app.command("play-pause")
time.sleep(1)
state = app.status()
check(state["playing"] and state["offset"] == 0, f"the panel holds the text (offset {state['offset']})")
check(state.get("panelOverlay") == "Held while the pointer is over the prompter",
      f"…and says why ({state.get('panelOverlay')!r})")
screenshot(os.path.join(shots, "panel-held.png"))
xdotool("mousemove", "50", "700")
check(wait_for(lambda: app.status()["offset"] > 0, 5), "leaving the panel lets it play")
check(app.status().get("panelOverlay") == "", "…and the notice goes")
app.quit()

xterm.terminate()
finish()
