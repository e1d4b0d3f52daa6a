#!/usr/bin/env python3
"""The command line against a real instance on a desktop without a tray: the
window opens at start, the remote-control commands act, junk changes nothing,
and without an instance every command says so."""
import json
import os
import sys
import time

from e2e_lib import App, check, finish, run, wait_for

binary = sys.argv[1]
fixtures = os.environ["SOLVANE_FIXTURES"]

r = run(binary, "--status")
check(r.returncode == 1 and r.stderr.strip() == "Solvane is not running.", "no instance: 'Solvane is not running.' and exit 1")
check(run(binary, "--play-pause").returncode == 1, "…for every remote command")
h = run(binary, "--help")
check(h.returncode == 0 and "  --play-pause " in h.stdout and "  --import FILE... " in h.stdout
      and "--activate" not in h.stdout, "--help lists the options a user may give")
listing = run(binary, "--help-all-commands").stdout.splitlines()
check("--import\tFILE...\timport files as new scripts, as the main window does" in listing
      and all(line.count("\t") == 2 for line in listing), "--help-all-commands lists every option for man pages")

app = App(binary)
state = app.status()
check(not state["trayAvailable"], "this desktop has no tray")
check(wait_for(lambda: app.status()["mainWindowVisible"], 5), "without a tray the main window opens at start")
scripts = json.load(open(os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")))
check([s["title"] for s in scripts] == ["Welcome"], "an empty home gets the welcome script")
for key in ("playing", "countdown", "offset", "finished", "progress", "panelVisible", "speed", "fontSize",
            "lineHeight", "currentTitle", "scripts", "spoken", "words", "listening", "problem", "speaking"):
    check(key in state, f"--status reports {key}")

app.command("play-pause")
check(app.status()["countdown"] == 3 and app.status()["panelVisible"], "--play-pause from the top: the panel and 3, 2, 1")
check(wait_for(lambda: app.status()["playing"], 5), "then it plays")
time.sleep(0.5)
check(app.status()["offset"] > 0, "the text moves")
app.command("back-to-start")
s = app.status()
check(s["playing"] and s["offset"] < 5, "--back-to-start keeps playing from the top")
app.command("play-pause")
check(not app.status()["playing"], "--play-pause pauses")
app.command("play-pause")
check(app.status()["playing"] and app.status()["countdown"] == 0, "…and resumes at once, midway")
app.command("play-pause")
app.command("faster")
check(app.status()["speed"] == 7, "--faster is one step")
app.command("slower")
app.command("slower")
check(app.status()["speed"] == 5, "--slower is one step")
app.command("toggle-panel")
check(not app.status()["panelVisible"], "--toggle-panel hides")

bad = run(binary, "--fly")
check(bad.returncode == 2 and "Unknown option" in bad.stderr, "an unknown option is refused clearly")
check(run(binary, "--faster", "now").returncode == 2, "stray arguments are refused")
check(app.status()["speed"] == 5, "…and change nothing")

good = os.path.join(fixtures, "import", "produced", "sample.docx")
r = run(binary, "--import", good, "/nonexistent/Missing.pdf")
check(r.returncode == 1 and r.stderr.strip() == "No text could be read from: Missing.pdf",
      f"--import names the file that gave no text ({r.stderr.strip()})")
check(app.status()["currentTitle"] == "sample" and app.status()["scripts"] == 2, "…and imports the other one")

r = run(binary, "--extract-text", good)
check(r.returncode == 0 and "Opening remarks" in r.stdout, "--extract-text prints the text")
app.quit()
check(wait_for(lambda: run(binary, "--status").returncode == 1, 5), "--quit quits")
finish()
