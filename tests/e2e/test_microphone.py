#!/usr/bin/env python3
"""The chosen microphone on a real sound server: voice mode listens to it and
not to the default, says when it is unplugged and hears the default meanwhile,
and takes it up again when it is back."""
import os
import subprocess
import sys

from e2e_lib import App, check, finish, run, set_prefs, wait_for, write_scripts

binary = sys.argv[1]
tools = os.environ["SOLVANE_E2E_TOOLS"]
SPEECH = "Good morning and welcome to the quarterly review of our small team."


def heard_while_saying(app, text):
    """Whether voice mode heard the reader saying `text` into the default
    microphone "mic". Queued only: while nobody records from "mic", the server
    may not read what the feeder writes into it."""
    subprocess.run([os.path.join(tools, "mic-say"), "--espeak", text], check=True)
    return bool(wait_for(lambda: app.status()["speaking"], 8))


# A second microphone, quiet: an output's sound remapped into a source of its own.
sink = run("pactl", "load-module", "module-null-sink", "sink_name=desk").stdout.strip()


def plug():
    return run("pactl", "load-module", "module-remap-source", "master=desk.monitor",
               "source_name=deskmic", "source_properties=device.description=Desk").stdout.strip()


desk = plug()
check(bool(sink and desk), "a second microphone is plugged in")
write_scripts([("Review", SPEECH)])
set_prefs({"voice": "true", "countdown": "false", "pauseOnHover": "false", "microphone": "deskmic"})
app = App(binary)
mic = wait_for(lambda: (m := app.status()["microphone"]) and "deskmic" in m["sources"] and m, 10)
check(bool(mic) and mic["sources"][0] == "mic" and mic["default"] == "mic",
      f"the server's microphones are listed, the default first ({mic})")
check(not mic["missing"], "the chosen microphone is there")
app.command("play-pause")
check(wait_for(lambda: app.status()["playing"], 3), "voice mode plays")
check(not heard_while_saying(app, SPEECH),
      "voice mode listens to the chosen microphone: speech into the default one is not heard")

run("pactl", "unload-module", desk)
check(wait_for(lambda: app.status()["microphone"]["missing"], 10),
      "unplugging the chosen microphone is noticed")
check(heard_while_saying(app, SPEECH), "meanwhile voice mode hears the default microphone")
check(not app.status()["voiceDenied"], "falling back is no microphone problem")

desk = plug()
check(wait_for(lambda: not app.status()["microphone"]["missing"], 10), "plugged in again, it is there")
wait_for(lambda: not app.status()["speaking"], 3)
check(not heard_while_saying(app, SPEECH), "and voice mode listens to it again")
app.quit()
run("pactl", "unload-module", desk)
run("pactl", "unload-module", sink)
finish()
