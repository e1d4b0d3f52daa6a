#!/usr/bin/env python3
"""The application in a GNOME Shell 48 session (see gnome-shell-session.sh): the
real desktop portal asks GNOME to bind the hot keys, and GNOME's Settings show
their approval dialog. While it is open --status says the approval is pending;
cancelled, the keys are refused; started again, GNOME asks again, and once the
user has added them a third start is answered without asking."""
import os
import sys

import pyatspi

from e2e_lib import App, check, finish, wait_for, write_scripts

binary = sys.argv[1]

# Installed as the package installs it: the portal knows an application only by
# its desktop file.
apps = os.path.join(os.environ["XDG_DATA_HOME"], "applications")
os.makedirs(apps, exist_ok=True)
with open(os.path.join(apps, "app.solvane.Solvane.desktop"), "w") as f:
    f.write("[Desktop Entry]\nType=Application\nName=Solvane\n"
            f"Exec={binary}\nIcon=app.solvane.Solvane\n")
write_scripts([("GNOME", "One line of a script to read in a GNOME session. " * 20)])


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def approval_dialog():
    """GNOME's dialog that asks to add the keyboard shortcuts, if it is open."""
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or "global-shortcuts" not in (application.name or ""):
            continue
        for window in application:
            if window is not None and window.name == "Add Keyboard Shortcuts":
                return window
    return None


def labels(window):
    return [n.name for n in nodes(window) if n.getRoleName() == "label"]


def press(window, name):
    for n in nodes(window):
        if n.getRoleName() in ("button", "push button") and n.name == name:
            n.queryAction().doAction(0)
            return True
    return False


def pending(app):
    return (s := app.status())["hotKeys"] == "portal" and s["hotKeysApproval"] == "pending"


# The first start: GNOME asks.
app = App(binary)
check(wait_for(lambda: pending(app), 20),
      f"--status: the portal, approval pending ({app.status()['hotKeysApproval']})")
check(app.status()["hotKeysFailed"] == [], "nothing refused while the user decides")
dialog = wait_for(approval_dialog, 20)
check(bool(dialog), "GNOME's Settings show the approval dialog")
if not dialog:
    app.quit()
    finish()
shown = wait_for(lambda: (t := labels(approval_dialog() or dialog)) and
                 "Solvane: Play or pause" in t and t, 10) or labels(dialog)
check(all(s in shown for s in ("Solvane: Play or pause", "Ctrl+Alt+P",
                               "Solvane: Show or hide the prompter", "Ctrl+Alt+H")),
      f"the dialog lists the hot keys with the keys asked for ({shown})")
check(press(dialog, "Cancel"), "the user cancels the dialog")
check(wait_for(lambda: app.status()["hotKeysApproval"] == "refused", 10),
      f"--status: refused ({app.status()['hotKeysApproval']})")
check(app.status()["hotKeysFailed"] == [1, 2, 3, 4, 5, 6, 7, 8, 9],
      f"every key refused ({app.status()['hotKeysFailed']})")
app.quit()

# Started again, GNOME asks again, and this time the user adds them. The
# portal answers; whether the headless shell then manages to grab the keys is
# its own affair (it reports a failure there), so the answer is not checked.
app = App(binary)
dialog = wait_for(approval_dialog, 20)
check(bool(dialog) and pending(app), "started again, GNOME asks again")
if dialog:
    wait_for(lambda: "Solvane: Play or pause" in labels(approval_dialog() or dialog), 10)
    check(press(dialog, "Add"), "the user adds the shortcuts")
check(wait_for(lambda: app.status()["hotKeysApproval"] != "pending" and approval_dialog() is None,
               10), f"the dialog closes and the portal answers ({app.status()['hotKeysApproval']})")
app.quit()

# GNOME keeps what the user approved: the next start is answered without a dialog.
app = App(binary)
check(wait_for(lambda: app.status()["hotKeysApproval"] not in ("none", "pending"), 20),
      f"the third start is answered ({app.status()['hotKeysApproval']})")
check(approval_dialog() is None, "without a dialog")
app.quit()
finish()
