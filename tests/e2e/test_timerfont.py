#!/usr/bin/env python3
"""The reading timer, a script's target and its own speed and size, and the prompter's
font through the real app: the timer counts while playing and stands still paused,
--status tells the lead on the target, a script that remembers brings its speed and
size and the next one gets the shared ones back, the fields survive the app writing
the scripts file, and the panel draws the timer, a wide font and upside-down text."""
import json
import os
import subprocess
import sys
import time

from e2e_lib import App, check, finish, key, screenshot, set_prefs, wait_for, write_scripts

binary = sys.argv[1]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])
scripts_file = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")

TALK = ("Good evening and welcome. Tonight we look at the river that floods every spring, "
        "the people who live beside it and the walls they built. ") * 6
PLAIN = "A short note to read at the end of the show, thank you all for watching."


def write_reading_fields():
    """The talk with a five-minute target and its own speed and sizes, as a user
    who set them would have it in the file."""
    with open(scripts_file) as f:
        records = json.load(f)
    records[0]["targetSeconds"] = 300
    records[0]["remembered"] = {"speed": 14, "fontSize": 24, "fullScreenFontSize": 80}
    with open(scripts_file, "w") as f:
        json.dump(records, f)


def crop_panel(path, state, name):
    x, y, w, h = state["panelGeometry"]
    out = os.path.join(shots, name)
    subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", out], check=True)
    return out


write_scripts([("Talk", TALK), ("Plain", PLAIN)])
write_reading_fields()
set_prefs({"countdown": "false", "showTimer": "true", "speed": "6", "fontSize": "20",
           "currentScript": "00000000-0000-4000-8000-000000000001"})
app = App(binary)
st = app.status()
check(st["currentTitle"] == "Plain" and st["speed"] == 6, "the plain script starts with the shared speed")
check(st["timer"]["target"] is None and st["timer"]["lead"] is None, "…and has no target")

r = subprocess.run([binary, "--script", "Talk"], capture_output=True, text=True)
check(r.returncode == 0, "--script Talk")
st = wait_for(lambda: (s := app.status()) and s["currentTitle"] == "Talk" and s)
check(st and st["speed"] == 14 and st["fontSize"] == 24 and st["fullScreenFontSize"] == 80,
      "the talk brings its own speed and letter sizes")
check(st["timer"]["target"] == 300, "…and its target of 5:00")

if not st["panelVisible"]:
    app.command("toggle-panel")
app.command("play-pause")
check(wait_for(lambda: app.status()["timer"]["elapsed"] >= 2, 10), "the timer counts while playing")
app.command("play-pause")
paused = wait_for(lambda: (s := app.status()) and not s["playing"] and s)
time.sleep(1.5)
st = app.status()
check(abs(st["timer"]["elapsed"] - paused["timer"]["elapsed"]) < 0.01, "…and stands still while paused")
lead = st["timer"]["lead"]
check(lead is not None and ("ahead" in st["timer"]["text"]) == (lead >= 0.5),
      f"--status tells the lead on the target ({st['timer']['text']})")
check(st["timer"]["left"] is not None and st["timer"]["left"] > 0, "…and the time left")
path = screenshot(os.path.join(shots, "timer-screen.png"))
crop_panel(path, st, "panel-timer.png")

# A change of speed while the talk is current stays with the talk.
app.command("faster")
check(wait_for(lambda: app.status()["speed"] == 15), "faster")
subprocess.run([binary, "--script", "Plain"], capture_output=True)
st = wait_for(lambda: (s := app.status()) and s["currentTitle"] == "Plain" and s)
check(st and st["speed"] == 6 and st["fontSize"] == 20, "the plain script gets the shared speed and size back")
check(st["timer"]["elapsed"] == 0, "…and its timer starts from nothing")
app.quit()

with open(scripts_file) as f:
    talk = json.load(f)[0]
check(talk.get("targetSeconds") == 300 and talk.get("remembered", {}).get("speed") == 15,
      "the scripts file keeps the target and the talk's own speed")

# ----- The font: a wide family with wide spacing, and upside down -----
set_prefs({"countdown": "false", "fontFamily": "DejaVu Sans", "fontWeight": "bold",
           "letterSpacing": "30", "currentScript": "00000000-0000-4000-8000-000000000000"})
app = App(binary)
if not app.status()["panelVisible"]:
    app.command("toggle-panel")
st = wait_for(lambda: (s := app.status()) and s["panelVisible"] and s)
time.sleep(0.5)
wide = crop_panel(screenshot(os.path.join(shots, "font-screen.png")), st, "panel-wide-font.png")
top = st["panelTopLine"]
check(top and TALK.startswith(top), f"the top line is the script's start in the wide font ({top!r})")
narrow_words = len("Good evening and welcome. Tonight we".split())
check(len(top.split()) < narrow_words, "…with fewer words a line than the default font holds")
app.quit()

set_prefs({"countdown": "false", "flipVertical": "true", "showTimer": "true",
           "currentScript": "00000000-0000-4000-8000-000000000000"})
app = App(binary)
if not app.status()["panelVisible"]:
    app.command("toggle-panel")
st = wait_for(lambda: (s := app.status()) and s["panelVisible"] and s)
time.sleep(0.5)
crop_panel(screenshot(os.path.join(shots, "flip-screen.png")), st, "panel-flipped.png")
app.quit()
finish()
