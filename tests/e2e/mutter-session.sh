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

dir=$(mktemp -d "${TMPDIR:-/tmp}/solvane-mutter.XXXXXX")
pids=()

teardown() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -TERM "${pids[i]}" 2>/dev/null
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  pids=()
  if [ "${SOLVANE_E2E_KEEP_DIR:-0}" = 1 ]; then
    echo "mutter-session.sh: session folder kept: $dir" >&2
  else
    rm -rf "$dir"
  fi
}
trap teardown EXIT
trap 'exit 130' INT TERM

wait_for() { # seconds, test command...
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/runtime"
chmod 700 "$dir/runtime"
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
  XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime" SOLVANE_E2E_DIR="$dir" \
  XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY XAUTHORITY SESSION_MANAGER DESKTOP_SESSION \
  GSETTINGS_BACKEND

# XWayland puts its socket here; as root the folder must be world-writable and sticky.
if [ ! -d /tmp/.X11-unix ]; then
  mkdir -p /tmp/.X11-unix
fi
if [ "$(id -u)" -eq 0 ]; then
  chmod 1777 /tmp/.X11-unix
fi

dbus-daemon --session --nofork --print-address=3 3>"$dir/bus" >"$dir/dbus.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$dir/bus" || { echo "mutter-session.sh: no D-Bus" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/bus")

mutter --headless --wayland --virtual-monitor 1920x1080 >"$dir/mutter.log" 2>&1 &
mutter_pid=$!
pids+=($mutter_pid)

# Other sessions on the machine make X displays too: the compositor's log
# names the ones it took.
ready() {
  kill -0 "$mutter_pid" 2>/dev/null || return 2
  local wayland display auth
  wayland=$(sed -n "s/.*Using Wayland display name '\([^']*\)'.*/\1/p" "$dir/mutter.log" | head -n1)
  display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$dir/mutter.log" | head -n1)
  auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
  [ -n "$wayland" ] && [ -S "$XDG_RUNTIME_DIR/$wayland" ] && [ -n "$display" ] && [ -n "$auth" ] ||
    return 1
  echo "$wayland" >"$dir/wayland"
  echo "$display" >"$dir/display"
  echo "$auth" >"$dir/xauth"
}
if ! wait_for 60 ready; then
  echo "mutter-session.sh: GNOME's compositor did not start; its log:" >&2
  tail -n 20 "$dir/mutter.log" >&2
  exit 1
fi
export WAYLAND_DISPLAY=$(cat "$dir/wayland") DISPLAY=$(cat "$dir/display") \
  XAUTHORITY=$(cat "$dir/xauth")
# XWayland answers once its display is up.
wait_for 20 xwininfo -root >/dev/null 2>&1 || { echo "mutter-session.sh: XWayland does not answer" >&2; exit 1; }

"$@"
