#!/usr/bin/env python3
"""Voice on a real desktop with a virtual microphone: follow mode tracks an
espeak-ng reading of the script to its end; voice mode moves while speech is
heard and holds in silence; a missing microphone is named, and following
starts once one appears."""
import os
import subprocess
import sys
import time

from e2e_lib import App, check, finish, run, set_prefs, wait_for, write_scripts

binary = sys.argv[1]
tools = os.environ["SOLVANE_E2E_TOOLS"]
SCRIPT = ("Good morning and welcome to the quarterly review. Our team shipped three "
          "new features this spring, and our customers noticed. Sales grew steadily "
          "in every region. Thank you all for your hard work and your patience.")


def say(text, speed=150, wait=True):
    args = [os.path.join(tools, "mic-say")] + (["--wait"] if wait else []) + ["--speed", str(speed), "--espeak", text]
    return subprocess.run(args, capture_output=True, text=True)


# ----- Follow mode -----
write_scripts([("Review", SCRIPT)])
set_prefs({"follow": "true", "countdown": "false"})
# What the recogniser heard and what the tracker made of it, shown if the reading stalls.
app = App(binary, env={**os.environ, "QT_LOGGING_RULES": "solvane.speech.debug=true;solvane.tracker.debug=true"})
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "follow mode listens once playing")
state = app.status()
words = state["words"]
check(words == 36, f"the script has 36 words ({words})")
start_offset = state["offset"]
say(SCRIPT)
reached = wait_for(lambda: (s := app.status())["spoken"] >= words and s, 15)
if not reached:
    # The synthetic voice's last word is now and then heard as another script
    # word; a reader whose prompter still waits says the last words again.
    print("the last words are read once more", flush=True)
    say("your patience.")
    reached = wait_for(lambda: (s := app.status())["spoken"] >= words and s, 15)
state = app.status()
if not check(bool(reached), f"the reading reaches every word (spoken {state['spoken']} of {words})"):
    with open(app.log.name, errors="replace") as log:
        print("".join(log.readlines()[-80:]), flush=True)
check(wait_for(lambda: app.status()["finished"], 3), "the panel ends the script on the last word")
check(not app.status()["listening"], "listening stops at the end")
check(app.status()["offset"] > start_offset, "the text moved with the reader")
app.quit()

# ----- Voice mode -----
set_prefs({"voice": "true", "follow": "false", "countdown": "false", "pauseOnHover": "false"})
app = App(binary)
app.command("play-pause")
check(wait_for(lambda: app.status()["playing"], 3), "voice mode plays")
time.sleep(1.5)
check(app.status()["offset"] == 0, "silence holds the text")
state = app.status()
check(state.get("panelOverlay") == "Waiting for your voice",
      f"the prompter says it waits for the reader ({state.get('panelOverlay')!r})")
tip = state.get("trayToolTip", "")
check("Waiting for your voice" in tip and "Playing" not in tip,
      f"…and the tray does not say it plays ({state.get('trayToolTip')!r})")
speech = subprocess.Popen([os.path.join(tools, "mic-say"), "--wait", "--espeak",
                           "Now I am speaking, and the text should move along with me while I talk."])
check(wait_for(lambda: app.status()["speaking"], 5), "the gate hears speech")
check(wait_for(lambda: app.status()["offset"] > 5, 5), "speech moves the text")
check(app.status().get("panelOverlay") != "Waiting for your voice", "…and the prompter no longer waits")
speech.wait()
wait_for(lambda: not app.status()["speaking"], 3)
time.sleep(1.0)  # the hold is 0.8 s; a second later the text must stand still
held = app.status()["offset"]
time.sleep(1.0)
check(app.status()["offset"] == held, f"silence holds the text within a second (offset {held:.1f})")
app.quit()

# ----- No microphone, then one appears -----
run("pactl", "unload-module", "module-pipe-source")
set_prefs({"follow": "true", "countdown": "false"})
app = App(binary)
app.command("play-pause")
check(wait_for(lambda: app.status()["problem"] == "No microphone was found.", 5),
      f"without a microphone: \"{app.status()['problem']}\"")
check(app.status()["playing"] and not app.status()["listening"], "the text holds while nothing listens")
mic = os.environ["SOLVANE_MIC"]
run("pactl", "load-module", "module-pipe-source", "source_name=mic", f"file={mic}/fifo",
    "format=s16le", "rate=16000", "channels=1")
run("pactl", "set-default-source", "mic")
app.command("play-pause")
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 8), "asked again after the microphone appears, it listens")
check(app.status()["problem"] == "", "the message clears once listening")
app.quit()


# ----- The sound server dies while following and comes back -----
def pulse_server():
    """The session's PulseAudio: its pid and its command line."""
    config = os.path.join(os.environ["SOLVANE_E2E_DIR"], "pulse", "default.pa")
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                argv = [a.decode() for a in f.read().split(b"\0") if a]
        except OSError:
            continue
        if argv and os.path.basename(argv[0]) == "pulseaudio" and config in argv:
            return int(pid), argv
    return None, None


def gone(pid):
    """Ended, or a zombie its parent has not reaped yet."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def release_microphone():
    """After the server's death its FIFO is left behind, with the feeder writing
    into it or waiting to open it: open it once for reading, so the feeder
    notices the broken pipe, and remove it, so the feeder waits for the one the
    next server makes."""
    fifo = os.environ["SOLVANE_MIC_FIFO"]
    if not os.path.exists(fifo):
        return
    fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    os.unlink(fifo)
    time.sleep(0.1)
    os.close(fd)


set_prefs({"follow": "true", "voice": "false", "countdown": "false"})
app = App(binary)
app.command("play-pause")
check(wait_for(lambda: app.status()["listening"], 10), "following listens before the server dies")
pid, argv = pulse_server()
check(pid is not None, "the session's sound server is found")
os.kill(pid, 9)
wait_for(lambda: gone(pid), 5)
release_microphone()
failed = "The microphone could not be started."
check(wait_for(lambda: (s := app.status()) and s["problem"] == failed and not s["listening"], 5),
      f"--status names the lost microphone: {app.status()}")
held = app.status()["spoken"]
app.command("play-pause")
app.command("play-pause")  # pause and play while the server is gone: no crash
time.sleep(1.5)
check(app.proc.poll() is None, "the app survives the server's death and a pause and play")
state = app.status()
check(state["problem"] == failed and state["spoken"] == held, "the text holds while nothing is heard")
server = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    check(wait_for(lambda: run("pactl", "info").returncode == 0, 15), "the sound server is back")
    back = time.monotonic()
    check(wait_for(lambda: app.status()["listening"], 10), "listening resumes by itself")
    print(f"heard again {time.monotonic() - back:.2f} s after the server answered", flush=True)
    check(app.status()["problem"] == "", "the message clears once listening again")
    say("Good morning and welcome to the quarterly review.")
    check(wait_for(lambda: app.status()["spoken"] >= 6, 10),
          f"words are followed again (spoken {app.status()['spoken']})")
    # Quitting while following a voice: the time from the request to the process's end.
    speech = subprocess.Popen([os.path.join(tools, "mic-say"), "--espeak", SCRIPT])
    wait_for(lambda: app.status()["spoken"] > 8, 5)
    asked = time.monotonic()
    app.quit()
    print(f"quit while following took {time.monotonic() - asked:.2f} s", flush=True)
    check(app.proc.returncode == 0, f"the app quits cleanly (status {app.proc.returncode})")
    speech.wait()

    # Voice mode: the gate says the microphone is lost, the text holds, and the
    # gate hears again once the server is back.
    set_prefs({"voice": "true", "follow": "false", "countdown": "false", "pauseOnHover": "false"})
    app = App(binary)
    app.command("play-pause")
    check(wait_for(lambda: app.status()["playing"], 3), "voice mode plays")
    server.kill()
    server.wait()
    release_microphone()
    check(wait_for(lambda: app.status()["voiceDenied"], 5), "voice mode names the lost microphone")
    held = app.status()["offset"]
    time.sleep(1.0)
    check(app.status()["offset"] == held, "the text holds while the server is gone")
    server = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check(wait_for(lambda: run("pactl", "info").returncode == 0, 15), "the sound server is back again")
    check(wait_for(lambda: not app.status()["voiceDenied"], 10), "the gate listens again by itself")
    speech = subprocess.Popen([os.path.join(tools, "mic-say"), "--wait", "--espeak",
                               "Now I am speaking again, and the text should move along with me."])
    check(wait_for(lambda: app.status()["offset"] > held + 5, 8), "speech moves the text again")
    speech.wait()
    app.quit()
finally:
    server.terminate()
    server.wait()
finish()
