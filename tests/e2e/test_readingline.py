#!/usr/bin/env python3
"""A presenter sets a reading line on the second line and reads a script with cue
notes in follow mode. The controls are used as a person would, through the
accessibility bus; the reader skips the notes, as they are never read, and the
prompter follows to the end with the next word's line on the reading line and
what was just said above it."""
import os
import re
import sys
import time

import pyatspi

from e2e_lib import (App, accessible, check, finish, run, screenshot, set_prefs, wait_for,
                     write_scripts, xdotool)

binary = sys.argv[1]
tools = os.environ["SOLVANE_E2E_TOOLS"]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])
os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
SENTENCES = [
    "Good morning and welcome to the quarterly review of our small company.",
    "[Smile at the camera, then wait for the slide.]",
    "Our team shipped three new features this spring, and our customers noticed them.",
    "[Slide four [the chart] comes up here.]",
    "Sales grew steadily in every region, and the northern stores did best of all.",
    "Thank you all for your hard work and your patience this year.",
]
SCRIPT = " ".join(SENTENCES)
SAID = [s for s in SENTENCES if not s.startswith("[")]
WORDS = [re.sub(r"[^a-z]", "", w.lower()) for w in " ".join(SAID).split()]
NOTE_WORDS = {re.sub(r"[^a-z]", "", w.lower())
              for s in SENTENCES if s.startswith("[") for w in s.split()}


def say(text):
    run(os.path.join(tools, "mic-say"), "--wait", "--speed", "150", "--espeak", text)


def settled(timeout=8):
    """The state once the text has stopped gliding toward the word to say."""
    last = app.status()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = app.status()
        if abs(now["offset"] - last["offset"]) < 0.05 and now["spoken"] == last["spoken"]:
            return now
        last = now
    return last


def words_of(line):
    return [re.sub(r"[^a-z]", "", w.lower()) for w in line.split()]


write_scripts([("Review", SCRIPT)])
set_prefs({"follow": "true", "countdown": "false", "fontSize": "20", "panelLines": "3"})
app = App(binary)

# ----- The reading line set in the preferences -----
run(binary)  # the main window
check(wait_for(lambda: app.status()["mainWindowVisible"], 5), "the main window opens")
main = xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()
if main:
    xdotool("windowactivate", "--sync", main[0])
    xdotool("key", "ctrl+comma")
shown = accessible(pyatspi.ROLE_CHECK_BOX, "Show a reading line where the eye should rest")
if check(bool(shown), "the preferences offer to show a reading line"):
    shown.queryAction().doAction(0)
line = accessible(pyatspi.ROLE_SLIDER, "Reading line")
if check(bool(line), "the preferences offer the reading line's place"):
    line.queryValue().currentValue = 2
notes = accessible(pyatspi.ROLE_CHECK_BOX,
                   "Show text in [square brackets] as cue notes: dimmed, in italics and never read")
check(bool(notes) and notes.getState().contains(pyatspi.STATE_CHECKED),
      "cue notes are on by default")
time.sleep(1)
screenshot(os.path.join(shots, "readingline-preferences.png"))

# ----- Following, with the notes left unsaid -----
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "follow mode listens once playing")
check(app.status()["words"] == len(WORDS),
      f"the notes' words are not among those to say ({app.status()['words']} of {len(WORDS)})")
reached = 0
for n, sentence in enumerate(SAID):
    reached += len(sentence.split())
    say(sentence)
    target = reached - 2 if n + 1 < len(SAID) else reached
    if not wait_for(lambda: app.status()["spoken"] >= target, 10):
        say(sentence)  # as a reader repeats a missed line
    state = settled()
    check(state["spoken"] >= target,
          f"sentence {n + 1} is followed past the note before it ({state['spoken']} of {target})")
    if n == 1 and state["spoken"] < len(WORDS):
        # The next word's line sits on the reading line, what was said above it.
        next_word = WORDS[state["spoken"]]
        check(next_word in words_of(state.get("panelReadingLine", "")),
              f"the next word {next_word!r} is on the reading line "
              f"({state.get('panelReadingLine')!r}, top {state.get('panelTopLine')!r})")
        top = words_of(state.get("panelTopLine", ""))
        said = [w for w in top if w and w not in NOTE_WORDS]
        check(bool(said) and all(w in WORDS[:state["spoken"]] for w in said),
              f"the line above holds words just said ({state.get('panelTopLine')!r})")
        screenshot(os.path.join(shots, "readingline-panel-follow.png"))
final = app.status()
check(final["spoken"] == len(WORDS) and final["finished"],
      f"the reading is followed to its last word ({final['spoken']} of {len(WORDS)})")
check(final["take"]["wordsReached"] <= len(WORDS), "the take counts only the words said")
app.quit()
finish()
