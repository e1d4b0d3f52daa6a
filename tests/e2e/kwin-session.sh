#!/usr/bin/env bash
# Runs a command inside a private KDE Plasma Wayland session and tears it down
# afterwards, whatever way the command ends.
#
#   kwin-session.sh CMD [ARGS...]
#
# The session: KDE's compositor on two virtual 1920x1080 outputs side by side
# (Virtual-0, the primary one, and Virtual-1) with XWayland, on
# a private D-Bus session bus, with a private HOME and XDG folders. The
# compositor serves the global shortcuts itself (kglobalaccel); the desktop
# portal and KDE's portal back end are started by the bus on first use and see
# the compositor's displays through the bus's activation environment.
#
# CMD sees WAYLAND_DISPLAY, DISPLAY (XWayland), DBUS_SESSION_BUS_ADDRESS,
# XDG_RUNTIME_DIR, XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=KDE, a private
# HOME and XDG folders, SOLVANE_E2E_DIR (the session's folder) and no
# QT_QPA_PLATFORM: Qt chooses as it would for a user. The compositor's output,
# which includes what its scripts print, is in $SOLVANE_E2E_DIR/kwin.log. The
# exit status is CMD's; 1 when the compositor cannot start.
# SOLVANE_E2E_KEEP_DIR=1 leaves the session's folder (logs) behind.
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: kwin-session.sh CMD [ARGS...]" >&2
  exit 2
fi
for tool in kwin_wayland Xwayland dbus-daemon dbus-update-activation-environment; do
  if ! command -v "$tool" >/dev/null; then
    echo "kwin-session.sh: $tool is not installed (scripts/setup installs it)" >&2
    exit 2
  fi
done

# The document portal, started by the desktop portal, mounts its file system
# in the runtime folder and leaves with the bus; a mount left behind goes here.
before_removal() {
  if mountpoint -q "$dir/runtime/doc" 2>/dev/null; then
    fusermount3 -u "$dir/runtime/doc" 2>/dev/null || umount -l "$dir/runtime/doc" 2>/dev/null
  fi
}
. "$(dirname "$0")/wayland-session-lib.sh"
wayland_session_begin kwin-session.sh KDE

# The runtime folder is private, so the Wayland socket's name is free. The
# compositor asks the bus for the desktop portal as it starts, and KDE's back
# end then connects to the Wayland display the bus hands it: name it first. A
# back end that finds no display aborts, and the portal then offers no global
# shortcuts at all; one that starts binds them with no dialog.
export WAYLAND_DISPLAY=wayland-0
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE ||
  { echo "kwin-session.sh: the bus refused the environment" >&2; exit 1; }

# The compositor picks a free X display itself and, once XWayland is up, starts
# its argument with DISPLAY set: that child writes the environment down and
# waits (the compositor starts it detached, so it is ended here too).
cat >"$dir/holder.sh" <<'EOF'
echo $$ >"$1/holder" && env >"$1/kwin.env.part" && mv "$1/kwin.env.part" "$1/kwin.env" &&
  exec sleep infinity
EOF
# KDE offers its fake-input protocol only to clients it trusts by their desktop
# files; the tests' input tool has none, so the session trusts every client.
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
  kwin_wayland --virtual --width 1920 --height 1080 --output-count 2 --xwayland --socket "$WAYLAND_DISPLAY" \
    "sh '$dir/holder.sh' '$dir'" >"$dir/kwin.log" 2>&1 &
kwin_pid=$!
pids+=($kwin_pid)

ready() {
  kill -0 "$kwin_pid" 2>/dev/null || return 2
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && [ -s "$dir/kwin.env" ]
}
if ! wait_for 60 ready; then
  echo "kwin-session.sh: KDE's compositor did not start; its log:" >&2
  tail -n 20 "$dir/kwin.log" >&2
  exit 1
fi
pids+=($(cat "$dir/holder"))
DISPLAY=$(sed -n 's/^DISPLAY=//p' "$dir/kwin.env")
XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$dir/kwin.env")
export DISPLAY
if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
# XWayland answers once its display is up.
wait_for 20 xwininfo -root >/dev/null 2>&1 || { echo "kwin-session.sh: XWayland does not answer" >&2; exit 1; }
# Services the bus starts from now on see XWayland too.
dbus-update-activation-environment DISPLAY ${XAUTHORITY:+XAUTHORITY} ||
  { echo "kwin-session.sh: the bus refused the environment" >&2; exit 1; }

"$@"
