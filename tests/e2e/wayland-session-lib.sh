# Shared by mutter-session.sh, gnome-shell-session.sh and kwin-session.sh; source
# it, then call
#
#   wayland_session_begin NAME DESKTOP
#
# NAME is the script's name for messages, DESKTOP what XDG_CURRENT_DESKTOP says.
# It makes the session's folder ($dir), torn down however the script ends: every
# process whose pid is in `pids` is ended, newest first, then the folder goes
# (SOLVANE_E2E_KEEP_DIR=1 keeps it). A script that defines `before_removal` has
# it run just before. Then private HOME and XDG folders, and a private D-Bus
# session bus, exported as DBUS_SESSION_BUS_ADDRESS.

pids=()

wait_for() { # seconds, test command...
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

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
  if declare -F before_removal >/dev/null; then
    before_removal
  fi
  if [ "${SOLVANE_E2E_KEEP_DIR:-0}" = 1 ]; then
    echo "$session_name: session folder kept: $dir" >&2
  else
    rm -rf "$dir"
  fi
}

wayland_session_begin() {
  session_name=$1
  dir=$(mktemp -d "${TMPDIR:-/tmp}/solvane-${session_name%-session.sh}.XXXXXX")
  trap teardown EXIT
  trap 'exit 130' INT TERM

  mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/runtime"
  chmod 700 "$dir/runtime"
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
    XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime" SOLVANE_E2E_DIR="$dir" \
    XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=$2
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
  wait_for 10 test -s "$dir/bus" || { echo "$session_name: no D-Bus" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/bus")
}

# GNOME's compositor (alone or inside GNOME Shell) started as PID, logging to LOG:
# true once the log names the Wayland and XWayland displays it took (other
# sessions on the machine make X displays too) and they exist, which are then
# exported as WAYLAND_DISPLAY, DISPLAY and XAUTHORITY.
mutter_displays() { # pid log
  kill -0 "$1" 2>/dev/null || return 2
  local wayland display auth
  wayland=$(sed -n "s/.*Using Wayland display name '\([^']*\)'.*/\1/p" "$2" | head -n1)
  display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$2" | head -n1)
  auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
  [ -n "$wayland" ] && [ -S "$XDG_RUNTIME_DIR/$wayland" ] && [ -n "$display" ] && [ -n "$auth" ] ||
    return 1
  export WAYLAND_DISPLAY=$wayland DISPLAY=$display XAUTHORITY=$auth
}
