#!/usr/bin/env python3
"""Markers and prompting from here in the running app: the marker hot keys, the
command line, a clicker's Page Down held, and Ctrl+Enter in the editor, which moves
the panel's top line to the caret's paragraph, playing or paused as it was."""
import json
import os
import sys
import time

os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

from e2e_lib import (App, accessible, check, finish, key, run, screenshot, set_prefs, wait_for,
                     write_scripts, xdotool)

binary = sys.argv[1]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])
# Paragraphs of one short line each with an empty line between them: paragraph i
# starts on line 2 i. Markers open paragraphs 0, 5 and 10.
MARKED = {0: "## Opening", 5: "## Middle", 10: "## Close"}
TEXT = "\n\n".join(MARKED.get(i, f"Paragraph {i}.") for i in range(40))


def settled_at(app, lines, what):
    """The offset comes to rest with paragraph line `lines` at the top."""
    line_height = app.status()["lineHeight"]
    want = lines * line_height
    got = wait_for(lambda: (s := app.status()) and abs(s["offset"] - want) < 1 and s, 3)
    check(bool(got), f"{what} ({app.status()['offset']:.1f}, want {want:.1f})")
    return got


def stored_text():
    path = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")
    with open(path) as f:
        return json.load(f)[0]["text"]


write_scripts([("Marked talk", TEXT)])
set_prefs({"countdown": "false", "presentationClicker": "true"})
app = App(binary)
app.command("toggle-panel")
check(wait_for(lambda: app.status()["panelVisible"], 3), "the prompter shows")

key("ctrl+alt+bracketright")
settled_at(app, 10, "Ctrl+Alt+] moves the next marker to the top")
key("ctrl+alt+bracketright")
settled_at(app, 20, "and again the one after, over the unmarked paragraphs")
key("ctrl+alt+bracketright")
time.sleep(0.3)
settled_at(app, 20, "past the last marker it stays")
key("ctrl+alt+bracketleft")
settled_at(app, 10, "Ctrl+Alt+[ at a marker goes to the one before")
check(app.command("next-marker") == 0, "--next-marker answers")
settled_at(app, 20, "--next-marker moves on a marker")
check(app.command("previous-marker") == 0, "--previous-marker answers")
settled_at(app, 10, "--previous-marker goes back one")
check(run(binary, "--marker", "opening").returncode == 0, "--marker NAME answers")
settled_at(app, 0, "--marker goes to the marker of that name, whatever its case")
wrong = run(binary, "--marker", "Finale")
check(wrong.returncode == 1 and
      "No marker is named “Finale”. Markers: “Opening”, “Middle”, “Close”." in wrong.stderr,
      f"--marker with a name there is not says which there are ({wrong.returncode}, "
      f"{wrong.stderr.strip()})")
check(run(binary, "--marker", " ").returncode == 2, "--marker without a name is a wrong command line")

# A clicker's Page Down held goes on to the next marker, once; a short press plays.
xdotool("keydown", "Page_Down")
time.sleep(1.5)  # well past the half second, into the system's key repeat
xdotool("keyup", "Page_Down")
settled_at(app, 10, "Page Down held goes on to the next marker")
check(not app.status()["playing"], "and does not play as well")

# Prompt from here: the caret in the editor's fourth paragraph (line 6), Ctrl+Enter; its
# first word is word 5 ("Opening", then two words a paragraph).
run(binary)
check(wait_for(lambda: app.status().get("mainWindowVisible"), 5), "the main window opens")
import pyatspi  # noqa: E402  (after the environment the bus needs)

text = accessible(pyatspi.ROLE_TEXT, "Script text")
check(bool(text), "the editor is on the accessibility bus")
box = text.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
xdotool("mousemove", str(box.x + 40), str(box.y + 10))
xdotool("click", "1")
key("ctrl+Home")
for _ in range(6):
    key("Down")
key("ctrl+Return")
state = settled_at(app, 6, "Ctrl+Enter puts the caret's paragraph at the top")
check(not state["playing"], "a paused prompter stays paused")
check(state["spoken"] == 5, f"following goes on from its first word ({state['spoken']})")
check(wait_for(lambda: stored_text() == TEXT, 3), "and no line break went into the text")
screenshot(os.path.join(shots, "markers-main-window.png"))

app.command("play-pause")
check(wait_for(lambda: app.status()["playing"], 2), "it plays")
for _ in range(10):
    key("Down")
key("ctrl+KP_Enter")
check(wait_for(lambda: abs(app.status()["offset"] - 16 * app.status()["lineHeight"]) <
               2 * app.status()["lineHeight"], 3),
      f"Ctrl+Enter on the keypad, while playing, moves there ({app.status()['offset']:.1f})")
check(app.status()["playing"], "and it keeps playing")
app.command("play-pause")

app.quit()
finish()
