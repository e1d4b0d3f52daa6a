#!/usr/bin/env python3
"""What phones that misbehave cost the running app, on the loopback address only.
Run it inside the test session:

    tests/e2e/session.sh python3 bench/webremote/remote_load.py build/src/app/solvane [what]

what: `slow` (IDLE_PHONES, by default 8, paired phones that never read while a ninth switches scripts for
20 s), `pings` (a ping flood whose pongs are never read, 3 s), `guess` (wrong codes
from rotating addresses at 100 a second while a real phone pairs 20 times, and
the log over a minute), or `all` (the default). It prints the app's resident
memory (VmRSS) before, at the peak, and 2 s after the clients have gone."""
import base64
import os
import secrets
import socket
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from e2e_lib import App, set_prefs, wait_for, write_scripts  # noqa: E402

binary = sys.argv[1]
what = sys.argv[2] if len(sys.argv) > 2 else "all"
# Only ever the loopback address: no traffic leaves this machine.
os.environ["SOLVANE_REMOTE_ADDRESS"] = "127.0.0.1"
TOKEN = secrets.token_hex(16)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def frame(opcode, payload):
    """A client's masked, final frame."""
    head = bytes([0x80 | opcode])
    n = len(payload)
    if n < 126:
        head += bytes([0x80 | n])
    else:
        head += bytes([0x80 | 126]) + struct.pack(">H", n)
    mask = os.urandom(4)
    return head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


def open_phone(port, token=TOKEN, source="127.0.0.1", receive_buffer=None, timeout=5):
    """A WebSocket from `source`; None when the app did not pair it."""
    s = socket.socket()
    if receive_buffer:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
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
        while b"\r\n\r\n" not in answer:
            chunk = s.recv(4096)
            if not chunk:
                break
            answer += chunk
        rest = answer.split(b"\r\n\r\n", 1)[-1]
        if not answer.startswith(b"HTTP/1.1 101"):
            s.close()
            return None
        # A refused socket is closed at once (a close frame is all it gets); a paired one is greeted.
        while len(rest) < 2:
            chunk = s.recv(4096)
            if not chunk:
                break
            rest += chunk
        if rest[:1] == b"\x88":
            s.close()
            return None
        return s
    except OSError:
        s.close()
        return None


def drain(s, stop):
    s.settimeout(0.2)
    while not stop.is_set():
        try:
            if not s.recv(65536):
                return
        except socket.timeout:
            continue
        except OSError:
            return


def start_app(port):
    scripts = [(f"Script {k}", "\n".join(f"Line {i} of script {k}: a sentence long enough "
                                         "to wrap onto the next line of the panel." for i in range(900)))
               for k in range(2)]
    write_scripts(scripts)
    set_prefs({"remote": "true", "remotePort": port, "remoteToken": TOKEN})
    app = App(binary)
    wait_for(lambda: app.status() and app.status()["remote"]["on"], 10)
    return app, [f"00000000-0000-4000-8000-{i:012X}" for i in range(len(scripts))]


def measure(app, label, load, seconds):
    """Runs `load(stop)` for `seconds`, sampling RSS; returns before/peak/after in MiB."""
    pid = app.proc.pid
    time.sleep(1)
    before = rss_kib(pid)
    stop = threading.Event()
    done = threading.Thread(target=load, args=(stop,))
    done.start()
    peak = before
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        peak = max(peak, rss_kib(pid))
        time.sleep(0.1)
    stop.set()
    done.join(30)
    time.sleep(2)
    after = rss_kib(pid)
    print(f"{label}: RSS before {before / 1024:.1f} MiB, peak {peak / 1024:.1f} MiB "
          f"(+{(peak - before) / 1024:.1f}), 2 s after {after / 1024:.1f} MiB "
          f"(+{(after - before) / 1024:.1f})", flush=True)


def slow_phones(port, ids):
    def load(stop):
        # Small receive buffers, as a phone's would be when it stops reading.
        # Each from its own address: one address may hold only 8 connections.
        count = int(os.environ.get("IDLE_PHONES", "8"))
        idle = [open_phone(port, source=f"127.0.1.{i + 1}", receive_buffer=4096)
                for i in range(count)]
        driver = open_phone(port)
        reader = threading.Thread(target=drain, args=(driver, stop))
        reader.start()
        driver.sendall(frame(0x1, b'{"command":"play-pause"}'))
        k = 0
        while not stop.is_set():
            k += 1
            msg = '{"command":"select-script","id":"%s"}' % ids[k % 2]
            driver.sendall(frame(0x1, msg.encode()))
            time.sleep(0.05)
        reader.join()
        print(f"  paired idle phones: {sum(1 for s in idle if s)} of {len(idle)}; script switches: {k}")
        for s in idle + [driver]:
            if s:
                s.close()
    return load


def ping_flood(port):
    def load(stop):
        s = open_phone(port, receive_buffer=4096)
        ping = frame(0x9, b"p" * 125)
        burst = ping * 512
        sent = 0
        s.settimeout(1)
        while not stop.is_set():
            try:
                s.sendall(burst)
                sent += len(burst)
            except OSError:
                break
        print(f"  ping bytes sent: {sent / 1e6:.0f} MB")
        s.close()
    return load


def guessing(app, port):
    log_path = app.log.name
    stop = threading.Event()
    guesses = [0]

    def flood():
        # 100 wrong codes a second, each from a new address of 127.0.0.0/8.
        n = 0
        next_at = time.monotonic()
        while not stop.is_set():
            n += 1
            source = f"127.{10 + n // 62500 % 200}.{n // 250 % 250}.{1 + n % 250}"
            s = open_phone(port, token=secrets.token_hex(16), source=source, timeout=2)
            if s:
                s.close()
            guesses[0] += 1
            next_at += 0.01
            time.sleep(max(0.0, next_at - time.monotonic()))

    app.log.flush()
    size_before = os.path.getsize(log_path)
    threads = [threading.Thread(target=flood)]
    threads[0].start()
    time.sleep(2)
    paired = 0
    for _ in range(20):
        s = open_phone(port)
        if s:
            paired += 1
            s.close()
        time.sleep(0.5)
    # The flood goes on for a minute in all, so that the log has said what it says of one.
    started = time.monotonic()
    while time.monotonic() - started < 50:
        time.sleep(1)
    stop.set()
    for t in threads:
        t.join(10)
    time.sleep(1)
    grown = os.path.getsize(log_path) - size_before
    print(f"guessing: {paired} of 20 real pairings succeeded under {guesses[0]} wrong codes "
          f"from rotating addresses (about 100 a second for a minute); the log grew "
          f"{grown} bytes", flush=True)


port = free_port()
app, ids = start_app(port)
if what in ("slow", "all"):
    measure(app, "8 paired phones that do not read, scripts switching", slow_phones(port, ids), 20)
if what in ("pings", "all"):
    measure(app, "ping flood, pongs never read", ping_flood(port), 3)
if what in ("guess", "all"):
    guessing(app, port)
app.quit()
