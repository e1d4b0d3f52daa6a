#!/usr/bin/env python3
"""The prompter view for a streaming program, in a real browser (headless
Chromium standing in for a browser source) on the loopback address: off, it
listens nowhere; on, only on 127.0.0.1, whatever the phone remote's switch; the
page pairs with the code after '#', takes the letter size, width and background
from its address, moves with the prompter and shows the panel's top line; a
wrong code is told it is not paired."""
import os
import shutil
import socket
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from e2e_lib import App, check, finish, run, set_prefs, socket_inodes, wait_for, write_scripts

binary = sys.argv[1]
tmp = os.environ["SOLVANE_E2E_DIR"]
shots = os.environ.get("SOLVANE_SCREENSHOTS", tmp)
# The phone remote, were it on, only ever on the loopback address too.
os.environ["SOLVANE_REMOTE_ADDRESS"] = "127.0.0.1"
SPEECH = ("Good evening, and thank you for joining us tonight. Before we start, a word about "
          "the year behind us: what went well, what did not, and what we learned from both.")
LONG = "\n".join(f"{i}. {SPEECH}" for i in range(1, 40))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening_addresses(pid):
    """(address, port) of every TCP socket the process listens on."""
    inodes = socket_inodes(pid)
    out = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as f:
            for line in f.readlines()[1:]:
                cols = line.split()
                if cols[3] == "0A" and cols[9] in inodes:  # 0A: LISTEN
                    address, port = cols[1].split(":")
                    out.add((address, int(port, 16)))
    return out


profile = tempfile.mkdtemp(dir=tmp, prefix="chromium-")


def browser(width, height):
    opts = webdriver.ChromeOptions()
    opts.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--disable-dev-shm-usage", "--hide-scrollbars", f"--window-size={width},{height}",
                 f"--user-data-dir={profile}"):
        opts.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=opts)
    driver.set_page_load_timeout(30)
    return driver


def js(driver, expression):
    return driver.execute_script(f"return {expression};")


view_port = free_port()
write_scripts([("Keynote", LONG)])
set_prefs({"prompterViewPort": view_port, "countdown": "false", "backHex": "#14161C"})
app = App(binary)
r = run(binary, "--prompter-view-url")
check(r.returncode == 1 and "Prompter view for streaming" in r.stderr,
      f"--prompter-view-url names the switch while off ({r.stderr.strip()})")
check(listening_addresses(app.proc.pid) == set(), "while off, nothing listens")
app.quit()

# On, with the phone remote off: the view needs no local-network remote.
set_prefs({"prompterView": "true", "prompterViewPort": view_port, "countdown": "false",
           "backHex": "#14161C"})
app = App(binary)
r = run(binary, "--prompter-view-url")
url = r.stdout.strip()
base, _, token = url.partition("#")
check(r.returncode == 0 and base == f"http://127.0.0.1:{view_port}/view?size=48&width=900&background=transparent"
      and len(token) == 32, f"--prompter-view-url prints the view's address ({url})")
check(listening_addresses(app.proc.pid) == {("0100007F", view_port)},
      f"it listens on 127.0.0.1 only ({listening_addresses(app.proc.pid)})")
check(not app.status()["remote"]["on"] and app.status()["prompterView"]["on"], "--status tells the two apart")

driver = browser(1280, 720)
try:
    driver.get(url)
    check(wait_for(lambda: js(driver, "window.solvaneView && solvaneView.connected()"), 15),
          "the view pairs with the code in its address")
    check(wait_for(lambda: app.status()["prompterView"]["clients"] == 1, 5), "--status counts one view")
    check(wait_for(lambda: js(driver, "solvaneView.lineCount()") > 10, 5), "the view has the script's lines")
    check(js(driver, "getComputedStyle(document.body).backgroundColor") == "rgba(0, 0, 0, 0)",
          "the background is transparent unless asked")
    check(js(driver, "document.querySelectorAll('button, input, a').length") == 0, "the view has no controls")
    check("mirrored" not in js(driver, "document.getElementById('view').className"),
          "not mirrored unless the address asks")
    check(js(driver, "getComputedStyle(document.getElementById('text')).fontSize") == "48px"
          and js(driver, "document.getElementById('text').getBoundingClientRect().width") == 900,
          "the letter size and width are the address's")
    check(wait_for(lambda: SPEECH[:20] in (js(driver, "solvaneView.topText()") or ""), 5),
          f"at the start the first line is at the top ({js(driver, 'solvaneView.topText()')!r})")

    # The address's own letter size, width and background.
    solid = f"http://127.0.0.1:{view_port}/view?size=60&width=1100&background=solid&mirror=1#{token}"
    driver.get(solid)
    check(wait_for(lambda: js(driver, "window.solvaneView && solvaneView.lineCount() > 10"), 15),
          "the view pairs again at another address")
    check(js(driver, "getComputedStyle(document.getElementById('text')).fontSize") == "60px"
          and js(driver, "document.getElementById('text').getBoundingClientRect().width") == 1100
          and js(driver, "getComputedStyle(document.body).backgroundColor") == "rgb(20, 22, 28)",
          "size=60, width=1100 and background=solid (the script's background colour)")
    check("mirrored" in js(driver, "document.getElementById('view').className"), "mirror=1 mirrors it")
    driver.get(solid.replace("&mirror=1", ""))
    check(wait_for(lambda: js(driver, "window.solvaneView && solvaneView.lineCount() > 10"), 15),
          "and without mirror=1 again, for the picture")

    # The script both pages share draws the reader's place: the words said lit,
    # the next word underlined, and only the lines between the old place and
    # the new one drawn again (all of them once the place is gone).
    shown = js(driver, """(() => {
      const lines = ['one two', 'three four', ''].map(() => document.createElement('div'));
      const lit = solvaneLitWords((i) => lines[i]);
      lit.load({ lines: ['one two', 'three four', ''], starts: [0, 8, 19], litColour: 'red' });
      const parts = () => lines.map((l) => Array.from(l.childNodes, (n) => n.textContent).join('|'));
      const seen = [parts()];
      lit.show({ said: 3, next: 4, nextEnd: 7 });
      seen.push(parts());
      lit.show({ said: 13, next: 14, nextEnd: 18 });
      seen.push(parts());
      lines[0].textContent = 'untouched';
      lit.show({ said: 18, nextEnd: 19 });
      seen.push(parts());
      lit.show({});
      seen.push(parts());
      return seen;
    })()""")
    nbsp = "\u00a0"
    check(shown == [["one two", "three four", nbsp],
                    ["one| |two|", "three four", nbsp],
                    ["one two|||", "three| |four|", nbsp],
                    ["untouched", "three four|||", nbsp],
                    ["one two", "three four", nbsp]],
          f"the shared page script lights the words said and underlines the next ({shown!r})")

    # It moves with the prompter and stops where the panel stops.
    run(binary, "--speed", "20")
    run(binary, "--play-pause")
    check(wait_for(lambda: app.status()["playing"], 5), "the prompter plays")
    js(driver, "solvaneView.resetStats()")
    check(wait_for(lambda: js(driver, "solvaneView.placedY()") > 100, 15), "the view moves with it")
    time.sleep(float(os.environ.get("SOLVANE_VIEW_SECONDS", "2")))
    stats = js(driver, "solvaneView.stats()")
    late = sorted(stats["lateMs"]) or [0]
    print(f"view: {stats['count']} positions; tick to page median {late[len(late) // 2]} ms, 95th "
          f"percentile {late[int(len(late) * 0.95)]} ms, max {late[-1]} ms; placing one at most "
          f"{stats['workMaxMs']:.2f} ms")
    run(binary, "--play-pause")
    check(wait_for(lambda: not app.status()["playing"], 5), "paused")
    time.sleep(0.5)
    st = app.status()
    check(abs(js(driver, "solvaneView.line()") - st["offset"] / st["lineHeight"]) < 1e-6,
          "the view is at the panel's line")
    top = js(driver, "solvaneView.topText()") or ""
    panel_top = (st.get("panelTopLine") or "").strip()
    check(panel_top != "" and (panel_top[:12] in top or top.strip()[:12] in panel_top),
          f"the view's top line holds the panel's: {top!r} / {panel_top!r}")
    driver.save_screenshot(os.path.join(shots, "prompter-view.png"))

    # Commands a page sends are not taken: the view only shows.
    before = app.status()["playing"]
    driver.execute_script("new WebSocket(`ws://${location.host}/socket?token=${location.hash.slice(1)}`)"
                          ".onopen = (e) => e.target.send('{\"command\":\"play-pause\"}')")
    time.sleep(1)
    check(app.status()["playing"] == before, "a command from the view's socket changes nothing")

    # The phone remote's limits hold here too: a connection that does not pair
    # is closed (after 10 s), and a request head over 8 KiB at once.
    idle = socket.create_connection(("127.0.0.1", view_port), timeout=20)
    flood = socket.create_connection(("127.0.0.1", view_port), timeout=20)
    started = time.monotonic()
    try:
        flood.sendall(b"GET /view HTTP/1.1\r\nX-Pad: " + b"x" * 9000)
        answer = flood.recv(4096)
        while answer and flood.recv(4096):  # an answer, if any, then the end
            pass
        check(not answer or answer.startswith(b"HTTP/1.1 4"), f"a request head over 8 KiB is cut off ({answer[:40]!r})")
    except ConnectionResetError:
        check(True, "a request head over 8 KiB is cut off")
    try:
        closed = idle.recv(1) == b""
    except (ConnectionResetError, socket.timeout):
        closed = False
    check(closed and time.monotonic() - started < 18, "a connection that does not pair is closed")
    idle.close()
    flood.close()

    # A wrong code is told so and gets nothing.
    driver.get(f"http://127.0.0.1:{view_port}/view#{'0' * 32}")
    check(wait_for(lambda: js(driver, "window.solvaneView && !solvaneView.paired()"), 10),
          "a wrong code is told it is not paired")
    check(js(driver, "solvaneView.lineCount()") == 0, "and sees no text")
finally:
    driver.quit()
    app.quit()
    shutil.rmtree(profile, ignore_errors=True)
finish()
