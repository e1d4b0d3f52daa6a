"""A GNOME 48 session binds the hot keys through the desktop portal, whose
GlobalShortcuts asks the user in a dialog first. A fake portal keeps its answer
back as that dialog does: while it waits, --status says the portal is asking and
nothing is refused; once the user cancels, it says the keys were refused. The
preferences window is captured in both states."""
import os
import subprocess
import sys

from e2e_lib import App, check, finish, key, press_button, screenshot, wait_for, xdotool

binary, fakeportal = sys.argv[1], sys.argv[2]
shots = os.environ.get("SOLVANE_SCREENSHOTS", os.environ["SOLVANE_E2E_DIR"])

portal = subprocess.Popen([fakeportal], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
check(portal.stdout.readline().strip() == "ready", "the fake portal owns the portal's name")

# A GNOME Wayland session as the app sees it, on this X server as its XWayland;
# GNOME's keyboard settings in memory, so nothing is written.
env = os.environ.copy()
env.pop("QT_QPA_PLATFORM", None)
env.update(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="GNOME", GSETTINGS_BACKEND="memory",
           # The settings' buttons are pressed through the accessibility bus.
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
app = App(binary, env=env)  # the very first start: the main window opens
check(portal.stdout.readline().strip() == "asked", "the app asks the portal to bind its keys")
state = app.status()
check(state["session"] == "wayland", f"a Wayland session ({state['session']})")
check(state["hotKeys"] == "portal" and state["hotKeysApproval"] == "pending",
      f"--status: the portal, approval pending ({state['hotKeys']}, {state['hotKeysApproval']})")
check(state["hotKeysFailed"] == [], f"nothing refused while the user decides ({state['hotKeysFailed']})")


def main_window():
    ids = xdotool("search", "--onlyvisible", "--name", "^Solvane$").split()
    return ids[0] if ids else ""


def preferences_window():
    ids = xdotool("search", "--onlyvisible", "--name", "^Preferences").split()
    return ids[0] if ids else ""


wid = wait_for(main_window, 10)
check(bool(wid), "the first start opens the main window")
xdotool("windowactivate", "--sync", wid)
key("ctrl+comma")
prefs = wait_for(preferences_window, 5)
check(bool(prefs), "Ctrl+, opens the preferences window")
if prefs:
    # Up to the screen's top, so that the hot-key section at its foot shows whole.
    xdotool("windowmove", "--sync", prefs, "560", "0")
    xdotool("windowsize", "--sync", prefs, "720", "800")
screenshot(os.path.join(shots, "portal-approval-pending.png"))

portal.stdin.write("refuse\n")
portal.stdin.flush()
check(wait_for(lambda: app.status()["hotKeysApproval"] == "refused", 5), "the user cancels the dialog")
state = app.status()
check(state["hotKeys"] == "portal", f"--status keeps the portal as the way ({state['hotKeys']})")
check(state["hotKeysFailed"] == [1, 2, 3, 4, 5, 6, 7, 8, 9], f"every key refused ({state['hotKeysFailed']})")
welcome = app.status()["welcome"]
check(welcome.endswith("The hot keys were not approved: the settings below say how to ask for them "
                       "again."), f"the first start's note says so ({welcome!r})")
screenshot(os.path.join(shots, "portal-approval-refused.png"))

# Ask again, pressed as a user would (through the accessibility bus, so no
# place in the window is assumed).
xdotool("windowactivate", "--sync", prefs)
check(press_button("Ask again"), "the settings offer Ask again")
check(portal.stdout.readline().strip() == "asked", "Ask again asks the portal once more")
state = app.status()
check(state["hotKeysApproval"] == "pending", f"pending again ({state['hotKeysApproval']})")
portal.stdin.write("approve\n")
portal.stdin.flush()
check(wait_for(lambda: app.status()["hotKeysFailed"] == [], 5), "approved: no key refused")
state = app.status()
check(state["hotKeys"] == "portal" and state["hotKeysApproval"] == "approved",
      f"--status: the portal, approved ({state['hotKeys']}, {state['hotKeysApproval']})")
screenshot(os.path.join(shots, "portal-approval-approved.png"))

app.quit()
portal.stdin.close()
check(portal.wait(timeout=5) == 0, "the fake portal ends with its input")
finish()
