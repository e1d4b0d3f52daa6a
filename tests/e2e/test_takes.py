#!/usr/bin/env python3
"""The take report on a real desktop: a script with two takes recorded from a
real follow (one sentence passed over, one read twice), --last-take sums up the
newest, the Takes tab shows one take and then two laid over each other, --status
tells of a take under way, and killing the app in the middle of a take leaves
the takes file whole."""
import json
import os
import signal
import sys
import time

from e2e_lib import (App, check, finish, run, screenshot, set_prefs, wait_for, write_scripts,
                     xdotool)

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
xdotool("key", "Down", "Down", "Return")  # past take 2 (the one shown) to take 1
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
