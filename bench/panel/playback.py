#!/usr/bin/env python3
"""Playback on a real X desktop: CPU use while the panel plays at 60 Hz, how evenly
the engine ticks, how fast the panel shows, and the --status round trip.

    bash tests/e2e/session.sh python3 bench/panel/playback.py build/src/app/solvane [SECONDS]
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from e2e_lib import App, set_prefs, write_scripts  # noqa: E402

binary = sys.argv[1]
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
ticks_per_second = os.sysconf("SC_CLK_TCK")

write_scripts([("Long", " ".join(f"Sentence {i} of a long script that keeps scrolling." for i in range(4000)))])
set_prefs({"countdown": "false"})
app = App(binary)


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks_per_second


app.command("toggle-panel")
time.sleep(0.5)
first_frame = app.status()["firstFrameMs"]
app.command("play-pause")
time.sleep(1)
start_cpu, start = cpu_seconds(app.proc.pid), time.monotonic()
time.sleep(seconds)
used = cpu_seconds(app.proc.pid) - start_cpu
elapsed = time.monotonic() - start
state = app.status()

round_trips = []
for _ in range(50):
    t = time.perf_counter()
    subprocess.run([binary, "--status"], capture_output=True, check=True)
    round_trips.append((time.perf_counter() - t) * 1000)
app.quit()

print(f"playing for {elapsed:.1f} s at the default size (420 × 104, 20 pt)")
print(f"  CPU use of the process:        {100 * used / elapsed:.2f} % of one core (target < 5 %)")
print(f"  ticks: {state['ticks']}, mean gap {state['meanTickGapMs']:.2f} ms, "
      f"largest gap {state['maxTickGapMs']:.1f} ms (target: no gap over 50 ms)")
print(f"  show() to first painted frame: {first_frame} ms (target < 100 ms)")
print(f"  --status round trip: median {statistics.median(round_trips):.1f} ms, "
      f"90th pct {sorted(round_trips)[44]:.1f} ms (target < 20 ms)")
