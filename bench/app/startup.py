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
                 (SOLVANE_QUIT_WHEN_SHOWN makes the app quit right then), for a
                 start from the tray up to its first --status answer, each for
                 both builds, and for a second start; stable under load, unlike
                 the times.

    bash tests/e2e/session.sh python3 bench/app/startup.py BUILD [RUNS] [--no-callgrind]
        [--against OTHER_BUILD]

--against measures a second build (an earlier commit's) in the same run, its
starts taking turns with this one's, so that a before and an after see the same
load; OTHER_BUILD needs src/app/solvane and src/app/solvane-app.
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
other = (os.path.abspath(sys.argv[sys.argv.index("--against") + 1])
         if "--against" in sys.argv else None)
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


class Series:
    """One program's figures."""

    def __init__(self):
        self.first, self.libs, self.tray, self.second = [], [], [], []


def first_start(program, series):
    _, env = home("first")
    ms, pid, libs = first_window(program, env)
    series.first.append(ms)
    series.libs.append(libs)
    if program == peer:
        os.kill(pid, 15)
        gone(pid)
    else:
        quit_instance(pid)


def tray_and_second_start(program, series, template):
    _, env = home("tray", template)
    start = time.monotonic()
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    while (reply := ask("status")) is None or not reply.get("ok", True):
        time.sleep(0.002)
    series.tray.append((time.monotonic() - start) * 1000)
    start = time.monotonic()
    subprocess.run([program], env=env, check=True)
    series.second.append((time.monotonic() - start) * 1000)
    quit_instance(proc.pid)
    proc.wait()


builds = {"solvane": solvane}
if other:
    builds["other build"] = os.path.join(other, "src", "app", "solvane")
series = {name: Series() for name in [*builds, "linguist"]}

# The first start, each program in turn so that all see the same load.
for i in range(runs):
    for name, program in builds.items():
        first_start(program, series[name])
    first_start(peer, series["linguist"])

# A start from the tray: scripts exist (an earlier start made the welcome script).
template, env = home("template")
proc = subprocess.Popen([solvane], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
while ask("status") is None:
    time.sleep(0.05)
quit_instance(proc.pid)
proc.wait()
for i in range(runs):
    for name, program in builds.items():
        tray_and_second_start(program, series[name], template)

peer_median = statistics.median(series["linguist"].first)


def row(label, text):
    print(f"{label:48} {text}")


for name in series:
    row(f"first window, {name} (ms)", summary(series[name].first))
for name in builds:
    row(f"  {name} / linguist, medians", f"{statistics.median(series[name].first) / peer_median:.3f}")
for name in series:
    row(f"  shared libraries mapped, {name}", f"{statistics.median(series[name].libs):.0f}")
for name in builds:
    row(f"tray start to --status, {name} (ms)", summary(series[name].tray))
for name in builds:
    row(f"second solvane, {name} (ms)", summary(series[name].second))

def tray_instructions(program, template):
    """callgrind's count for a start from the tray, up to its first answer to
    --status: dumped right then, as quitting would count the way out too."""
    _, env = home("callgrind-tray", template)
    out = os.path.join(work, "callgrind-tray.out")
    proc = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                             program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    while (reply := ask("status", timeout=60)) is None or not reply.get("ok", True):
        time.sleep(0.05)
    subprocess.run(["callgrind_control", "--dump", str(proc.pid)], capture_output=True,
                   check=True, timeout=120)
    count = 0
    for dump in sorted(f for f in os.listdir(work) if f.startswith("callgrind-tray.out.")):
        with open(os.path.join(work, dump)) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    count = int(line.split()[1])
        os.remove(os.path.join(work, dump))
    quit_instance(proc.pid)
    proc.wait()
    return count


if callgrind:
    for name, program in builds.items():
        _, env = home("callgrind")
        env["SOLVANE_QUIT_WHEN_SHOWN"] = "1"
        app = os.path.join(os.path.dirname(program), "solvane-app")
        row(f"instructions to the first window, {name}", f"{instructions([app], env):,}")
    for name, program in builds.items():
        app = os.path.join(os.path.dirname(program), "solvane-app")
        row(f"instructions to --status from the tray, {name}",
            f"{tray_instructions(app, template):,}")
    _, env = home("callgrind-second", template)
    proc = subprocess.Popen([solvane], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    while ask("status") is None:
        time.sleep(0.05)
    count = instructions(["--trace-children=yes", solvane], env)
    row("instructions of a second solvane", f"{count:,}")
    quit_instance(proc.pid)
    proc.wait()
shutil.rmtree(work, ignore_errors=True)
