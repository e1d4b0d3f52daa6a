#!/usr/bin/env python3
"""The phone remote in a real browser (headless Chromium on the loopback
address): nothing listens while it is off; a paired page plays, speeds up, goes
back to the start and switches scripts; its mirror shows the panel's top line;
a wrong or missing code gets nothing; a second phone sees the first one's changes."""
import os
import shutil
import socket
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

from e2e_lib import (App, check, finish, press_button, run, screenshot, set_prefs, socket_inodes,
                     wait_for, write_scripts)

binary = sys.argv[1]
tmp = os.environ["SOLVANE_E2E_DIR"]
shots = os.environ.get("SOLVANE_SCREENSHOTS", tmp)
# Only ever the loopback address: no traffic leaves this machine.
os.environ["SOLVANE_REMOTE_ADDRESS"] = "127.0.0.1"
# The settings' buttons are pressed through the accessibility bus.
os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
LONG = "\n".join(f"Line {i}: a sentence long enough to wrap onto the next line of the panel."
                 for i in range(80))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening_ports(pid):
    """TCP ports the process listens on, from its sockets and the kernel's tables."""
    inodes = socket_inodes(pid)
    ports = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as f:
            for line in f.readlines()[1:]:
                cols = line.split()
                if cols[3] == "0A" and cols[9] in inodes:  # 0A: LISTEN
                    ports.add(int(cols[1].split(":")[1], 16))
    return ports


profiles = []


def phone():
    """Headless Chromium with a phone's viewport and a fresh profile."""
    opts = webdriver.ChromeOptions()
    opts.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(dir=tmp, prefix="chromium-")
    profiles.append(profile)
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--disable-dev-shm-usage", f"--user-data-dir={profile}"):
        opts.add_argument(flag)
    opts.add_experimental_option("mobileEmulation",
                                 {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 2}})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=opts)
    driver.set_page_load_timeout(30)
    return driver


def button(driver, label):
    return driver.find_element(By.CSS_SELECTOR, f'button[aria-label="{label}"]')


def tap(driver, xpath):
    """Clicks the element, or says it could not (not there, or drawn again meanwhile)."""
    try:
        driver.find_element(By.XPATH, xpath).click()
        return True
    except Exception:
        return False


def js(driver, expression):
    return driver.execute_script(f"return {expression};")


# ----- Off: nothing listens, and --remote-url says why -----
port = free_port()
MARKED = "## Opening\nFirst words.\n## Close\nLast words."
write_scripts([("Long", LONG), ("Short", "Just a few words here."), ("Marked", MARKED)])
set_prefs({"remotePort": port, "countdown": "true", "mirror": "true"})
app = App(binary)
state = app.status()
check(state["remote"] == {"on": False, "port": port, "clients": 0}, f"off by default: {state['remote']}")
check(listening_ports(app.proc.pid) == set(), "while off, the app listens on no TCP port")
r = run(binary, "--remote-url")
check(r.returncode == 1 and "Control from a phone or tablet" in r.stderr,
      f"--remote-url names the switch while off ({r.stderr.strip()})")
app.quit()

# ----- On: the address, and only the loopback address listens -----
set_prefs({"remote": "true", "remotePort": port, "countdown": "true", "mirror": "true"})
app = App(binary)
r = run(binary, "--remote-url")
url = r.stdout.strip()
check(r.returncode == 0 and url.startswith(f"http://127.0.0.1:{port}/#") and len(url.split("#")[1]) == 32,
      f"--remote-url prints the pairing address ({url})")
check(listening_ports(app.proc.pid) == {port}, "the app listens on the remote's port only")
check(app.status()["remote"]["on"], "--status says the remote is on")

first = phone()
drivers = [first]
try:
    first.get(url)
    check(wait_for(lambda: js(first, "window.solvaneMirror && solvaneMirror.connected()"), 15),
          "the page pairs with the code in the address")
    check(wait_for(lambda: app.status()["remote"]["clients"] == 1, 5), "--status counts one phone")
    check(wait_for(lambda: first.find_element(By.ID, "title").text == "Long", 5),
          "the page names the current script")
    names = [b.text for b in first.find_elements(By.CSS_SELECTOR, "#scripts button")]
    check(names == ["Long", "Short", "Marked"], f"the page lists the scripts ({names})")
    check(js(first, "document.documentElement.scrollWidth") <= 390, "nothing is wider than the phone")
    first.save_screenshot(os.path.join(shots, "remote-phone.png"))

    # Play: the countdown, then playing, shown on the page too.
    button(first, "Play").click()
    check(wait_for(lambda: app.status()["countdown"] > 0, 5), "Play starts the app's countdown")
    check(wait_for(lambda: first.find_element(By.ID, "play-face").text in ("3", "2", "1"), 5),
          "the page shows the countdown")
    check(wait_for(lambda: app.status()["playing"], 8), "then the app plays")
    check(wait_for(lambda: first.find_elements(By.CSS_SELECTOR, 'button#play[aria-label="Pause"]'), 5),
          "the button is now Pause")

    # Faster: the speed goes up by one, shown on the page.
    speed = app.status()["speed"]
    button(first, "Faster").click()
    check(wait_for(lambda: app.status()["speed"] == speed + 1, 5), f"Faster: speed {speed} → {speed + 1}")
    check(wait_for(lambda: first.find_element(By.ID, "speed-value").text == str(int(speed + 1)), 5),
          "the page shows the new speed")

    # The mode: the phone sets it, and shows a change made elsewhere.
    first.find_element(By.ID, "mode-follow").click()
    check(wait_for(lambda: app.status()["follow"], 5), "Follow on the phone is follow mode")
    run(binary, "--mode", "steady")
    check(wait_for(lambda: first.find_element(By.ID, "mode-steady").get_attribute("aria-pressed") == "true", 5),
          "the phone shows the mode set elsewhere")

    # A second phone sees the first phone's changes.
    second = phone()
    drivers.append(second)
    second.get(url)
    check(wait_for(lambda: js(second, "window.solvaneMirror && solvaneMirror.connected()"), 15),
          "a second phone pairs")
    check(wait_for(lambda: app.status()["remote"]["clients"] == 2, 5), "--status counts two phones")
    button(first, "Slower").click()
    check(wait_for(lambda: second.find_element(By.ID, "speed-value").text == str(int(speed)), 5),
          "the second phone sees the first one's Slower")

    # The mirror: paused, its top line is the panel's top line.
    first.find_element(By.ID, "show-prompter").click()
    time.sleep(2)
    first.find_element(By.CSS_SELECTOR, '#prompter-play[aria-label="Pause"]').click()
    check(wait_for(lambda: not app.status()["playing"], 5), "Pause from the prompter view")
    time.sleep(0.5)
    st = app.status()
    panel_line = st["offset"] / st["lineHeight"]
    page_line = js(first, "solvaneMirror.line()")
    check(abs(page_line - panel_line) < 1e-6, f"the mirror is where the panel is ({page_line:.3f} / {panel_line:.3f} lines)")
    check(st["offset"] > 0, "the text has moved")
    top = js(first, "solvaneMirror.firstVisibleLine()")
    check(top is not None and top.strip() == st.get("panelTopLine"),
          f"the mirror's first line is the panel's: {top!r} / {st.get('panelTopLine')!r}")
    check("mirrored" in first.find_element(By.ID, "mirror-box").get_attribute("class"),
          "the mirror is mirrored when the mirror setting is on")
    first.save_screenshot(os.path.join(shots, "remote-phone-prompter.png"))
    first.find_element(By.ID, "prompter-back").click()

    # Back to the start, then another script.
    button(first, "Back to the start").click()
    check(wait_for(lambda: app.status()["offset"] == 0, 5), "Back to the start puts the text at 0")
    check(wait_for(lambda: js(first, "solvaneMirror.line()") == 0, 5), "the mirror follows it back")
    first.find_element(By.XPATH, '//ul[@id="scripts"]//button[text()="Short"]').click()
    check(wait_for(lambda: app.status()["currentTitle"] == "Short", 5), "a tap on a script makes it current")
    check(wait_for(lambda: js(first, "solvaneMirror.firstVisibleLine()") == "Just a few words here.", 5),
          "the mirror shows the new script")
    check(wait_for(lambda: second.find_element(By.ID, "title").text == "Short", 5),
          "the second phone sees the switch")
    check(not first.find_element(By.ID, "markers").is_displayed() and
          not button(first, "Next marker").is_displayed(),
          "a script without markers lists none, nor offers to step through them")

    # A script's markers, listed and tapped: the app follows from the one tapped.
    first.find_element(By.XPATH, '//ul[@id="scripts"]//button[text()="Marked"]').click()
    marker_names = lambda: [b.text for b in first.find_elements(By.CSS_SELECTOR, "#markers button")]
    check(wait_for(lambda: marker_names() == ["Opening", "Close"], 5),
          f"the page lists the script's markers ({marker_names()})")
    first.save_screenshot(os.path.join(shots, "remote-phone-markers.png"))
    button(first, "Next marker").click()
    check(wait_for(lambda: app.status()["spoken"] == 3, 5),
          f"Next marker steps to the next one ({app.status()['spoken']})")
    check(wait_for(lambda: tap(first, '//ul[@id="markers"]//button[text()="Opening"]'), 5)
          and wait_for(lambda: app.status()["spoken"] == 0, 5),
          f"a tap on a marker goes there ({app.status()['spoken']})")
    # The lists are drawn again with each change of state: tapped once it stands still.
    check(wait_for(lambda: tap(first, '//ul[@id="scripts"]//button[text()="Short"]'), 5)
          and wait_for(lambda: app.status()["currentTitle"] == "Short", 5),
          "and back to the short one")

    # A wrong or missing code gets nothing and changes nothing.
    before = app.status()
    intruder = phone()
    drivers.append(intruder)
    for label, bad in (("wrong", url.split("#")[0] + "#" + "0" * 32), ("missing", url.split("#")[0])):
        intruder.get(bad)
        check(wait_for(lambda: intruder.find_element(By.ID, "unpaired").is_displayed(), 10),
              f"a {label} code is told it is not paired")
        check(intruder.find_elements(By.CSS_SELECTOR, "#scripts button") == [],
              f"a {label} code sees no scripts")
        # Whatever the page does, its buttons reach nothing.
        intruder.execute_script("document.getElementById('play').click()")
        time.sleep(0.3)
        after = app.status()
        check(after["remote"]["clients"] == 2 and after["playing"] == before["playing"]
              and after["countdown"] == before["countdown"], f"a {label} code changes nothing")

    # Reconnects by itself: the app goes away and comes back (a Wi-Fi drop, seen from the phone).
    app.quit()
    check(wait_for(lambda: not js(first, "solvaneMirror.connected()"), 10), "the page notices the app is gone")
    app = App(binary)
    check(wait_for(lambda: js(first, "solvaneMirror.connected()"), 20), "and reconnects when it is back")
    check(wait_for(lambda: app.status()["remote"]["clients"] == 2, 10), "both phones are back")
    check(app.status()["currentTitle"] == "Short", "the restarted app keeps the current script")
    # The long script again, for a run long enough to measure.
    check(wait_for(lambda: first.find_elements(By.XPATH, '//ul[@id="scripts"]//button[text()="Long"]'), 10),
          "the page lists the scripts again")
    first.find_element(By.XPATH, '//ul[@id="scripts"]//button[text()="Long"]').click()
    check(wait_for(lambda: app.status()["currentTitle"] == "Long", 5), "the long script is current")

    # Drift and tick-to-page latency while playing (SOLVANE_MIRROR_SECONDS for a longer run).
    first.find_element(By.ID, "show-prompter").click()
    first.find_element(By.CSS_SELECTOR, '#prompter-play[aria-label="Play"]').click()
    check(wait_for(lambda: app.status()["playing"], 8), "playing again")
    js(first, "solvaneMirror.resetStats()")
    seconds = float(os.environ.get("SOLVANE_MIRROR_SECONDS", "4"))
    worst = 0.0
    samples = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        t0 = time.monotonic()
        page_line = js(first, "solvaneMirror.line()")
        st = app.status()
        t1 = time.monotonic()
        if not st["playing"]:  # at the end of the script: again from the top
            run(binary, "--back-to-start")
            run(binary, "--play-pause")
            time.sleep(0.5)
            continue
        drift = abs(st["offset"] / st["lineHeight"] - page_line)
        # What the two readings' own spread in time explains is not drift.
        worst = max(worst, drift - st["speed"] / 10 * (t1 - t0))
        samples += 1
        time.sleep(0.05)
    stats = js(first, "solvaneMirror.stats()")
    late = sorted(stats["samples"]) or [0]
    print(f"mirror over {seconds:.0f} s: {stats['count']} positions; tick to page median "
          f"{late[len(late) // 2]} ms, 95th percentile {late[int(len(late) * 0.95)]} ms, max {stats['maxMs']} ms; "
          f"to the next frame max {stats['frameMaxMs']} ms; {samples} drift samples, worst drift beyond "
          f"the sampling spread {max(worst, 0):.3f} lines")
    check(stats["count"] > 20 * seconds, "positions keep arriving while playing")
    check(worst < 1, f"the mirror stays within a line of the panel ({worst:.3f})")

    # The settings with the pairing code, for the documentation: the preferences
    # window, opened from the main window with Ctrl+,.
    run(binary)
    main = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^Solvane$").stdout.split(), 5)
    if main:
        run("xdotool", "windowactivate", "--sync", main[0])
        run("xdotool", "key", "ctrl+comma")
    wid = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^Preferences").stdout.split(), 5)
    if check(bool(wid), "the preferences open"):
        run("xdotool", "windowmove", wid[0], "0", "0")
        run("xdotool", "windowsize", wid[0], "1100", "800")
        time.sleep(1)
        run("xdotool", "mousemove", "600", "600")
        for _ in range(15):
            run("xdotool", "click", "5")
        time.sleep(0.5)
        screenshot(os.path.join(shots, "remote-settings.png"))

        # "New pairing code", pressed as a user would (through the accessibility
        # bus, so no screen position is assumed): both phones are cut off and
        # the old address pairs no more.
        old_url = url
        pressed = press_button("New pairing code")
        if check(pressed, "the settings offer New pairing code"):
            check(wait_for(lambda: app.status()["remote"]["clients"] == 0, 10),
                  "a new pairing code disconnects every phone")
            check(wait_for(lambda: first.find_element(By.ID, "unpaired").is_displayed()
                           and second.find_element(By.ID, "unpaired").is_displayed(), 10),
                  "both phones are told they are no longer paired")
            new_url = run(binary, "--remote-url").stdout.strip()
            check(new_url != old_url and new_url.split("#")[0] == old_url.split("#")[0],
                  "the address keeps its port and gets a new code")
            # The new address opened in the same tab changes only the part after '#',
            # which reloads nothing: the page pairs again by itself.
            first.execute_script("location.hash = arguments[0]", new_url.split("#", 1)[1])
            check(wait_for(lambda: js(first, "solvaneMirror.connected()")
                           and not first.find_element(By.ID, "unpaired").is_displayed(), 10),
                  "a new code put in the same tab pairs the page again")
            check(wait_for(lambda: app.status()["remote"]["clients"] == 1, 10),
                  "the app counts that phone paired again")
finally:
    for d in drivers:
        d.quit()
    app.quit()
    for p in profiles:
        shutil.rmtree(p, ignore_errors=True)
finish()
