#!/usr/bin/env python3
"""Scripts held only in memory (the disk is full: a tiny tmpfs over the scripts
folder) survive the signals logout, shutdown, Ctrl+C and a closed terminal send:
the app saves once more, writes a copy to the state folder (or, when the state
and cache folders are on the full disk too, to the runtime folder), quits by
itself, and the next start names the copy."""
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

runtime = os.path.join(os.environ["XDG_RUNTIME_DIR"], "Solvane")
cases = ((signal.SIGTERM, "SIGTERM", False), (signal.SIGHUP, "SIGHUP", False),
         (signal.SIGINT, "SIGINT", False), (signal.SIGTERM, "SIGTERM, home full", True))
try:
    for number, name, home_full in cases:
        env = os.environ.copy()
        if home_full:
            env["XDG_STATE_HOME"] = os.path.join(folder, "state")
            env["XDG_CACHE_HOME"] = os.path.join(folder, "cache")
        lands = runtime if home_full else state
        before = set(glob.glob(os.path.join(lands, "unsaved-*.json")))
        app = App(binary, env=env)
        words = f"a long speech ended by {name} " * 1000
        huge = os.path.join(work, f"{number}-{home_full}.txt")
        with open(huge, "w") as f:
            f.write(words)
        run(binary, "--import", huge)
        check(wait_for(lambda: "No space left on device" in app.status()["saveError"]),
              f"{name}: the disk is full")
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
        copies = sorted(set(glob.glob(os.path.join(lands, "unsaved-*.json"))) - before)
        check(len(copies) == 1, f"{name}: one copy in {lands} ({copies})")
        if copies:
            with open(copies[0]) as f:
                text = f.read()
            check(words.strip() in text, f"{name}: the copy holds the script that was not saved")
            check(os.stat(copies[0]).st_mode & 0o777 == 0o600, f"{name}: the copy is private")
            again = App(binary, env=env)
            notice = again.status().get("storeNotice", "")
            check(copies[0] in notice, f"{name}: the next start names the copy ({notice})")
            again.quit()
            if home_full:
                os.remove(copies[0])
finally:
    run("umount", folder)
finish()
