#!/usr/bin/env python3
"""The application in a GNOME Wayland session (see mutter-session.sh): the panel
on XWayland at the top centre, above a maximised Wayland-native terminal that
keeps the focus through a click on the panel, honest hot-key status, and the
GNOME shortcut entries read back through `gsettings`."""
import ast
import os
import sys
import threading
import time

from gi.repository import Gio, GLib

from e2e_lib import (App, check, finish, run, start_recording_terminal, wait_for,
                     write_scripts)

binary = sys.argv[1]
tmp = os.environ["SOLVANE_E2E_DIR"]
MEDIA_KEYS = "org.gnome.settings-daemon.plugins.media-keys"
ENTRY = MEDIA_KEYS + ".custom-keybinding"
BASE = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/"
BTN_LEFT = 0x110


class RemoteDesktop:
    """Input into the headless session through the compositor's RemoteDesktop
    API; the session lives as long as this connection."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        path = self._call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                          "CreateSession", None)[0]
        self.session = path
        self._session_call("Start", None)

    def _call(self, path, iface, method, args):
        return self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, iface, method, args,
                                  None, Gio.DBusCallFlags.NONE, 5000, None).unpack()

    def _session_call(self, method, args):
        return self._call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", method, args)

    def move_to(self, x, y):
        # Relative motion only needs no screen-cast stream: first into the
        # top-left corner, then out to the point.
        self._session_call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (-5000.0, -5000.0)))
        self._session_call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (float(x), float(y))))

    def click(self):
        for pressed in (True, False):
            self._session_call("NotifyPointerButton", GLib.Variant("(ib)", (BTN_LEFT, pressed)))

    def type(self, text):
        for ch in text:
            for pressed in (True, False):
                self._session_call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (ord(ch), pressed)))


WATCHER_XML = """
<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface></node>"""


class TrayHost:
    """The StatusNotifierItem watcher with a host registered, as GNOME's
    AppIndicator extension provides it: the part of the tray an application
    talks to. Served from a GLib main loop on its own thread."""

    def __init__(self):
        self.items = []
        self.context = GLib.MainContext.new()
        self.loop = GLib.MainLoop.new(self.context, False)
        self.ready = threading.Event()
        threading.Thread(target=self._run, daemon=True).start()
        self.ready.wait(10)

    def _run(self):
        self.context.push_thread_default()
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
        bus.register_object("/StatusNotifierWatcher", node.interfaces[0], self._method,
                            self._property, None)
        Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher",
                                       Gio.BusNameOwnerFlags.NONE,
                                       lambda *a: self.ready.set(), None)
        self.loop.run()

    def _method(self, bus, sender, path, iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            self.items.append(sender + params.unpack()[0])
        invocation.return_value(None)

    def _property(self, bus, sender, path, iface, prop):
        return {"RegisteredStatusNotifierItems": GLib.Variant("as", self.items),
                "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
                "ProtocolVersion": GLib.Variant("i", 0)}[prop]


def gsettings(*args):
    return run("gsettings", *args).stdout.strip()


def x_windows():
    """(id, x, y, width, height) of every mapped top-level window on XWayland."""
    out = []
    for line in run("xwininfo", "-root", "-children").stdout.splitlines():
        parts = line.split()
        if parts and parts[0].startswith("0x"):
            info = run("xwininfo", "-id", parts[0]).stdout
            if "IsViewable" not in info:
                continue
            values = {}
            for row in info.splitlines():
                if ":" in row:
                    k, v = row.split(":", 1)
                    values[k.strip()] = v.strip()
            try:
                out.append((parts[0], int(values["Absolute upper-left X"]),
                            int(values["Absolute upper-left Y"]), int(values["Width"]),
                            int(values["Height"])))
            except (KeyError, ValueError):
                pass
    return out


# ----- The user's earlier GNOME shortcuts, which must survive untouched -----
gsettings("set", f"{ENTRY}:{BASE}custom0/", "name", "Terminal")
gsettings("set", f"{ENTRY}:{BASE}custom0/", "command", "foot")
gsettings("set", f"{ENTRY}:{BASE}custom0/", "binding", "<Control><Alt>t")
gsettings("set", MEDIA_KEYS, "custom-keybindings", f"['{BASE}custom0/']")
earlier = gsettings("get", MEDIA_KEYS, "custom-keybindings")

r = run(binary, "--add-desktop-shortcuts")
check(r.returncode == 0, f"--add-desktop-shortcuts succeeds ({r.stderr.strip()})")
# GNOME switches workspaces with Control+Alt and the arrows: the speed takes
# Control+Alt+Page Up and Page Down, the paragraphs Control+Alt+period and
# comma, and the message says why.
check("Control+Alt+P" in r.stdout
      and "Control+Alt+Page Up for faster (Control+Alt+Up is used by" in r.stdout
      and "Control+Alt+Page Down for slower (Control+Alt+Down is used by" in r.stdout
      and "Control+Alt+Period for next paragraph (Control+Alt+Right is used by" in r.stdout,
      f"it names what it added and what it took instead: {r.stdout.strip()!r}")
paths = ast.literal_eval(gsettings("get", MEDIA_KEYS, "custom-keybindings").removeprefix("@as "))
check(paths[0] == f"{BASE}custom0/" and len(paths) == 10,
      f"the user's entry stays first, nine are appended (got {paths})")
entries = {gsettings("get", f"{ENTRY}:{p}", "binding"): gsettings("get", f"{ENTRY}:{p}", "command")
           for p in paths[1:]}
check(set(entries) == {"'<Control><Alt>p'", "'<Control><Alt>h'", "'<Control><Alt>r'",
                       "'<Control><Alt>Page_Up'", "'<Control><Alt>Page_Down'",
                       "'<Control><Alt>period'", "'<Control><Alt>comma'",
                       "'<Control><Alt>bracketright'", "'<Control><Alt>bracketleft'"},
      f"bindings read back as GNOME writes them: {sorted(entries)}")
check(entries.get("'<Control><Alt>Page_Up'", "").endswith("solvane --faster'"),
      "Control+Alt+Page Up runs solvane --faster")
check(entries.get("'<Control><Alt>p'", "").endswith("solvane --play-pause'"),
      f"Control+Alt+P runs solvane --play-pause ({entries.get(chr(39) + '<Control><Alt>p' + chr(39))})")
again = run(binary, "--add-desktop-shortcuts")
check(ast.literal_eval(gsettings("get", MEDIA_KEYS, "custom-keybindings").removeprefix("@as ")) == paths,
      "adding again changes nothing")

# ----- The application on the Wayland session -----
write_scripts([("Wayland", "One line of a script to read in a Wayland session. " * 20)])
app = App(binary)
state = app.status()
check(state.get("session") == "wayland", f"--status says session wayland ({state.get('session')})")
check(state.get("platform") == "xcb", f"the UI runs on XWayland ({state.get('platform')})")
# Where a desktop portal is installed the app asks it first; it says "portal"
# until the portal has answered that it binds no keys on this desktop.
hot_keys = wait_for(lambda: (app.status() or {}).get("hotKeys") == "desktop-shortcuts", 15)
check(hot_keys, f"hot keys come from GNOME's shortcuts, no X11 grabs ({app.status().get('hotKeys')})")
check(not state["trayAvailable"] and state["mainWindowVisible"],
      "without any tray host the main window opens at launch")
# Keys held only while the prompter shows would mean a portal prompt at every show:
# the presentation clicker is not offered here.
check(state["clicker"] == {"on": False, "available": False, "held": False, "refused": False},
      f"the presentation clicker is not available on Wayland ({state['clicker']})")

# A maximised Wayland-native terminal that records what is typed into it.
foot, typed, started = start_recording_terminal(tmp)
check(started, "the terminal started")
rd = RemoteDesktop()


def click_terminal_and_type():
    # The user clicks into the call's window before typing, beside Solvane's main
    # window (open at launch here). Keys typed while the terminal is still starting
    # would go to that window, and the compositor then keeps the focus where the
    # user was typing instead of giving it to the new terminal.
    rd.move_to(100, 900)
    rd.click()
    rd.type("a")
    return os.path.exists(typed) and os.path.getsize(typed) > 0


# The terminal has the focus once keys reach it.
check(wait_for(click_terminal_and_type, 20, 0.3), "the terminal has the keyboard focus")

check(app.command("toggle-panel") == 0, "--toggle-panel shows the panel")
state = wait_for(lambda: (s := app.status()) and s["panelVisible"] and s, 10)
check(bool(state), "the panel is visible")
panel = wait_for(lambda: [w for w in x_windows() if w[3:] == (420, 104)], 10)
check(bool(panel), f"xwininfo finds a 420 × 104 window ({x_windows()})")
if panel:
    wid, x, y, w, h = panel[0]
    check(x == (1920 - 420) // 2, f"the panel is centred (x = {x})")
    check(0 <= y <= 60, f"the panel is at the top (y = {y})")
    xprop = run("xprop", "-id", wid, "_NET_WM_STATE").stdout
    check("_NET_WM_STATE_ABOVE" in xprop, f"the compositor keeps the panel above ({xprop.strip()})")

    # A click on the panel, over the maximised terminal: the panel gets it
    # (so it is above), plays, and the terminal keeps the focus.
    # The compositor may show the panel a moment after XWayland maps it, and a
    # surface that appears under a pointer at rest is not entered until the
    # pointer moves: move it again, as a hand on the mouse does, until it is.
    jiggle = iter(range(1000))

    def hovering_after_a_move():
        rd.move_to(x + w // 2 + next(jiggle) % 2, y + h // 2)
        return app.status()["hovering"]

    check(wait_for(hovering_after_a_move, 10, 0.2), "the pointer is over the panel")
    rd.click()
    check(wait_for(lambda: app.status()["playing"] or app.status()["countdown"] > 0, 10),
          "a click on the panel above the maximised terminal starts it")
    rd.move_to(100, 900)
    before = open(typed).read()
    rd.type("still typing")
    check(wait_for(lambda: "still typing" in open(typed).read()[len(before):], 10),
          "typed text still reaches the terminal after the click")

foot.terminate()
foot.wait(5)
app.quit()

# With a tray host (GNOME with the AppIndicator extension) the icon registers
# and the main window stays closed.
host = TrayHost()
app = App(binary)
state = app.status()
check(state["trayAvailable"], "with a tray host the tray is available")
check(wait_for(lambda: host.items, 10), f"the icon registers with the host ({host.items})")
check(not app.status()["mainWindowVisible"], "with a tray host the main window stays closed")
app.quit()

# Without XWayland the application falls back to native Wayland instead of
# failing to start.
app = App(binary, env={**os.environ, "DISPLAY": ":97"})
state = app.status()
check((state["session"], state["platform"]) == ("wayland", "wayland"),
      f"without XWayland it runs natively on Wayland ({state['platform']})")
app.quit()

r = run(binary, "--remove-desktop-shortcuts")
check(r.returncode == 0 and "Control+Alt+P" in r.stdout, f"--remove-desktop-shortcuts: {r.stdout.strip()!r}")
check(gsettings("get", MEDIA_KEYS, "custom-keybindings") == earlier,
      "removing gives back the user's earlier list byte for byte")
check(gsettings("get", f"{ENTRY}:{BASE}custom1/", "command") == "''",
      "the removed entries are cleared")
finish()
