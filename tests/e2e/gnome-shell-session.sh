#!/usr/bin/env bash
# Runs a command inside a private GNOME Shell Wayland session and tears it down
# afterwards, whatever way the command ends.
#
#   gnome-shell-session.sh CMD [ARGS...]
#
# The session: GNOME Shell headless with one virtual 1920x1080 monitor and
# XWayland, on a private D-Bus session bus and a private stand-in for the system
# bus, where a mock of logind (python3-dbusmock) answers the shell. The desktop
# portal, GNOME's portal back end and the Settings' shortcut approval dialog are
# started by the bus on first use and see the session's displays. The shell
# starts the accessibility bus, so CMD can read and press the dialog's buttons.
#
# CMD sees WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (XWayland),
# DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, XDG_SESSION_TYPE=wayland,
# XDG_CURRENT_DESKTOP=GNOME, a private HOME and XDG folders, SOLVANE_E2E_DIR
# (the session's folder) and no QT_QPA_PLATFORM. The exit status is CMD's; 1 when
# the shell cannot start. SOLVANE_E2E_KEEP_DIR=1 leaves the session's folder
# (logs) behind.
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: gnome-shell-session.sh CMD [ARGS...]" >&2
  exit 2
fi
for tool in gnome-shell Xwayland dbus-daemon dbus-update-activation-environment python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "gnome-shell-session.sh: $tool is not installed (scripts/setup installs it)" >&2
    exit 2
  fi
done

. "$(dirname "$0")/wayland-session-lib.sh"
wayland_session_begin gnome-shell-session.sh GNOME

# The shell asks logind about the session and the seat on the system bus.
dbus-daemon --session --nofork --print-address=3 3>"$dir/system-bus" >"$dir/system-dbus.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$dir/system-bus" || { echo "gnome-shell-session.sh: no system bus" >&2; exit 1; }
export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$dir/system-bus")
python3 -m dbusmock --system --template logind >"$dir/logind.log" 2>&1 &
pids+=($!)
logind_up() {
  dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.login1 2>/dev/null | grep -q true
}
wait_for 20 logind_up || { echo "gnome-shell-session.sh: the logind mock did not start" >&2; exit 1; }

gnome-shell --headless --wayland --virtual-monitor 1920x1080 >"$dir/gnome-shell.log" 2>&1 &
shell_pid=$!
pids+=($shell_pid)

ready() {
  grep -q "GNOME Shell started" "$dir/gnome-shell.log" &&
    mutter_displays "$shell_pid" "$dir/gnome-shell.log"
}
if ! wait_for 90 ready; then
  echo "gnome-shell-session.sh: GNOME Shell did not start; its log:" >&2
  tail -n 20 "$dir/gnome-shell.log" >&2
  exit 1
fi
# What the bus starts from now on (the portal, the approval dialog) shows here.
dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP \
  XDG_SESSION_TYPE XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME

"$@"
