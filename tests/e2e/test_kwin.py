#!/usr/bin/env python3
"""The application in a KDE Plasma Wayland session (see kwin-session.sh): hot
keys bound through the real desktop portal into KDE's global shortcuts with no
dialog, a shortcut fired through KDE's own machinery reaching the application,
the panel as a layer surface at the top centre above every window, clicked over
a maximised Wayland-native terminal that keeps the focus, and --quit ending it."""
import importlib
import itertools
import json
import os
import sys

from gi.repository import Gio, GLib

from e2e_lib import (App, check, finish, run, set_prefs, start_recording_terminal, wait_for,
                     write_scripts)

binary = sys.argv[1]
tmp = os.environ["SOLVANE_E2E_DIR"]
ACCEL = "org.kde.kglobalaccel"
# Qt's key codes, as KDE's shortcut service lists the keys.
CTRL, ALT = 0x04000000, 0x08000000
KEY_P, KEY_H, KEY_R = 0x50, 0x48, 0x52
KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT = 0x01000013, 0x01000015, 0x01000012, 0x01000014
KEY_BRACKETLEFT, KEY_BRACKETRIGHT = 0x5B, 0x5D
# The hot keys by the ids the application gives the portal.
EXPECTED = {
    "1": ("Solvane: Show or hide the prompter", CTRL | ALT | KEY_H),
    "2": ("Solvane: Play or pause", CTRL | ALT | KEY_P),
    "3": ("Solvane: Faster", CTRL | ALT | KEY_UP),
    "4": ("Solvane: Slower", CTRL | ALT | KEY_DOWN),
    "5": ("Solvane: Back to the start", CTRL | ALT | KEY_R),
    "6": ("Solvane: Next paragraph", CTRL | ALT | KEY_RIGHT),
    "7": ("Solvane: Previous paragraph", CTRL | ALT | KEY_LEFT),
    "8": ("Solvane: Next marker", CTRL | ALT | KEY_BRACKETRIGHT),
    "9": ("Solvane: Previous marker", CTRL | ALT | KEY_BRACKETLEFT),
}

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def accel(path, iface, method, args=None):
    return bus.call_sync(ACCEL, path, iface, method, args, None, Gio.DBusCallFlags.NONE, 5000,
                         None).unpack()


def solvane_components():
    """KDE's shortcut components whose shortcuts are the application's: the
    portal names a component after the session it made for an application it
    cannot identify otherwise."""
    found = []
    for path in accel("/kglobalaccel", "org.kde.KGlobalAccel", "allComponents")[0]:
        infos = accel(path, "org.kde.kglobalaccel.Component", "allShortcutInfos")[0]
        if any(info[1].startswith("Solvane: ") for info in infos):
            found.append((path, {info[0]: (info[1], info[6]) for info in infos}))
    return found


def invoke(component, shortcut_id):
    """Fires a shortcut as a key press would: KDE's service tells the portal,
    which tells the application."""
    accel(component, "org.kde.kglobalaccel.Component", "invokeShortcut",
          GLib.Variant("(s)", (shortcut_id,)))


class FakeInput:
    """Pointer and keys through KDE's fake-input Wayland protocol, as remote
    input tools use it (the session lets any client bind it)."""

    BTN_LEFT = 0x110
    KEYS = {"k": 37, "w": 17, "i": 23, "n": 49, " ": 57, "d": 32}  # evdev codes

    def __init__(self):
        # The protocol's Python binding is generated from KDE's description of it.
        out = os.path.join(tmp, "protocols")
        run("pywayland-scanner", "-i", "/usr/share/plasma-wayland-protocols/fake-input.xml",
            "-o", out, check_rc=True)
        sys.path.insert(0, out)
        from pywayland.client import Display
        proxy = importlib.import_module("fake_input").OrgKdeKwinFakeInput
        self.display = Display()
        self.display.connect()
        registry = self.display.get_registry()
        bound = []
        registry.dispatcher["global"] = lambda reg, name, iface, version: (
            bound.append(reg.bind(name, proxy, min(version, 4)))
            if iface == "org_kde_kwin_fake_input" else None)
        self.display.roundtrip()
        if not bound:
            raise RuntimeError("the compositor offers no fake input")
        self.device = bound[0]
        self.device.authenticate("Solvane's tests", "input into the test session")

    def close(self):
        self.display.disconnect()

    def _flush(self):
        self.display.roundtrip()

    def move_to(self, x, y):
        self.device.pointer_motion_absolute(float(x), float(y))
        self._flush()

    def click(self):
        for pressed in (1, 0):
            self.device.button(self.BTN_LEFT, pressed)
        self._flush()

    def type(self, text):
        for ch in text:
            for pressed in (1, 0):
                self.device.keyboard_key(self.KEYS[ch], pressed)
        self._flush()


_scripts = itertools.count()


def kwin_script(expression):
    """What a JavaScript expression evaluates to inside KDE's compositor, asked
    through its scripting interface (the script prints into the compositor's log)."""
    n = next(_scripts)
    source = os.path.join(tmp, f"script{n}.js")
    marker = f"solvane-script-{n}:"
    with open(source, "w") as f:
        f.write(f'print("{marker}" + ({expression}));\n')
    plugin = f"solvane-script-{n}"
    script = bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                           GLib.Variant("(ss)", (source, plugin)), None, Gio.DBusCallFlags.NONE,
                           5000, None).unpack()[0]
    bus.call_sync("org.kde.KWin", f"/Scripting/Script{script}", "org.kde.kwin.Script", "run", None,
                  None, Gio.DBusCallFlags.NONE, 5000, None)

    def printed():
        with open(os.path.join(tmp, "kwin.log"), errors="replace") as log:
            for line in log:
                if marker in line:
                    return line.split(marker, 1)[1].strip()
        return None

    answer = wait_for(printed, 5)
    bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                  GLib.Variant("(s)", (plugin,)), None, Gio.DBusCallFlags.NONE, 5000, None)
    return answer


def active_window():
    """The resource class of the window KDE's compositor has active."""
    return kwin_script('workspace.activeWindow ? workspace.activeWindow.resourceClass : "none"')


def windows():
    """Every window KDE's compositor stacks, bottom first, as it sees them."""
    return json.loads(kwin_script(
        "JSON.stringify(workspace.stackingOrder.map(w => ({cls: w.resourceClass, pid: w.pid, "
        "x: w.x, y: w.y, w: w.width, h: w.height, layer: w.layer, above: w.keepAbove, "
        "normal: w.normalWindow, caption: w.caption})))") or "[]")


def panel_window(pid):
    """The panel as KDE's compositor stacks it, with what lies below it."""
    stack = windows()
    for i, w in enumerate(stack):
        if w["pid"] == pid and (w["w"], w["h"]) == (420, 104):
            return w, stack[:i]
    return None


# KWin's layer of windows that stay above everything, full-screen ones included.
OVERLAY_LAYER = 9


# Installed as the package installs it: the portal then knows the application by
# its desktop file, and KDE files the shortcuts under its name.
apps = os.path.join(os.environ["XDG_DATA_HOME"], "applications")
os.makedirs(apps, exist_ok=True)
with open(os.path.join(apps, "app.solvane.Solvane.desktop"), "w") as f:
    f.write(f"[Desktop Entry]\nType=Application\nName=Solvane\nExec={binary}\n")
write_scripts([("Plasma", "One line of a script to read in a Plasma session. " * 20)])
app = App(binary)
state = app.status()
check(state.get("session") == "wayland", f"--status says session wayland ({state.get('session')})")
check(state.get("platform") == "wayland",
      f"the UI runs natively on Wayland ({state.get('platform')})")
# The portal answers after the start: no dialog stands in the way.
state = wait_for(lambda: (s := app.status())["hotKeys"] == "portal" and s, 15) or app.status()
check(state["hotKeys"] == "portal", f"hot keys come from the portal ({state['hotKeys']})")
check(state["hotKeysFailed"] == [], f"the portal refused none ({state['hotKeysFailed']})")

components = wait_for(solvane_components, 10)
check([path for path, _ in components] == ["/component/app_solvane_Solvane"],
      f"the portal registered one component with KDE, under the application's name "
      f"({[path for path, _ in components]})")
if not components:
    finish()  # nothing to fire
component, shortcuts = components[0]
check(shortcuts == {k: (name, [key]) for k, (name, key) in EXPECTED.items()},
      f"every hot key is registered under its action with the key asked for ({shortcuts})")

# A maximised Wayland-native terminal that records what is typed into it.
foot, typed, started = start_recording_terminal(tmp)
check(started, "the terminal started")
fake = FakeInput()
check(wait_for(lambda: (fake.type("k"), os.path.exists(typed) and os.path.getsize(typed) > 0)[1],
               20, 0.3),
      "the terminal has the keyboard focus")

# KDE's shortcut service fires the hot key as the key press would.
check(not app.status()["panelVisible"], "the panel starts hidden")
invoke(component, "1")
check(wait_for(lambda: app.status()["panelVisible"], 10), "the show-or-hide hot key shows the panel")
check(active_window() == "foot", "showing the panel leaves the terminal active")

found = wait_for(lambda: panel_window(app.proc.pid), 10)
check(bool(found), f"the compositor stacks a 420 × 104 panel ({windows()})")
if found:
    panel, below = found
    x, y, w, h = panel["x"], panel["y"], panel["w"], panel["h"]
    check(x == (1920 - 420) // 2, f"the panel is centred (x = {x})")
    check(y == 0, f"the panel is at the top (y = {y})")
    check(panel["layer"] == OVERLAY_LAYER and any(b["cls"] == "foot" for b in below),
          f"the panel is a layer above every window, the terminal below it ({panel})")
    # A click on the panel, over the maximised terminal: the panel gets it
    # (so it is above), plays, and the terminal keeps the focus.
    fake.move_to(x + w // 2, y + h // 2)
    check(wait_for(lambda: app.status()["hovering"], 10), "the pointer is over the panel")
    fake.click()
    check(wait_for(lambda: (s := app.status())["playing"] or s["countdown"] > 0, 10),
          "a click on the panel above the maximised terminal starts it")
    fake.move_to(100, 900)
    before = open(typed).read()
    fake.type("kwin wind")
    check(wait_for(lambda: "kwin wind" in open(typed).read()[len(before):], 10),
          "typed text still reaches the terminal after the click")
    check(active_window() == "foot", "the terminal is still the active window")

    # The play-or-pause hot key pauses what the click started.
    invoke(component, "2")
    check(wait_for(lambda: not (s := app.status())["playing"] and s["countdown"] == 0, 10),
          "the play-or-pause hot key pauses it")

    # Hidden and shown again, it comes back as the same layer at the same place.
    invoke(component, "1")
    check(wait_for(lambda: not app.status()["panelVisible"] and not panel_window(app.proc.pid),
                   10), "the hot key hides the panel again")
    invoke(component, "1")
    again = wait_for(lambda: panel_window(app.proc.pid), 10)
    shown = again[0] if again else {}
    check((shown.get("x"), shown.get("y"), shown.get("layer")) == (x, y, OVERLAY_LAYER),
          f"shown again, the panel is the same layer in the same place ({shown})")
check(app.status()["panelScreen"] == "Virtual-0", "the panel is on the primary screen")
foot.terminate()
foot.wait(5)
fake.close()
app.quit()
# KDE keeps the shortcuts for its settings, no longer active.
check(wait_for(lambda: not accel(component, "org.kde.kglobalaccel.Component", "isActive")[0], 10),
      "once the application has quit its shortcuts are inactive")

# Started again, it binds into the same component, where KDE keeps any key the
# user changed, rather than adding another one at every start. This time the
# text shows full screen on the second screen.
set_prefs({"display": "fullscreen", "displayScreen": "Virtual-1"})
app = App(binary)
check(wait_for(lambda: app.status()["hotKeys"] == "portal", 15), "started again, the portal binds")
again = wait_for(lambda: (c := solvane_components()) and
                 accel(c[0][0], "org.kde.kglobalaccel.Component", "isActive")[0] and c, 10)
check([path for path, _ in again or []] == [component],
      f"the keys are filed under the same component again ({[p for p, _ in again or []]})")
app.command("toggle-panel")
full = wait_for(lambda: [w for w in windows()
                         if w["pid"] == app.proc.pid and w["layer"] == OVERLAY_LAYER], 10)
check([(w["x"], w["y"], w["w"], w["h"]) for w in full or []] == [(1920, 0, 1920, 1080)],
      f"full screen, the text covers the whole second screen above every window ({full})")
app.quit()
finish()
