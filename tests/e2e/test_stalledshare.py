#!/usr/bin/env python3
"""An import from a share that stops answering: a FUSE mount whose server never
answers, so every look at a file on it blocks, as on a hung network share. The
import can be cancelled and later imports go on; neither --quit nor SIGTERM
waits for the blocked read: the app quits by itself."""
import ctypes
import os
import signal
import subprocess
import sys

from e2e_lib import App, check, finish, press_button, run, wait_for

binary = sys.argv[1]
work = os.environ["SOLVANE_E2E_DIR"]
os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"  # to press the import's Cancel


class StalledShare:
    """A FUSE file system mounted without a server: the kernel's first request is
    never read, so every lookup below the mount point waits. Closing the device
    aborts the connection and releases whoever waits."""

    def __init__(self, mount_point):
        self.mount_point = mount_point
        os.makedirs(mount_point, exist_ok=True)
        self.device = os.open("/dev/fuse", os.O_RDWR)
        libc = ctypes.CDLL(None, use_errno=True)
        options = f"fd={self.device},rootmode=40000,user_id=0,group_id=0".encode()
        if libc.mount(b"stalled", mount_point.encode(), b"fuse", 0, options) != 0:
            os.close(self.device)
            raise OSError(ctypes.get_errno(), "mount")

    def release(self):
        os.close(self.device)
        run("umount", "--lazy", self.mount_point)  # even while a process still looks at it


def exits_by_itself(app, what, timeout=10):
    try:
        app.proc.wait(timeout=timeout)
        exited = True
    except subprocess.TimeoutExpired:
        exited = False
    check(exited, f"{what}: the app quits by itself")
    if not exited:
        app.proc.kill()  # only to go on with the next case; the failure is recorded
        app.proc.wait()
    app.log.close()


def start_stuck_import(app):
    client = subprocess.Popen([binary, "--import", stalled], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)
    check(wait_for(lambda: app.status()["importing"], 5), "the import from the share is under way")
    return client


try:
    share = StalledShare(os.path.join(work, "share"))
except OSError as error:
    print(f"skip: cannot mount a FUSE file system here ({error})")
    sys.exit(0)
stalled = os.path.join(share.mount_point, "Talk.txt")
good = os.path.join(work, "Notes.txt")
with open(good, "w") as f:
    f.write("Notes read from the local disk.")

try:
    # Cancelled: the next import goes on, and quitting does not wait for the read
    # that never returns.
    app = App(binary)
    run(binary)  # a second start brings the window, and the import's progress, forward
    stuck = start_stuck_import(app)
    check(press_button("Cancel the import"), "the import's Cancel is pressed")
    out, err = stuck.communicate(timeout=10)
    check(stuck.returncode == 1 and "cancelled" in err, f"the cancelled import says so ({err.strip()!r})")
    later = run(binary, "--import", good, timeout=10)
    check(later.returncode == 0 and later.stdout.strip() == "Imported: Notes.txt",
          f"…and the next import goes on ({later.returncode}, {later.stdout.strip()!r}, {later.stderr.strip()!r})")
    check(app.status()["currentTitle"] == "Notes", "…and adds its script")
    app.command("quit")
    exits_by_itself(app, "--quit after the cancel")

    # Still reading when the user quits, or when the session ends.
    for how in ("--quit", "SIGTERM"):
        app = App(binary)
        stuck = start_stuck_import(app)
        if how == "SIGTERM":
            app.proc.send_signal(signal.SIGTERM)
        else:
            app.command("quit")
        exits_by_itself(app, f"{how} while reading")
        try:
            stuck.wait(timeout=10)
            check(stuck.returncode != 0, f"{how}: the client of the import ends, unanswered")
        except subprocess.TimeoutExpired:
            check(False, f"{how}: the client of the import ends with the app")
            stuck.kill()
            stuck.wait()
finally:
    share.release()
finish()
