#!/usr/bin/env python3
"""Hot keys another program holds, as GNOME's window manager holds Control+Alt
and the arrows in an X11 session: the speed and paragraph keys fall back to the
keys beside them, and the first start's note names the keys that work and the
ones that do not."""
import subprocess
import sys

from e2e_lib import App, check, finish, key, wait_for

binary, keygrab = sys.argv[1], sys.argv[2]


def hold(position):
    """Another client holding Control+Alt and a key position until the end."""
    grabber = subprocess.Popen([keygrab, position], stdout=subprocess.PIPE, text=True)
    check(grabber.stdout.readline().strip() == "grabbed", f"another program holds Ctrl+Alt+{position}")
    return grabber


# Before the app starts, as the window manager does.
holders = [hold("UP"), hold("RGHT"), hold("AD04")]
app = App(binary)  # no scripts yet: the very first start
state = app.status()
check(state["hotKeys"] == "x11", f"X11 grabs ({state['hotKeys']})")
check(state["hotKeysFailed"] == [5], f"only Ctrl+Alt+R stays refused ({state['hotKeysFailed']})")
welcome = wait_for(lambda: app.status()["welcome"], 5)
print(welcome)
check("Ctrl+Alt+PgUp faster" in welcome, "the note names the speed key that works")
check("Ctrl+Alt+Down slower" in welcome, "and the one that was free all along")
check("Ctrl+Alt+. next paragraph" in welcome, "and the paragraph key that works")
check("Ctrl+Alt+Up" not in welcome, "never the key another program holds")
check("Taken by another program, so not working here: Ctrl+Alt+R (back to the start)" in welcome,
      "and names the key that does not work")

speed = state["speed"]
key("ctrl+alt+Prior")
check(wait_for(lambda: app.status()["speed"] == speed + 1, 3), "Ctrl+Alt+Page Up is faster")

app.quit()
for h in holders:
    h.terminate()
    h.wait()
finish()
