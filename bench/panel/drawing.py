#!/usr/bin/env python3
"""The drawing cost table: process CPU while the prompter scrolls at three sizes,
steadily and following words lit three times a second, with the largest gap between
engine ticks, show() to first frame, and resident memory with a 50,000-word script.
Medians of RUNS runs. With a second binary (an older build of bench_drawing), both
are measured in the same session, run after run, so machine load hits both alike.

    SOLVANE_E2E_SCREENS=1920x1080x24 bash tests/e2e/session.sh \\
        python3 bench/panel/drawing.py build/bench/panel/bench_drawing [OLD_BINARY] [SECONDS] [RUNS]
"""
import json
import os
import statistics
import subprocess
import sys

binaries = [sys.argv[1]]
rest = sys.argv[2:]
if rest and os.path.exists(rest[0]):
    binaries.append(rest.pop(0))
seconds = float(rest[0]) if rest else 10.0
runs = int(rest[1]) if len(rest) > 1 else 3

# name, width, lines, font size, mirrored, full-screen screen
SIZES = [
    ("panel 420 x 104, 20 pt", 420, 3, 20, 0, None),
    ("panel 1280 x 674, 83 pt", 1280, 6, 83, 0, None),
    # Builds without the full-screen mode draw the nearest panel: 1880 x 1056.
    ("full screen 1920 x 1080, 120 pt, mirrored", 1920, 6.6, 120, 1, "screen"),
]
WORDS = 4000


def measure(binary, width, lines, size, mirrored, follow, screen, words=WORDS):
    args = [binary, str(width), str(lines), str(size), str(mirrored), str(int(follow)),
            str(seconds), str(words)] + ([screen] if screen else [])
    out = subprocess.run(args, capture_output=True, text=True, timeout=seconds + 60)
    if out.returncode != 0:
        raise RuntimeError(out.stderr)
    return json.loads(out.stdout.strip().splitlines()[-1])


def median_of(samples, key):
    return statistics.median(s[key] for s in samples)


def row(label, samples):
    return (f"{label:52} {median_of(samples, 'cpuPercent'):6.2f} %  gap {median_of(samples, 'maxTickGapMs'):5.1f} ms"
            f"  first frame {median_of(samples, 'firstFrameMs'):4.0f} ms"
            + (f"  text frame {median_of(samples, 'paintMs'):5.2f} ms" if "paintMs" in samples[0] else "")
            + f"  {samples[0]['geometry']}"
            + (f"  words lit {median_of(samples, 'spoken'):.0f}" if samples[0]["spoken"] else ""))


load = open("/proc/loadavg").read().split()[:3]
print(f"{runs} runs of {seconds:.0f} s each, medians; load average at start {' '.join(load)}")
for name, width, lines, size, mirrored, screen in SIZES:
    for follow in (False, True):
        samples = {b: [] for b in binaries}
        for _ in range(runs):
            for b in binaries:
                samples[b].append(measure(b, width, lines, size, mirrored, follow, screen))
        label = name + (", follow" if follow else "")
        for i, b in enumerate(binaries):
            print(row(("new " if i == 0 else "old ") * (len(binaries) > 1) + label, samples[b]))

name, width, lines, size, mirrored, screen = SIZES[-1]
for i, b in enumerate(binaries):
    rss = [measure(b, width, lines, size, mirrored, False, screen, 50000)["rssMB"] for _ in range(runs)]
    print(f"{('new ' if i == 0 else 'old ') * (len(binaries) > 1)}resident memory, 50,000 words, "
          f"{name}: {statistics.median(rss):.1f} MB")
print(f"load average at end {' '.join(open('/proc/loadavg').read().split()[:3])}")
