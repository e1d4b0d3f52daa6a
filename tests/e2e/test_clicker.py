#!/usr/bin/env python3
"""The presentation clicker on a real X desktop: Page Down and Page Up drive the
prompter while it is shown, and other programs get the keys back when it hides."""
import subprocess
import sys

from e2e_lib import App, check, finish, key, set_prefs, wait_for, write_scripts, xdotool

binary, keygrab = sys.argv[1], sys.argv[2]
LONG = " ".join(f"Line {i} of a script long enough to scroll for a good while." for i in range(60))


def hold_page_down():
    """Another client grabbing plain Page Down; None when the server refuses it."""
    grabber = subprocess.Popen([keygrab, "PGDN", "plain"], stdout=subprocess.PIPE, text=True)
    if grabber.stdout.readline().strip() == "grabbed":
        return grabber
    grabber.wait()
    return None


def can_grab_page_down():
    grabber = hold_page_down()
    if grabber:
        grabber.terminate()
        grabber.wait()
    return grabber is not None


def clicker(app):
    return app.status()["clicker"]


def after_keys(app):
    """The state once every key sent so far has been handled: key events arrive in
    order, so a marker key (faster) that has taken effect comes after them."""
    speed = app.status()["speed"]
    key("ctrl+alt+Up")
    return wait_for(lambda: (s := app.status())["speed"] != speed and s, 2)


write_scripts([("Long", LONG)])
set_prefs({"countdown": "true", "presentationClicker": "true"})
app = App(binary)
check(clicker(app) == {"on": True, "available": True, "held": False, "refused": False},
      f"on, and nothing held while the prompter is hidden ({clicker(app)})")
check(can_grab_page_down(), "another program may grab Page Down while the prompter is hidden")

app.command("toggle-panel")
check(wait_for(lambda: clicker(app)["held"], 3), "showing the prompter takes Page Down and Page Up")
check(not can_grab_page_down(), "meanwhile another program cannot grab Page Down")

# Page Down is the play hot key: from the top it counts down; again, it stops.
key("Page_Down")
check(wait_for(lambda: app.status()["countdown"] == 3, 2), "Page Down starts the 3, 2, 1 countdown")
key("Page_Down")
check(wait_for(lambda: (s := app.status())["countdown"] == 0 and not s["playing"], 2),
      "Page Down again stops it")

# Away from the top it plays at once, and pauses.
state = app.status()
x, y, w, h = state["panelGeometry"]
xdotool("mousemove", str(x + w // 2), str(y + h // 2))
xdotool("click", "--repeat", "20", "5")  # 20 wheel notches of 8 points
xdotool("mousemove", "50", "700")
check(wait_for(lambda: app.status()["offset"] >= 160 - 0.01, 2), "the wheel moves the text down")
key("Page_Down")
check(wait_for(lambda: app.status()["playing"], 2), "Page Down plays at once away from the top")
key("Page_Down")
check(wait_for(lambda: not app.status()["playing"], 2), "Page Down pauses")

# Page Up moves the text back three lines, and only that.
before = app.status()
key("Page_Up")
want = max(0.0, before["offset"] - 3 * before["lineHeight"])
after = wait_for(lambda: (s := app.status()) and abs(s["offset"] - want) < 0.01 and s, 2)
check(bool(after), f"Page Up moves the text back three lines ({before['offset']:.1f} → {want:.1f})")
check(after and not after["playing"] and after["panelVisible"], "Page Up changes nothing else")

# Hiding with the hot key gives the keys back at once.
key("ctrl+alt+h")
check(wait_for(lambda: not (s := app.status())["panelVisible"] and not s["clicker"]["held"], 2),
      "hiding the prompter gives the keys back")
check(can_grab_page_down(), "another program can grab Page Down again")
offset = app.status()["offset"]
key("Page_Down")
key("Page_Up")
state = after_keys(app)
check(state and not state["playing"] and not state["panelVisible"] and state["offset"] == offset,
      "Page Down and Page Up no longer reach Solvane")

# A Page Down held elsewhere is reported and leaves the other hot keys working.
holder = hold_page_down()
check(holder is not None, "another program holds Page Down")
key("ctrl+alt+h")
check(wait_for(lambda: (s := app.status())["panelVisible"] and s["clicker"]["refused"], 2),
      "showing the prompter again reports Page Down as taken")
key("ctrl+alt+p")
check(wait_for(lambda: app.status()["playing"], 2), "Control+Alt+P still plays")
key("ctrl+alt+p")
if holder:
    holder.terminate()
    holder.wait()
app.quit()

# With the option off, the keys stay with the other programs.
set_prefs({"presentationClicker": "false"})
app = App(binary)
app.command("toggle-panel")
check(wait_for(lambda: app.status()["panelVisible"], 3), "the prompter shows")
check(not clicker(app)["held"] and can_grab_page_down(),
      "switched off, the shown prompter takes no keys")
key("Page_Down")
state = after_keys(app)
check(state and not state["playing"] and state["countdown"] == 0, "Page Down does nothing then")
app.quit()
finish()
