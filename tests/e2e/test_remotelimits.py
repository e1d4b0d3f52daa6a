#!/usr/bin/env python3
"""The phone remote under a flood, on the loopback address only: 1,100 idle
connections, with the app held to the usual 1,024 descriptors, leave the
command line answering during and after; the app never holds more than its cap
of connections. Then wrong pairing codes from ever new addresses, about 100 a
second, shut out no real phone and add no line per address to the log. The
times `--status` took are printed as measurements."""
import base64
import os
import resource
import secrets
import socket
import sys
import threading
import time

from e2e_lib import App, check, finish, run, set_prefs, socket_inodes, wait_for

binary = sys.argv[1]
# Only ever the loopback address: no traffic leaves this machine.
os.environ["SOLVANE_REMOTE_ADDRESS"] = "127.0.0.1"
FLOOD = 1100
CAP = 64
TOKEN = secrets.token_hex(16)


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


def paired(port, token, source, timeout=5):
    """Whether a WebSocket from `source` with `token` is greeted (paired) rather than closed."""
    with socket.socket() as s:
        s.bind((source, 0))
        s.settimeout(timeout)
        try:
            s.connect(("127.0.0.1", port))
            key = base64.b64encode(os.urandom(16)).decode()
            s.sendall((f"GET /socket?token={token} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                       "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                       f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n"
                       f"Origin: http://127.0.0.1:{port}\r\n\r\n").encode())
            answer = b""
            # The 101 answer and the first frame: a greeting (text) or a close.
            while b"\r\n\r\n" not in answer or len(answer.split(b"\r\n\r\n", 1)[1]) < 1:
                chunk = s.recv(4096)
                if not chunk:
                    return False
                answer += chunk
        except OSError:
            return False
        return answer.startswith(b"HTTP/1.1 101") and answer.split(b"\r\n\r\n", 1)[1][:1] == b"\x81"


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
set_prefs({"remote": "true", "remotePort": port, "remoteToken": TOKEN})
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
# Wrong codes from rotating addresses while the real phone pairs again and again.
stop = threading.Event()
guesses = [0]


def guess():
    n = 0
    next_at = time.monotonic()
    while not stop.is_set() and n < 5000:
        n += 1
        paired(port, secrets.token_hex(16), f"127.1.{n // 250 % 250}.{1 + n % 250}")
        next_at += 0.01
        time.sleep(max(0.0, next_at - time.monotonic()))
    guesses[0] = n


app.log.flush()
log_before = os.path.getsize(app.log.name)
guesser = threading.Thread(target=guess)
guesser.start()
time.sleep(1)
real = 0
for _ in range(10):
    # Patient, as a phone is: a busy machine may be slow to answer, which is not a refusal.
    real += 1 if paired(port, TOKEN, "127.0.0.1", timeout=20) else 0
    time.sleep(0.5)
stop.set()
guesser.join(30)
log_grown = os.path.getsize(app.log.name) - log_before
check(real == 10, f"the real phone paired {real} of 10 times under {guesses[0]} wrong codes "
      "from rotating addresses")
# Wrong codes are summed up once a minute, not logged per address.
check(log_grown < 1000, f"the log grew {log_grown} bytes meanwhile")

print(f"measured: --status before {before * 1000:.0f} ms, during max "
      f"{max(t for t, _ in during) * 1000:.0f} ms, after {after * 1000:.0f} ms")
app.quit()
finish()
