#!/usr/bin/env python3
"""The recogniser runs in a process of its own: killed while the reader reads,
it is replaced, the text holds where it was, the panel says it is listening
again, and the words that follow are followed to the end of the script. A
recogniser that stops answering is replaced the same way."""
import os
import signal
import subprocess
import sys
import time

from e2e_lib import App, check, finish, set_prefs, wait_for, write_scripts

binary = sys.argv[1]
tools = os.environ["SOLVANE_E2E_TOOLS"]
SCRIPT = ("Good morning and welcome to the quarterly review. Our team shipped three "
          "new features this spring, and our customers noticed. Sales grew steadily "
          "in every region. Thank you all for your hard work and your patience.")
SECOND_HALF = SCRIPT[SCRIPT.index("Sales"):]


def say(text, wait=True):
    args = [os.path.join(tools, "mic-say")] + (["--wait"] if wait else []) + ["--espeak", text]
    return subprocess.Popen(args) if not wait else subprocess.run(args, capture_output=True)


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


write_scripts([("Review", SCRIPT)])
set_prefs({"follow": "true", "countdown": "false"})
app = App(binary)
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "follow mode listens once playing")
first = int(app.status()["recogniserPid"])
check(first > 0 and alive(first), f"a recogniser process runs ({first})")

# ----- Killed in the middle of the reading -----
say(SCRIPT[:SCRIPT.index("Sales")])
wait_for(lambda: app.status()["spoken"] >= 18, 5)
held = app.status()["spoken"]
check(held >= 15, f"the first half is followed ({held} words)")
os.kill(first, signal.SIGKILL)
killed = time.monotonic()
check(wait_for(lambda: (p := int(app.status()["recogniserPid"])) and p != first, 5),
      "another recogniser process is started")
check(app.status()["spoken"] == held, "the text holds where it was")
check(wait_for(lambda: not app.status()["recovering"], 5), "the panel stops saying it listens again")
print(f"recogniser back {time.monotonic() - killed:.2f} s after the kill", flush=True)
speech = say(SECOND_HALF, wait=False)
started = time.monotonic()
moved = wait_for(lambda: app.status()["spoken"] > held, 10)
print(f"first word followed {time.monotonic() - started:.2f} s after the reader went on", flush=True)
check(bool(moved), "words are followed again after the kill")
speech.wait()
words = app.status()["words"]
reached = wait_for(lambda: app.status()["spoken"] >= words, 10)
if not reached:
    # The synthetic voice's last word is now and then heard as another script
    # word; a reader whose prompter still waits says the last line again.
    print("the last sentence is read once more", flush=True)
    say(SCRIPT[SCRIPT.rindex(". ") + 2:])
    reached = wait_for(lambda: app.status()["spoken"] >= words, 10)
check(bool(reached), f"the reading finishes (spoken {app.status()['spoken']} of {words})")
check(wait_for(lambda: app.status()["finished"], 3), "the panel ends the script on the last word")
check(app.proc.poll() is None, "the application survived the recogniser's death")

# ----- A recogniser that stops answering -----
app.command("back-to-start")
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "listening again from the start")
stuck = int(app.status()["recogniserPid"])
os.kill(stuck, signal.SIGSTOP)
check(wait_for(lambda: (p := int(app.status()["recogniserPid"])) and p != stuck, 6),
      "a recogniser that stops answering is replaced within the answer time")
check(not alive(stuck), "the stuck process is ended")
check(wait_for(lambda: not app.status()["recovering"], 5), "listening resumes")
say(SCRIPT[:SCRIPT.index(".")])
check(wait_for(lambda: app.status()["spoken"] >= 6, 10),
      f"words are followed by the new process (spoken {app.status()['spoken']})")
last = int(app.status()["recogniserPid"])
app.quit()
check(app.proc.returncode == 0, f"the app quits cleanly (status {app.proc.returncode})")
check(wait_for(lambda: not alive(last), 2), "the recogniser process ends with the application")
finish()
