#!/usr/bin/env python3
"""The command line against a real instance on a desktop without a tray: the
window opens at start, the remote-control commands act, junk changes nothing,
and without an instance every command says so."""
import json
import os
import subprocess
import sys
import time

from e2e_lib import App, check, finish, run, wait_for


def text_pdf(path, pages, lines=48):
    """A PDF of plain text pages in a standard font, written directly."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [" + b" ".join(b"%d 0 R" % (4 + 2 * i) for i in range(pages)) +
               b"] /Count %d >>" % pages,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    for p in range(pages):
        body = b"BT /F1 11 Tf 14 TL 72 770 Td\n" + b"".join(
            b"(Page %d line %d: the reader looks at the camera.) Tj T*\n" % (p + 1, n + 1)
            for n in range(lines)) + b"ET"
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                       b"/Resources << /Font << /F1 3 0 R >> >> /Contents %d 0 R >>" % (5 + 2 * p))
        objects.append(b"<< /Length %d >>\nstream\n" % len(body) + body + b"\nendstream")
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for n, obj in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + obj + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


binary = sys.argv[1]
fixtures = os.environ["SOLVANE_FIXTURES"]

r = run(binary, "--status")
check(r.returncode == 1 and r.stderr.strip() == "Solvane is not running.", "no instance: 'Solvane is not running.' and exit 1")
check(run(binary, "--play-pause").returncode == 1, "…for every remote command")

# Something listens on the socket but never answers: busy, not gone.
socket_path = os.path.join(os.environ["XDG_RUNTIME_DIR"], "app.solvane.Solvane.socket")


def silent_listener(path, as_uid=None):
    """A process that listens on `path` and never answers; as another user if asked.
    The socket's owner is whoever called listen(), so only the listen is done as that user."""
    import socket as sk
    listener = sk.socket(sk.AF_UNIX, sk.SOCK_STREAM)
    listener.bind(path)
    pid = os.fork()
    if pid == 0:
        if as_uid is not None:
            os.setresgid(as_uid, as_uid, as_uid)
            os.setresuid(as_uid, as_uid, as_uid)
        listener.listen(8)
        held = []
        end = time.monotonic() + 20
        while time.monotonic() < end:
            listener.settimeout(0.5)
            try:
                held.append(listener.accept()[0])
            except OSError:
                pass
        os._exit(0)
    listener.close()
    time.sleep(0.3)
    return pid


def stop_listener(pid, path):
    os.kill(pid, 15)
    os.waitpid(pid, 0)
    os.unlink(path)


pid = silent_listener(socket_path)
start = time.monotonic()
r = run(binary, "--status")
took = time.monotonic() - start
check(r.returncode == 1 and r.stderr.strip() == "Solvane is running but did not answer within 5 s.",
      f"a silent instance: 'did not answer within 5 s' ({r.stderr.strip()}, {took:.1f} s)")
stop_listener(pid, socket_path)
if os.getuid() == 0:
    # A socket whose server is another user's: the client sends nothing to it.
    pid = silent_listener(socket_path, as_uid=65534)
    start = time.monotonic()
    r = run(binary, "--status")
    took = time.monotonic() - start
    check(r.returncode == 1 and "another user" in r.stderr and took < 2,
          f"a socket served by another user is not trusted ({r.stderr.strip()}, {took:.1f} s)")
    stop_listener(pid, socket_path)
h = run(binary, "--help")
check(h.returncode == 0 and "  --play-pause " in h.stdout and "  --import FILE... " in h.stdout
      and "--activate" not in h.stdout, "--help lists the options a user may give")
listing = run(binary, "--help-all-commands").stdout.splitlines()
check("--import\tFILE...\timport files as new scripts, as the main window does" in listing
      and all(line.count("\t") == 2 for line in listing), "--help-all-commands lists every option for man pages")

app = App(binary)
state = app.status()
check(not state["trayAvailable"], "this desktop has no tray")
check(wait_for(lambda: app.status()["mainWindowVisible"], 5), "without a tray the main window opens at start")
scripts = json.load(open(os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")))
check([s["title"] for s in scripts] == ["Welcome"], "an empty home gets the welcome script")
for key in ("playing", "countdown", "offset", "finished", "progress", "panelVisible", "speed", "fontSize",
            "lineHeight", "currentTitle", "scripts", "spoken", "words", "listening", "problem", "speaking",
            "saveError"):
    check(key in state, f"--status reports {key}")

app.command("play-pause")
check(app.status()["countdown"] == 3 and app.status()["panelVisible"], "--play-pause from the top: the panel and 3, 2, 1")
check(wait_for(lambda: app.status()["playing"], 5), "then it plays")
time.sleep(0.5)
check(app.status()["offset"] > 0, "the text moves")
app.command("back-to-start")
s = app.status()
check(s["playing"] and s["offset"] < 5, "--back-to-start keeps playing from the top")
# Midway means past the top: paused at exactly 0 the next play counts down again.
wait_for(lambda: app.status()["offset"] > 0, 5)
app.command("play-pause")
check(not app.status()["playing"], "--play-pause pauses")
app.command("play-pause")
check(app.status()["playing"] and app.status()["countdown"] == 0, "…and resumes at once, midway")
app.command("play-pause")
app.command("faster")
check(app.status()["speed"] == 7, "--faster is one step")
app.command("slower")
app.command("slower")
check(app.status()["speed"] == 5, "--slower is one step")
app.command("toggle-panel")
check(not app.status()["panelVisible"], "--toggle-panel hides")

bad = run(binary, "--fly")
check(bad.returncode == 2 and "Unknown option" in bad.stderr, "an unknown option is refused clearly")
check(run(binary, "--faster", "now").returncode == 2, "stray arguments are refused")
check(app.status()["speed"] == 5, "…and change nothing")

good = os.path.join(fixtures, "import", "produced", "sample.docx")
r = run(binary, "--import", good, "/nonexistent/Missing.pdf")
check(r.returncode == 1 and r.stderr.strip() == "Missing.pdf was not found.",
      f"--import names the file it could not find ({r.stderr.strip()})")
check(app.status()["currentTitle"] == "sample" and app.status()["scripts"] == 2, "…and imports the other one")
check(r.stdout.strip() == "Imported: sample.docx", f"…and says which it imported ({r.stdout.strip()})")

# A long import: the instance keeps answering and the client waits for the end.
work = os.environ.get("SOLVANE_E2E_DIR", "/tmp")
big = [os.path.join(work, f"Long{n}.pdf") for n in (1, 2, 3)]
for path, pages in zip(big, (600, 50, 50)):
    text_pdf(path, pages)
app.command("play-pause")
wait_for(lambda: app.status()["playing"], 6)  # after the 3, 2, 1
client = subprocess.Popen([binary, "--import", *big], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
samples = []
while client.poll() is None:
    samples.append(app.status())
# Until the first file is added (which makes it current, so the prompter rewinds).
reading = [s for s in samples if s["importing"] and s["scripts"] == 2]
check(len(reading) >= 2, f"during a long import --status answers and says it is importing ({len(reading)} answers)")
check(len(reading) >= 2 and all(s["playing"] for s in reading) and reading[-1]["offset"] > reading[0]["offset"],
      "…and the prompter keeps scrolling meanwhile")
out, err = client.communicate(timeout=120)
check(client.returncode == 0 and out.strip() == "Imported: Long1.pdf, Long2.pdf, Long3.pdf",
      f"--import waits for the end and reports it ({client.returncode}, {out.strip()!r}, {err.strip()!r})")
check(app.status()["scripts"] == 5 and app.status()["currentTitle"] == "Long3", "…all three are added, the last current")

# A full disk: a tiny tmpfs over the scripts folder (root only; skipped elsewhere).
folder = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane")
if run("mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs", folder).returncode == 0:
    try:
        huge = os.path.join(work, "Huge.txt")
        with open(huge, "w") as f:
            f.write("a long speech " * 8000)
        r = run(binary, "--import", huge)
        check(r.returncode == 0, "an import onto a full disk still adds the script (in memory)")
        error = app.status()["saveError"]
        check("No space left on device" in error and "scripts.json" in error and "kept in memory" in error,
              f"--status saveError says what failed, where, and that the scripts are kept ({error})")
        run("mount", "-o", "remount,size=4m", folder, check_rc=True)
        check(wait_for(lambda: app.status()["saveError"] == "", 15),
              "once there is room again the retry saves and the error clears")
        saved = json.load(open(os.path.join(folder, "scripts.json")))
        check(len(saved) == 6 and saved[0]["title"] == "Huge", "…with every script in the file")
    finally:
        run("umount", folder)
else:
    print("skip full-disk check: cannot mount a tmpfs here")

r = run(binary, "--extract-text", good)
check(r.returncode == 0 and "Opening remarks" in r.stdout, "--extract-text prints the text")
# A file name that is not UTF-8 (Latin-1, from an old archive).
latin1 = os.path.join(os.fsencode(work), b"Discours caf\xe9.txt")
with open(latin1, "wb") as f:
    f.write(b"Bonjour et bienvenue.")
r = subprocess.run([binary, "--extract-text", latin1], capture_output=True)
check(r.returncode == 0 and b"Bonjour et bienvenue." in r.stdout,
      f"--extract-text reads a file whose name is not UTF-8 ({r.stderr!r})")
r = subprocess.run([binary, "--import", latin1], capture_output=True)
check(r.returncode == 0 and app.status()["currentTitle"] == "Discours caf\ufffd",
      f"--import takes it too, named as well as it can be ({r.stdout!r}, {r.stderr!r})")
# The command line sets the prompter up: the script, the speed, the mode, where it shows.
r = run(binary, "--list-scripts")
listed = json.loads(r.stdout)["scripts"] if r.returncode == 0 else []
check(r.returncode == 0 and "Welcome" in [s["title"] for s in listed]
      and [s["current"] for s in listed].count(True) == 1, f"--list-scripts prints every script as JSON ({r.stdout!r})")
r = run(binary, "--script", "welcome")
check(r.returncode == 0 and app.status()["currentTitle"] == "Welcome", "--script takes a title, whatever its case")
other = next(s for s in listed if s["title"] != "Welcome")
r = run(binary, "--script", other["id"])
check(r.returncode == 0 and app.status()["currentTitle"] == other["title"], "--script takes an id")
r = run(binary, "--script", "Keynot")
check(r.returncode == 1 and r.stderr.startswith("No script is titled \u201cKeynot\u201d. Scripts: ")
      and "\u201cWelcome\u201d" in r.stderr and app.status()["currentTitle"] == other["title"],
      f"a title not there is named, with the scripts there are, and exit 1 ({r.stderr!r})")
check(run(binary, "--speed", "14").returncode == 0 and app.status()["speed"] == 14, "--speed sets the speed")
r = run(binary, "--speed", "25")
check(r.returncode == 2 and "1 to 20" in r.stderr and app.status()["speed"] == 14, "a speed out of range is a usage error")
for mode, voice, follow in (("follow", False, True), ("voice", True, False), ("steady", False, False)):
    r = run(binary, "--mode", mode)
    s = app.status()
    check(r.returncode == 0 and (s["voice"], s["follow"]) == (voice, follow), f"--mode {mode}")
check(run(binary, "--mode", "fast").returncode == 2, "a mode there is not is a usage error")
for option, visible in (("--show", True), ("--show", True), ("--hide", False), ("--hide", False)):
    check(run(binary, option).returncode == 0 and app.status()["panelVisible"] == visible, f"{option} (twice is no toggle)")
r = run(binary, "--fullscreen", "9")
check(r.returncode == 1 and r.stderr.startswith("No screen is named \u201c9\u201d. Screens: "), f"a screen not there is named ({r.stderr!r})")
r = run(binary, "--fullscreen", "1")
check(r.returncode == 0 and wait_for(lambda: app.status()["display"] == "fullscreen", 5) and app.status()["panelVisible"],
      "--fullscreen 1 shows the prompter over the first screen")
run(binary, "--hide")
r = run(binary, "--panel")
check(r.returncode == 0 and wait_for(lambda: app.status()["display"] == "panel", 5) and app.status()["panelVisible"],
      "--panel shows the prompter in the panel again")
h = run(binary, "--help").stdout
check("  --speed N " in h and "  --fullscreen [SCREEN] " in h and "Exit status:\n  0  done" in h, "--help names the values and the exit codes")
app.quit()
check(wait_for(lambda: run(binary, "--status").returncode == 1, 5), "--quit quits")
finish()
