#!/usr/bin/env python3
"""A presenter's reading in follow mode while the look changes and a screen comes
and goes: the letter size, the panel's width and the line spacing changed in the
middle of the reading, then full screen on a second monitor, that monitor
unplugged and plugged back in. After each step the top line shows the words it
showed before and the reading goes on."""
import os
import subprocess
import sys
import time

import pyatspi

from e2e_lib import (App, accessible, check, finish, key, run, screenshot, set_prefs, wait_for,
                     write_scripts, xdotool)

binary = sys.argv[1]
tools = os.environ["SOLVANE_E2E_TOOLS"]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])
# The settings are changed as a person would, through the accessibility bus.
os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
PARTS = [
    "Good morning and welcome to the quarterly review of our small company. "
    "Our team shipped three new features this spring, and our customers noticed them.\n",
    "Sales grew steadily in every region, and the northern stores did best of all. "
    "Next, a word about the roadmap for the coming year and the products we plan.\n",
    "We will open two new offices, hire twenty engineers and build a faster website. "
    "Revenue rose by eighteen percent, which pays for these plans and more.\n",
    "Our partners in the south asked for better tools, and we listened to them. "
    "The new warehouse opens in March, close to the river and the railway station.\n",
    "Customer support answered every call within two minutes this quarter. "
    "That is a record for us, and the support team deserves a round of applause.\n",
]
# The rest of the talk, which this reading does not reach.
REST = "".join(f"Point {n} of the plan for the next year is one more sentence to read.\n"
               for n in range(1, 30))
SCRIPT = "".join(PARTS) + REST
# One X screen holding two monitors, as a laptop with a monitor beside it.
DESK = ("Desk", "1280/338x800/211+0+0")
GLASS = ("Glass", "1920/508x1080/286+1280+0")


def say(text):
    run(os.path.join(tools, "mic-say"), "--wait", "--speed", "150", "--espeak", text)


def words_in(parts):
    return len(" ".join(parts).split())


def settled(timeout=8):
    """The state once the recogniser has caught up and the text has stopped gliding
    toward the word to say."""
    last = app.status()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = app.status()
        if abs(now["offset"] - last["offset"]) < 0.05 and now["spoken"] == last["spoken"]:
            return now
        last = now
    return last


def read(parts, what):
    """Reads `parts` aloud and waits until the prompter has followed them."""
    target = words_in(PARTS[:parts]) - 2  # the last word or two may be heard as others
    say(PARTS[parts - 1])
    wait_for(lambda: app.status()["spoken"] >= target + 2, 3)
    reached = wait_for(lambda: app.status()["spoken"] >= target, 10)
    if not reached:
        say(PARTS[parts - 1].split(". ")[-1])  # as a reader repeats a missed line
        reached = wait_for(lambda: app.status()["spoken"] >= target, 10)
    check(bool(reached), f"{what} is followed (spoken {app.status()['spoken']} of {target})")
    return settled()


def top_span(state):
    """Where the top line's words are in the script, as a range of positions."""
    line = state.get("panelTopLine", "")
    start = SCRIPT.find(line) if line else -1
    return (start, start + len(line)) if start >= 0 else None


def same_place(before, after, what):
    """The top line after a step still shows words of the top line before it."""
    a, b = top_span(before), top_span(after)
    check(bool(a and b and a[0] < b[1] and b[0] < a[1]),
          f"{what}: the top line keeps its words ({before.get('panelTopLine')!r} → "
          f"{after.get('panelTopLine')!r})")
    check(after["playing"] and not after["finished"], f"{what}: the reading goes on")


def after_change(ready, timeout=5):
    """The first state that shows a change, as the reader first sees it."""
    return wait_for(lambda: (s := app.status()) and ready(s) and s, timeout)


def set_slider(name, value):
    node = accessible(pyatspi.ROLE_SLIDER, name)
    if check(bool(node), f"the slider {name!r} is there"):
        node.queryValue().currentValue = value


def click_at(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2))
    xdotool("click", "1")


def click(name):
    """Clicks the button `name` where it shows on the screen."""
    node = accessible(pyatspi.ROLE_CHECK_BOX, name) or accessible(pyatspi.ROLE_PUSH_BUTTON, name)
    if check(bool(node), f"the button {name!r} is there"):
        click_at(node)


def choose_display(label):
    """Picks `label` in the main window's "Show the prompter:" list."""
    combo = accessible(pyatspi.ROLE_COMBO_BOX, "in the panel at the top (default)")
    if not check(bool(combo), "the main window offers where the prompter shows"):
        return
    items = [item.name for item in combo[0]]
    if not check(label in items, f"{label!r} is offered ({items})"):
        return
    click_at(combo)
    time.sleep(0.5)
    for _ in range(items.index(label)):
        key("Down")
    key("Return")


run("xrandr", "--setmonitor", DESK[0], DESK[1], "none")
run("xrandr", "--setmonitor", GLASS[0], GLASS[1], "none")
write_scripts([("Review", SCRIPT)])
set_prefs({"follow": "true", "countdown": "false", "panelWidth": "800", "fontSize": "20",
           "fullScreenFontSize": "60", "lineSpacing": "1"})
app = App(binary)
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "follow mode listens once playing")
run(binary)  # the main window, where the letter size is
check(wait_for(lambda: app.status()["mainWindowVisible"], 5), "the main window opens")

# ----- The look changes in the middle of the reading -----
read(1, "the first paragraph")
before = read(2, "the second paragraph")
check(top_span(before) is not None and top_span(before)[0] > 0,
      f"the reading has moved on ({before.get('panelTopLine')!r})")
set_slider("Letter size on the panel", 26)
now = after_change(lambda s: s["fontSize"] == 26)
same_place(before, now, "letter size 20 → 26")
same_place(before, settled(), "letter size 20 → 26, once settled")

before = read(3, "the third paragraph")
main = xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()
if main:
    xdotool("windowactivate", "--sync", main[0])
    xdotool("key", "ctrl+comma")
set_slider("Width", 420)
now = after_change(lambda s: s["panelGeometry"][2] == 420)
same_place(before, now, "width 800 → 420")
same_place(before, settled(), "width 800 → 420, once settled")

before = read(4, "the fourth paragraph")
click("Double")
now = after_change(lambda s: s["lineHeight"] > 26 * 2)
same_place(before, now, "double spacing")
same_place(before, settled(), "double spacing, once settled")
screenshot(os.path.join(shots, "place-double-spacing.png"))

# ----- Full screen on the second monitor, which is then unplugged -----
if main:
    xdotool("windowactivate", "--sync", main[0])
choose_display("full screen on Glass")
now = after_change(lambda s: s["display"] == "fullscreen")
check(bool(now) and now["panelScreen"] == "Glass", f"full screen on Glass ({now and now['panelScreen']})")
if now:
    same_place(before, now, "to full screen")
before = read(5, "the fifth paragraph")
run("xrandr", "--delmonitor", GLASS[0])
now = after_change(lambda s: s["display"] == "panel")
check(bool(now), "with its monitor unplugged the prompter is the panel again")
if now:
    same_place(before, now, "the full-screen monitor unplugged")
    same_place(before, settled(), "the full-screen monitor unplugged, once settled")
    screenshot(os.path.join(shots, "place-unplugged.png"))
run("xrandr", "--setmonitor", GLASS[0], GLASS[1], "none")
now = after_change(lambda s: s["display"] == "fullscreen")
check(bool(now), "plugged back in, the prompter is full screen again")
if now:
    same_place(before, now, "the monitor plugged back in")

app.quit()

# ----- A steady reading deep into a long script, full screen, unplugged -----
# Full-screen lines are far taller than the panel's: where the reader is on the
# glass lies beyond the end of the panel's text, in points.
TALK = "\n".join(f"Sentence {i} of a long talk, read on the glass at a steady pace." for i in range(80))
SCRIPT = TALK
run("xrandr", "--setmonitor", GLASS[0], GLASS[1], "none")
write_scripts([("Talk", TALK)])
set_prefs({"countdown": "false", "speed": "1", "fontSize": "20", "fullScreenFontSize": "120",
           "display": "fullscreen", "displayScreen": "Glass"})
app = App(binary)
app.command("play-pause")
check(wait_for(lambda: app.status()["display"] == "fullscreen", 5), "the talk shows full screen on Glass")
for _ in range(60):
    app.command("next-paragraph")
before = app.status()
check(before["playing"] and before["progress"] > 0.6,
      f"the steady reading is well into the talk ({before['progress']:.2f})")
run("xrandr", "--delmonitor", GLASS[0])
now = after_change(lambda s: s["display"] == "panel")
check(bool(now), "unplugged, the panel takes over")
if now:
    same_place(before, now, "the glass unplugged in a steady reading")
    time.sleep(1)
    later = app.status()
    check(later["playing"] and later["offset"] > now["offset"],
          f"the panel goes on moving (offset {now['offset']:.0f} → {later['offset']:.0f})")
    screenshot(os.path.join(shots, "place-unplugged-steady.png"))
before = app.status()
run("xrandr", "--setmonitor", GLASS[0], GLASS[1], "none")
now = after_change(lambda s: s["display"] == "fullscreen")
check(bool(now), "plugged back in, the talk is full screen again")
if now:
    same_place(before, now, "the glass plugged back in")
app.quit()
finish()
