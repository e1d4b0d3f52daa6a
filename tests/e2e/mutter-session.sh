#!/usr/bin/env bash
# Runs a command inside a private GNOME Wayland session and tears it down
# afterwards, whatever way the command ends.
#
#   mutter-session.sh CMD [ARGS...]
#
# The session: GNOME's compositor headless with one virtual 1920x1080 monitor
# and XWayland, on a private D-Bus session bus, with a private HOME whose
# GSettings go through dconf (started by the bus, so HOME and XDG_CONFIG_HOME
# are set before the bus starts).
#
# CMD sees WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (XWayland),
# DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, XDG_SESSION_TYPE=wayland, a private
# HOME and XDG folders, SOLVANE_E2E_DIR (the session's folder) and no
# QT_QPA_PLATFORM: Qt chooses as it would for a user. The exit status is CMD's;
# 1 when the compositor cannot start.
# SOLVANE_E2E_KEEP_DIR=1 leaves the session's folder (logs) behind.
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: mutter-session.sh CMD [ARGS...]" >&2
  exit 2
fi
for tool in mutter Xwayland dbus-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "mutter-session.sh: $tool is not installed (scripts/setup installs it)" >&2
    exit 2
  fi
done

. "$(dirname "$0")/wayland-session-lib.sh"
wayland_session_begin mutter-session.sh GNOME

mutter --headless --wayland --virtual-monitor 1920x1080 >"$dir/mutter.log" 2>&1 &
mutter_pid=$!
pids+=($mutter_pid)

if ! wait_for 60 mutter_displays "$mutter_pid" "$dir/mutter.log"; then
  echo "mutter-session.sh: GNOME's compositor did not start; its log:" >&2
  tail -n 20 "$dir/mutter.log" >&2
  exit 1
fi
# XWayland answers once its display is up.
wait_for 20 xwininfo -root >/dev/null 2>&1 || { echo "mutter-session.sh: XWayland does not answer" >&2; exit 1; }

"$@"
