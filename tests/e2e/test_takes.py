#!/usr/bin/env python3
"""The take report on a real desktop: a script with two takes recorded from a
real follow (one sentence passed over, one read twice), --last-take sums up the
newest, the Takes tab shows one take and then two laid over each other, --status
tells of a take under way, and killing the app in the middle of a take leaves
the takes file whole. Before that, on a real follow: a "#" before the first
word is not lit as said, and a pause of the player is no pause of the reader's."""
import json
import os
import signal
import subprocess
import sys
import time

from e2e_lib import (App, check, finish, pixels, run, screenshot, set_prefs, wait_for,
                     write_scripts, xdotool)

binary = sys.argv[1]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])
fixtures = os.path.join(os.environ["SOLVANE_FIXTURES"], "takes")
script_id = "00000000-0000-4000-8000-000000000000"  # the first script write_scripts writes
takes_file = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "takes", f"{script_id}.json")

with open(os.path.join(fixtures, "script.txt")) as f:
    text = f.read()
with open(os.path.join(fixtures, "takes.json")) as f:
    recorded = json.load(f)
for take in recorded:
    take["script"] = script_id


def write_takes(takes):
    os.makedirs(os.path.dirname(takes_file), exist_ok=True)
    with open(takes_file, "w") as f:
        json.dump(takes, f)


def main_window():
    ids = xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()
    return ids[0] if ids else ""


def open_takes_tab(app):
    """Opens the main window and clicks its Takes tab (the second tab above the text)."""
    run(binary)  # a second solvane brings the window forward
    check(wait_for(lambda: app.status()["mainWindowVisible"] and main_window() != "", 5),
          "the main window opens")
    wid = main_window()
    xdotool("windowsize", "--sync", wid, "1100", "760")
    xdotool("windowmove", "--sync", wid, "0", "0")
    time.sleep(0.5)
    xdotool("mousemove", "--window", wid, str(TAB_X), str(TAB_Y))
    xdotool("click", "1")
    time.sleep(0.5)
    return wid


# Where the "Takes" tab and the comparison's list sit in a 1100×760 window.
TAB_X, TAB_Y = 317, 67
COMPARE_X, COMPARE_Y = 588, 90


def say(words):
    tools = os.environ["SOLVANE_E2E_TOOLS"]
    subprocess.run([os.path.join(tools, "mic-say"), "--wait", "--espeak", words], check=True,
                   capture_output=True)


def lit_rows(path):
    """How many pixel rows of the panel's area hold the lit colour (red here; the
    thin underline comes out dark red)."""
    rows = pixels(path, 0, 0, 1280, 200)
    return sum(1 for row in rows
               if any(r > 90 and r > 2 * g + 20 and r > 2 * b + 20 for r, g, b in row))


# A heading's "#" is no word: before anything is said nothing is lit, only the
# first word's underline shows.
first = "Good evening and welcome to the harbour."
second = "Tonight we talk about the lighthouse and its keepers."
write_scripts([("Marks", f"# {first}\n\n- {second}")])
set_prefs({"countdown": "false", "follow": "true", "litHex": "#FF0000"})
app = App(binary, "-demoSpoken", "0")
check(wait_for(lambda: app.status()["panelVisible"], 5), "the panel shows")
time.sleep(0.5)
rows = lit_rows(screenshot(os.path.join(shots, "takes-heading.png")))
check(0 < rows <= 3, f"nothing but the first word's underline is lit ({rows} rows)")
app.quit()

app = App(binary)
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "follow mode listens")

# The reader reads, pauses the player for five seconds, and reads on: the take
# counts neither the pause as reading time nor as a pause of the reader's.
words = app.status()["words"]
started = time.monotonic()
say(first)
wait_for(lambda: app.status()["spoken"] >= 6, 5)
app.command("play-pause")
time.sleep(5)
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "follow mode listens again")
say(second)
wait_for(lambda: app.status()["spoken"] >= words, 10)
elapsed = time.monotonic() - started
if app.status()["take"]["recording"]:
    app.command("play-pause")
    app.command("back-to-start")
r = run(binary, "--last-take")
summary = json.loads(r.stdout or "{}")
check(summary.get("wordsRead", 0) >= words - 2, f"the take has the words read ({summary.get('wordsRead')})")
check(0 < summary.get("duration", 0) < elapsed - 4,
      f"the player's pause is no reading time ({summary.get('duration')} s of {elapsed:.1f} s)")
pause = summary.get("longestPause", {}).get("seconds", 0)
check(pause < 4, f"nor a pause of the reader's (longest {pause} s)")
app.quit()

write_scripts([("Evening talk", text), ("Other", "A few words.")])
set_prefs({"countdown": "false", "follow": "true"})

# One take.
write_takes(recorded[:1])
app = App(binary)
r = run(binary, "--last-take")
check(r.returncode == 0, f"--last-take answers ({r.stderr.strip()})")
summary = json.loads(r.stdout or "{}")
check(summary.get("title") == "Evening talk", f"…for the current script ({summary.get('title')})")
check(150 < summary.get("wordsPerMinute", 0) < 190, f"…with its words a minute ({summary.get('wordsPerMinute')})")
check(summary.get("skipped") and summary.get("reread"),
      f"…and what was passed over and read twice ({summary.get('skipped')}, {summary.get('reread')})")
open_takes_tab(app)
screenshot(os.path.join(shots, "takes-one.png"))
app.quit()

# Two takes: the newer shows, the older laid over it.
write_takes(recorded)
app = App(binary)
wid = open_takes_tab(app)
xdotool("mousemove", "--window", wid, str(COMPARE_X), str(COMPARE_Y))
xdotool("click", "1")  # the comparison's list opens on "no other take"
time.sleep(0.3)
xdotool("key", "Down", "Return")  # take 1; take 2, the one shown, is not offered
time.sleep(0.3)
screenshot(os.path.join(shots, "takes-two.png"))

# A take under way, then the process killed: the file keeps the takes it had.
before = open(takes_file).read()
app.command("back-to-start")
app.command("play-pause")
check(wait_for(lambda: app.status()["take"]["recording"], 3), "--status tells of the take under way")
os.kill(app.proc.pid, signal.SIGKILL)
app.proc.wait()
after = open(takes_file).read()
check(after == before, "killed in the middle of a take, the takes file is whole and as it was")
check(len(json.loads(after)) == 2, "…with its two takes")
finish()
