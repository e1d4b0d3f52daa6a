#!/usr/bin/env python3
"""Documents are read in an import process of their own: a reader that crashes,
spins or eats its memory fails that one import with a message; the app stays up,
the scripts file and the other scripts are as they were, and the app itself never
maps a document reader's library. Cancelling kills the import process at once.
The import process is told to misbehave through its test switch
(SOLVANE_IMPORT_FAULT), as no file can be had that does each of these to the
readers on demand."""
import os
import shutil
import subprocess
import sys

from e2e_lib import App, check, finish, press_button, run, wait_for, write_scripts

binary = sys.argv[1]
work = os.environ["SOLVANE_E2E_DIR"]
fixtures = os.environ["SOLVANE_FIXTURES"]
scripts_file = os.path.join(os.environ["XDG_DATA_HOME"], "Solvane", "scripts.json")
READER_LIBRARIES = ("libpoppler", "libgsf", "libgumbo", "libzip")

talk = os.path.join(work, "Talk.pdf")
shutil.copy(os.path.join(fixtures, "import", "produced", "sample.pdf"), talk)
write_scripts([("Opening", "The first script, kept as it is."), ("Closing", "The second one.")])


def reader_libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        maps = f.read()
    return sorted({lib for lib in READER_LIBRARIES if lib in maps})


def import_processes(pid):
    """The import processes the app has running."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        if int(fields[1]) == pid and name == "solvane-import":
            found.append(int(entry))
    return found


def scripts_bytes():
    with open(scripts_file, "rb") as f:
        return f.read()


def app_with(fault, seconds=None):
    env = os.environ.copy()
    env["SOLVANE_IMPORT_FAULT"] = fault
    if seconds:
        env["SOLVANE_IMPORT_SECONDS"] = str(seconds)
    return App(binary, env=env)


hostile = [
    ("crash", "Talk.pdf could not be read: the document reader crashed on it (the file may be damaged)."),
    ("spin", "Talk.pdf could not be read: it took longer than 3 seconds."),
    ("allocate", "Talk.pdf could not be read: it needed more than 2,048 MB of memory."),
]
for fault, message in hostile:
    app = app_with(fault, seconds=3)
    before = scripts_bytes()
    scripts = app.status()["scripts"]
    r = run(binary, "--import", talk, timeout=60)
    check(r.returncode == 1 and r.stderr.strip() == message,
          f"{fault}: the import ends with its message ({r.returncode}, {r.stderr.strip()!r})")
    check(app.proc.poll() is None and app.status() is not None, f"{fault}: the app stays up")
    check(app.status()["scripts"] == scripts and scripts_bytes() == before,
          f"{fault}: the scripts and their file are unchanged")
    check(not import_processes(app.proc.pid), f"{fault}: no import process is left")
    check(reader_libraries(app.proc.pid) == [],
          f"{fault}: the app maps no reader library ({reader_libraries(app.proc.pid)})")
    app.quit()

# Cancelled while the reader waits forever: the process goes at once, the app
# reads the next file as ever, and still without a reader in its own process.
os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"  # to press the import's Cancel
app = app_with("hang", seconds=600)
run(binary)  # the main window, with the import's progress
stuck = subprocess.Popen([binary, "--import", talk], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
check(wait_for(lambda: import_processes(app.proc.pid), 10), "the import process reads the file")
check(press_button("Cancel the import"), "the import's Cancel is pressed")
check(wait_for(lambda: not import_processes(app.proc.pid), 5), "…and the import process is gone")
out, err = stuck.communicate(timeout=10)
check(stuck.returncode == 1 and "cancelled" in err, f"the cancelled import says so ({err.strip()!r})")
app.quit()

# Quitting while the reader waits forever: the app does not wait for it, and the
# import process dies with the app.
app = app_with("hang", seconds=600)
stuck = subprocess.Popen([binary, "--import", talk], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
check(wait_for(lambda: import_processes(app.proc.pid), 10), "an import process reads the file")
reader = import_processes(app.proc.pid)[0]
app.quit()
stuck.communicate(timeout=10)


def gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"  # dead, not yet reaped
    except OSError:
        return True


check(wait_for(lambda: gone(reader), 5), "…and the import process ends with the app")

app = App(binary)
r = run(binary, "--import", talk, timeout=60)
check(r.returncode == 0 and r.stdout.strip() == "Imported: Talk.pdf",
      f"without a fault the PDF is imported ({r.returncode}, {r.stdout.strip()!r}, {r.stderr.strip()!r})")
check(app.status()["scripts"] == 3 and app.status()["currentTitle"] == "Talk", "…as a new script")
check(reader_libraries(app.proc.pid) == [],
      f"…read without a reader library in the app ({reader_libraries(app.proc.pid)})")
app.quit()
finish()
