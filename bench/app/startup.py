#!/usr/bin/env python3
"""How fast Solvane starts, against the real binary on a real display, beside a
peer program started in the same run:

  first window   from starting `solvane` with no scripts yet (the first start:
                 tray icon and main window) until the window manager has mapped
                 its window (bench_firstmap watches the X server), and the
                 shared libraries the process had mapped by then; the same for
                 the peer, Qt Linguist, a Qt Widgets main window of a similar
                 kind (a list, an editor, a toolbar) on the same libraries;
  tray start     from starting `solvane` with scripts (it starts in the tray,
                 no window) until the control socket answers a status request;
  second start   `solvane` run while one runs: until it has handed over
                 "activate" and exited;
  instructions   callgrind's count for the first start up to its first window
                 (SOLVANE_QUIT_WHEN_SHOWN makes the app quit right then), and
                 for a second start; stable under load, unlike the times.

    bash tests/e2e/session.sh python3 bench/app/startup.py BUILD [RUNS] [--no-callgrind]
"""
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 15
callgrind = "--no-callgrind" not in sys.argv
solvane = os.path.join(build, "src", "app", "solvane")
solvane_app = os.path.join(build, "src", "app", "solvane-app")
firstmap = os.path.join(build, "bench", "app", "bench_firstmap")
peer = "/usr/lib/qt6/bin/linguist"
APP_ID = "app.solvane.Solvane"
work = tempfile.mkdtemp(prefix="solvane-startup.")


def socket_path():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    folder = runtime if runtime and os.path.isdir(runtime) else f"/tmp/solvane-{os.getuid()}"
    return os.path.join(folder, f"{APP_ID}.socket")


def ask(command, timeout=5.0):
    """The instance's answer to one request, or None when nothing answers."""
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.settimeout(timeout)
            s.connect(socket_path())
            s.sendall(json.dumps({"command": command}).encode() + b"\n")
            line = s.makefile("rb").readline()
        return json.loads(line) if line else None
    except (OSError, ValueError):
        return None


def gone(pid, timeout=20.0):
    deadline = time.monotonic() + timeout
    while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline:
        try:
            with open(f"/proc/{pid}/stat") as f:
                if f.read().split(") ")[-1].startswith("Z"):
                    return True
        except OSError:
            return True
        time.sleep(0.01)
    return not os.path.exists(f"/proc/{pid}")


def quit_instance(pid):
    ask("quit")
    if not gone(pid):
        sys.exit(f"solvane (pid {pid}) did not quit")


def home(name, template=None):
    """Fresh data, configuration and state folders for one start."""
    root = os.path.join(work, name)
    shutil.rmtree(root, ignore_errors=True)
    if template:
        shutil.copytree(template, root)
    for sub in ("data", "config", "state"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    env = os.environ.copy()
    env.update(XDG_DATA_HOME=f"{root}/data", XDG_CONFIG_HOME=f"{root}/config",
               XDG_STATE_HOME=f"{root}/state")
    return root, env


def first_window(program, env):
    out = subprocess.run([firstmap, program], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True, timeout=90).stdout.split()
    return float(out[0]), int(out[1]), int(out[2])


def summary(values):
    values = sorted(values)
    return (f"median {statistics.median(values):7.1f}   min {values[0]:7.1f}   "
            f"max {values[-1]:7.1f}   (n={len(values)})")


def instructions(command, env):
    out = os.path.join(work, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", *command],
                   env=env, capture_output=True, check=True, timeout=600)
    with open(out) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    return 0


# The first start, solvane and the peer in turn so that both see the same load.
ours, theirs, our_libs, their_libs = [], [], [], []
for i in range(runs):
    _, env = home("first")
    ms, pid, libs = first_window(solvane, env)
    ours.append(ms)
    our_libs.append(libs)
    quit_instance(pid)
    _, env = home("peer")
    ms, pid, libs = first_window(peer, env)
    theirs.append(ms)
    their_libs.append(libs)
    os.kill(pid, 15)
    gone(pid)

# A start from the tray: scripts exist (an earlier start made the welcome script).
template, env = home("template")
proc = subprocess.Popen([solvane], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
while ask("status") is None:
    time.sleep(0.05)
quit_instance(proc.pid)
proc.wait()
tray, second = [], []
for i in range(runs):
    _, env = home("tray", template)
    start = time.monotonic()
    proc = subprocess.Popen([solvane], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    while (reply := ask("status")) is None or not reply.get("ok", True):
        time.sleep(0.002)
    tray.append((time.monotonic() - start) * 1000)
    start = time.monotonic()
    subprocess.run([solvane], env=env, check=True)
    second.append((time.monotonic() - start) * 1000)
    quit_instance(proc.pid)
    proc.wait()

print(f"first window, solvane (ms)        {summary(ours)}")
print(f"first window, peer linguist (ms)  {summary(theirs)}")
print(f"  ratio of medians                {statistics.median(ours) / statistics.median(theirs):.3f}")
print(f"  shared libraries mapped         solvane {statistics.median(our_libs):.0f}, "
      f"linguist {statistics.median(their_libs):.0f}")
print(f"tray start to --status (ms)       {summary(tray)}")
print(f"second solvane (ms)               {summary(second)}")

if callgrind:
    _, env = home("callgrind")
    env["SOLVANE_QUIT_WHEN_SHOWN"] = "1"
    print(f"instructions to the first window  {instructions([solvane_app], env):,}")
    _, env = home("callgrind-second", template)
    proc = subprocess.Popen([solvane], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    while ask("status") is None:
        time.sleep(0.05)
    count = instructions(["--trace-children=yes", solvane], env)
    print(f"instructions of a second solvane  {count:,}")
    quit_instance(proc.pid)
    proc.wait()
shutil.rmtree(work, ignore_errors=True)
