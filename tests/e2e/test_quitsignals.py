#!/usr/bin/env python3
"""Scripts held only in memory (the disk is full: a tiny tmpfs over the scripts
folder) survive the signals logout, shutdown, Ctrl+C and a closed terminal send:
the app saves once more, writes a copy to the state folder, quits by itself, and
the next start names the copy."""
import glob
import os
import signal
import subprocess
import sys

from e2e_lib import App, check, finish, run, wait_for

binary = sys.argv[1]
work = os.environ["SOLVANE_E2E_DIR"]
folder = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane")
state = os.path.join(os.environ["XDG_STATE_HOME"], "Solvane")
os.makedirs(folder, exist_ok=True)
if run("mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs", folder).returncode != 0:
    print("skip: cannot mount a tmpfs here (needs root)")
    sys.exit(0)

try:
    for number, name in ((signal.SIGTERM, "SIGTERM"), (signal.SIGHUP, "SIGHUP"), (signal.SIGINT, "SIGINT")):
        before = set(glob.glob(os.path.join(state, "unsaved-*.json")))
        app = App(binary)
        words = f"a long speech ended by {name} " * 1000
        huge = os.path.join(work, f"{name}.txt")
        with open(huge, "w") as f:
            f.write(words)
        run(binary, "--import", huge)
        check("No space left on device" in app.status()["saveError"], f"{name}: the disk is full")
        app.proc.send_signal(number)
        try:
            app.proc.wait(timeout=10)
            exited = True
        except subprocess.TimeoutExpired:
            exited = False
        check(exited, f"{name}: the app quits by itself")
        if not exited:
            app.proc.kill()  # only to go on with the next case; the failure is recorded
            app.proc.wait()
        app.log.close()
        copies = sorted(set(glob.glob(os.path.join(state, "unsaved-*.json"))) - before)
        check(len(copies) == 1, f"{name}: one copy in the state folder ({copies})")
        if copies:
            with open(copies[0]) as f:
                text = f.read()
            check(words.strip() in text, f"{name}: the copy holds the script that was not saved")
            again = App(binary)
            notice = again.status().get("storeNotice", "")
            check(copies[0] in notice, f"{name}: the next start names the copy ({notice})")
            again.quit()
finally:
    run("umount", folder)
finish()
