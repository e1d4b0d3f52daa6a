"""Helpers for end-to-end tests of the real binary inside session.sh."""
import json
import os
import subprocess
import sys
import time

FAILURES = []


def check(condition, what):
    """Records a failed expectation and goes on, so one run reports them all."""
    status = "ok  " if condition else "FAIL"
    print(f"{status} {what}", flush=True)
    if not condition:
        FAILURES.append(what)
    return condition


def finish():
    if FAILURES:
        print(f"{len(FAILURES)} expectation(s) failed:", *FAILURES, sep="\n  ")
        sys.exit(1)
    print("all expectations held")
    sys.exit(0)


def run(*args, check_rc=False, **kw):
    return subprocess.run(list(args), capture_output=True, text=True, check=check_rc, **kw)


def wait_for(predicate, timeout=5.0, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


class App:
    """The solvane binary, started in the session."""

    def __init__(self, binary, *args, env=None, preexec_fn=None):
        self.binary = binary
        self.log = open(os.path.join(os.environ.get("SOLVANE_E2E_DIR", "/tmp"), "solvane.log"), "w")
        self.proc = subprocess.Popen([binary, *args], stdout=self.log, stderr=subprocess.STDOUT,
                                     env=env or os.environ.copy(), preexec_fn=preexec_fn)
        if not wait_for(lambda: self.status() is not None, timeout=10):
            raise RuntimeError("solvane did not answer --status")

    def status(self):
        r = run(self.binary, "--status")
        if r.returncode != 0:
            return None
        return json.loads(r.stdout)

    def command(self, name):
        return run(self.binary, f"--{name}").returncode

    def quit(self, timeout=10):
        """Quits through the app itself. An app that stays is a failure, and the
        test ends there: it is never killed here, so the fault cannot hide (the
        session's X server takes it down when the session ends)."""
        self.command("quit")
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            check(False, f"solvane exits by itself within {timeout} s of --quit")
            finish()
        self.log.close()


def socket_inodes(pid):
    """The inodes of the sockets process `pid` holds open, as /proc/net/* names them."""
    inodes = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[8:-1])
    return inodes


def xdotool(*args):
    return run("xdotool", *args).stdout.strip()


def key(combo):
    xdotool("key", "--clearmodifiers", combo)


def focused_window():
    return xdotool("getwindowfocus")


def start_xterm(capture_file):
    """An xterm that holds the focus and writes what is typed into a file."""
    proc = subprocess.Popen(["xterm", "-geometry", "80x10+100+400", "-e",
                             f"stty -echo; cat > {capture_file}"])
    wid = wait_for(lambda: xdotool("search", "--sync", "--onlyvisible", "--pid", str(proc.pid)), 10)
    wid = wid.split()[0] if wid else ""
    xdotool("windowactivate", "--sync", wid)
    xdotool("windowfocus", "--sync", wid)
    wait_for(lambda: focused_window() == wid, 3)
    return proc, wid


def start_recording_terminal(folder):
    """A maximised Wayland-native terminal (foot) that writes what is typed into
    it to a file in `folder`: its process, the file's path, and whether it
    started within 20 s."""
    typed = os.path.join(folder, "typed.txt")
    ready = os.path.join(folder, "ready")
    proc = subprocess.Popen(["foot", "--maximized", "sh", "-c",
                             f"stty raw -echo; : > {ready}; exec cat > {typed}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return proc, typed, wait_for(lambda: os.path.exists(ready), 20)


def screenshot(path):
    run("import", "-window", "root", path, check_rc=True)
    return path


def pixels(path, x, y, w, h):
    """RGB triples of a region of a PNG, row by row."""
    raw = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [[tuple(raw[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def set_prefs(values):
    """Writes settings before the app starts, as the settings file stores them."""
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "Solvane")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Solvane.conf"), "w") as f:
        f.write("[General]\n")
        for k, v in values.items():
            f.write(f"{k}={v}\n")


def write_scripts(scripts):
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane")
    os.makedirs(folder, exist_ok=True)
    records = [{"id": f"00000000-0000-4000-8000-{i:012X}", "title": t, "text": x, "updated": 0}
               for i, (t, x) in enumerate(scripts)]
    with open(os.path.join(folder, "scripts.json"), "w") as f:
        json.dump(records, f)


def accessible(role, name, timeout=10):
    """The app's accessible object of `role` named `name`, found through the
    accessibility bus (the app needs QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1); None when
    it is not there within `timeout` seconds."""
    import pyatspi

    def find(node, depth=0):
        if node is None or depth > 40:
            return None
        try:
            if node.getRole() == role and node.name == name:
                return node
            for child in node:
                found = find(child, depth + 1)
                if found:
                    return found
        except Exception:
            return None
        return None

    def search():
        for app_node in pyatspi.Registry.getDesktop(0):
            if app_node is not None and "solvane" in (app_node.name or "").lower():
                found = find(app_node)
                if found:
                    return found
        return None
    return wait_for(search, timeout, 0.5)


def press_button(label):
    """Presses the app's push button named `label` through the accessibility bus."""
    import pyatspi

    # The role, not its name: at-spi2-core renamed "push button" to "button".
    node = accessible(pyatspi.ROLE_PUSH_BUTTON, label)
    if not node:
        return False
    node.queryAction().doAction(0)
    return True
