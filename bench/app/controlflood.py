#!/usr/bin/env python3
"""The control socket under a same-user flood, against the real binary: how much
the app's memory grows while a client sends status requests and never reads the
answers, how long the event loop stalls meanwhile, and the stall when 10,000
requests arrive in one write. The stall is the longest round trip of a probe
that asks for the status every 20 ms on a connection of its own.

    bash tests/e2e/session.sh python3 bench/app/controlflood.py build/src/app/solvane [SECONDS]
"""
import json
import os
import socket
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from e2e_lib import App  # noqa: E402

binary = sys.argv[1]
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
APP_ID = "app.solvane.Solvane"
REQUEST = b'{"command":"status"}\n'
# The measurement stops a flood that has taken this much memory: enough to show the growth.
MEMORY_CEILING_MB = 4096


def socket_path():
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    folder = runtime if runtime and os.path.isdir(runtime) else f"/tmp/solvane-{os.getuid()}"
    return os.path.join(folder, f"{APP_ID}.socket")


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def connect():
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(socket_path())
    return s


class Probe(threading.Thread):
    """Asks for the status every 20 ms and records each round trip in ms."""

    def __init__(self):
        super().__init__(daemon=True)
        self.sock = connect()
        self.sock.settimeout(30)
        self.reader = self.sock.makefile("rb")
        self.times = []
        self.running = True

    def run(self):
        while self.running:
            start = time.monotonic()
            self.sock.sendall(REQUEST)
            line = self.reader.readline()
            if not line:
                return
            self.times.append((time.monotonic() - start) * 1000)
            time.sleep(0.02)

    def take(self):
        times, self.times = self.times, []
        return times


def summary(times):
    if not times:
        return "no answers"
    return f"median {statistics.median(times):.1f} ms, longest {max(times):.0f} ms ({len(times)} probes)"


app = App(binary)
pid = app.proc.pid
time.sleep(1)
probe = Probe()
probe.start()
time.sleep(2)
print("idle:", summary(probe.take()))

# 1. A client that sends status requests and never reads.
flood = connect()
sent = [0]
stop = threading.Event()


def never_read():
    chunk = REQUEST * 3000
    flood.settimeout(0.2)
    while not stop.is_set():
        try:
            sent[0] += flood.send(chunk)
        except socket.timeout:
            pass
        except OSError:
            return


writer = threading.Thread(target=never_read, daemon=True)
before = resident_mb(pid)
start = time.monotonic()
writer.start()
peak = before
while time.monotonic() - start < seconds and peak - before < MEMORY_CEILING_MB:
    time.sleep(0.25)
    peak = max(peak, resident_mb(pid))
elapsed = time.monotonic() - start
stop.set()
writer.join()
print(f"never-reading client, {elapsed:.1f} s: resident memory {before:.0f} MB -> {peak:.0f} MB "
      f"(+{peak - before:.0f} MB); it got {sent[0] / 1e6:.1f} MB of requests in")
print("  probe meanwhile:", summary(probe.take()))
flood.close()
time.sleep(2)
probe.take()
print(f"  after it left: resident memory {resident_mb(pid):.0f} MB")

# 2. 10,000 requests in one write, from a client that reads every answer.
burst = connect()
answers = [0]


def read_all():
    reader = burst.makefile("rb")
    while answers[0] < 10000 and reader.readline():
        answers[0] += 1


reading = threading.Thread(target=read_all, daemon=True)
reading.start()
start = time.monotonic()
burst.sendall(REQUEST * 10000)
reading.join(timeout=120)
took = time.monotonic() - start
time.sleep(0.1)
print(f"10,000 requests in one write: {answers[0]} answered in {took * 1000:.0f} ms")
print("  probe meanwhile:", summary(probe.take()))
burst.close()

probe.running = False
probe.join(timeout=5)
status = app.status()
print("status still answers:", json.dumps(status)[:60] if status else None)
app.quit()
