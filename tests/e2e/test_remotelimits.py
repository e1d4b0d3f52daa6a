#!/usr/bin/env python3
"""The phone remote under a flood, on the loopback address only: 1,100 idle
connections, with the app held to the usual 1,024 descriptors, leave the
command line answering during and after; the app never holds more than its cap
of connections. The times `--status` took are printed as measurements."""
import os
import resource
import socket
import sys
import time

from e2e_lib import App, check, finish, run, set_prefs, socket_inodes, wait_for

binary = sys.argv[1]
# Only ever the loopback address: no traffic leaves this machine.
os.environ["SOLVANE_REMOTE_ADDRESS"] = "127.0.0.1"
FLOOD = 1100
CAP = 64


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def usual_descriptor_limit():
    # Hard as well as soft: raising the soft limit alone must not be what saves it.
    resource.setrlimit(resource.RLIMIT_NOFILE, (1024, 1024))


def status_time():
    start = time.monotonic()
    r = run(binary, "--status")
    return time.monotonic() - start, r.returncode == 0 and r.stdout.startswith("{")


def tcp_connections(pid, port):
    """Established TCP connections the process holds on the remote's port."""
    inodes = socket_inodes(pid)
    count = 0
    with open("/proc/net/tcp") as f:
        for line in f.readlines()[1:]:
            cols = line.split()
            if cols[3] == "01" and cols[9] in inodes and int(cols[1].split(":")[1], 16) == port:
                count += 1
    return count


# This test's own side of the flood needs more than 1,024 descriptors.
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))

port = free_port()
set_prefs({"remote": "true", "remotePort": port})
app = App(binary, preexec_fn=usual_descriptor_limit)
check(wait_for(lambda: app.status() and app.status()["remote"]["on"], 10), "the remote is on")

before, ok = status_time()
check(ok, f"--status answers before the flood ({before * 1000:.0f} ms)")

flood = []
deadline = time.monotonic() + 60
for i in range(FLOOD):
    if time.monotonic() > deadline:
        break
    s = socket.socket()
    # From many addresses of this machine, so the cap in all is reached, not only the one per address.
    s.bind((f"127.0.{1 + i // 250}.{1 + i % 250}", 0))
    s.settimeout(3)
    # Each one waits until it is taken, as a patient attacker's would.
    s.connect_ex(("127.0.0.1", port))
    flood.append(s)
check(len(flood) == FLOOD, f"{len(flood)} idle connections opened")

during = []
held = []
fds = []
# Long enough for the app to have taken every connection the kernel queued for it.
for _ in range(10):
    took, ok = status_time()
    during.append((took, ok))
    held.append(tcp_connections(app.proc.pid, port))
    fds.append(len(os.listdir(f"/proc/{app.proc.pid}/fd")))
    time.sleep(0.5)
check(all(ok for _, ok in during),
      "--status answers during the flood (" + ", ".join(f"{t * 1000:.0f} ms" for t, _ in during) + ")")
check(max(held) <= CAP, f"the app holds at most {CAP} of the connections (held {held})")
check(max(fds) < 1024 - 100, f"…and far fewer descriptors than its limit (open: {fds})")

for s in flood:
    s.close()
# Gone, and long gone: the control socket must not have been lost meanwhile.
time.sleep(1.5)
after, ok = status_time()
check(ok, f"--status answers after the flood ({after * 1000:.0f} ms)")
check(wait_for(lambda: tcp_connections(app.proc.pid, port) == 0, 15),
      "the app lets go of every connection")
print(f"measured: --status before {before * 1000:.0f} ms, during max "
      f"{max(t for t, _ in during) * 1000:.0f} ms, after {after * 1000:.0f} ms")
app.quit()
finish()
