#!/usr/bin/env bash
# Runs a command inside a private desktop session and tears the session down
# afterwards, whatever way the command ends.
#
#   session.sh [--keep] [--audio] [--no-tray] [--timeout SECONDS] CMD [ARGS...]
#
# The session: Xvfb (1280x800x24, a free display number chosen by the server),
# a private D-Bus session bus, openbox with no key bindings, trayer as the system
# tray, and with --audio a PulseAudio server whose default source "mic" is a
# virtual microphone fed from a FIFO (s16le, 16 kHz, mono). Silence flows into
# the microphone all the time; `tests/e2e/mic-say` splices sound in.
#
# CMD sees DISPLAY, DBUS_SESSION_BUS_ADDRESS, PULSE_SERVER, a private HOME and
# XDG folders, QT_QPA_PLATFORM=xcb, SOLVANE_E2E_DIR (the session's folder),
# SOLVANE_E2E_TOOLS (this folder: mic-say lives here) and, with --audio,
# SOLVANE_MIC (the microphone's folder, for mic-say) and SOLVANE_MIC_FIFO. The exit status is CMD's (124 after --timeout).
#
# --keep     keep the session until CMD exits (always the case; accepted so
#            callers can say so explicitly)
# --no-tray  skip the tray
# SOLVANE_E2E_KEEP_DIR=1 leaves the session's folder (logs) behind.
# SOLVANE_E2E_SCREENS="1280x800x24 1920x1080x24" gives the display one X screen per
# size (the first one is where everything else runs).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
audio=0
tray=1
timeout_s=""
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) shift ;;
    --audio) audio=1; shift ;;
    --no-tray) tray=0; shift ;;
    --timeout) timeout_s=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "session.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: session.sh [--keep] [--audio] [--no-tray] [--timeout SECONDS] CMD [ARGS...]" >&2
  exit 2
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/solvane-e2e.XXXXXX")
pids=()

teardown() {
  local pid
  # Newest first: the feeder before PulseAudio, clients before the X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill -TERM "$pid" 2>/dev/null
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  pids=()
  if [ "${SOLVANE_E2E_KEEP_DIR:-0}" = 1 ]; then
    echo "session.sh: session folder kept: $dir" >&2
  else
    rm -rf "$dir"
  fi
}
trap teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

fail() {
  echo "session.sh: $*" >&2
  for log in "$dir"/*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# Started helpers die with this script even when it is killed outright.
spawn() {
  setpriv --pdeathsig TERM -- "$@" &
  pids+=($!)
}

wait_for() { # wait_for SECONDS WHAT CMD...
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "$what did not come up within ${seconds}s"
    sleep 0.05
  done
}

# Private home and XDG folders, so nothing touches the user's own.
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/state" "$dir/run"
chmod 700 "$dir/run"
export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
  XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state" XDG_RUNTIME_DIR="$dir/run"
export SOLVANE_E2E_DIR="$dir" SOLVANE_E2E_TOOLS="$here" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER DESKTOP_SESSION XDG_CURRENT_DESKTOP XDG_SESSION_TYPE

# The X server picks a free display itself and writes its number when ready.
exec {xfd}>"$dir/display"
screens=()
n=0
for size in ${SOLVANE_E2E_SCREENS:-1280x800x24}; do
  screens+=(-screen "$n" "$size")
  n=$((n + 1))
done
spawn Xvfb -displayfd "$xfd" "${screens[@]}" -nolisten tcp -noreset
exec {xfd}>&-
wait_for 10 Xvfb grep -q '[0-9]' "$dir/display"
export DISPLAY=":$(head -n1 "$dir/display" | tr -d '[:space:]')"

exec {bfd}>"$dir/bus"
spawn dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus-socket" \
  --print-address="$bfd" 2>"$dir/dbus.log"
exec {bfd}>&-
wait_for 10 "the D-Bus session" grep -q unix: "$dir/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/bus")

# No key bindings: openbox's defaults take Control+Alt+arrows for itself.
mkdir -p "$dir/openbox"
cat >"$dir/openbox/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>2</number></desktops>
  <keyboard></keyboard>
  <mouse>
    <context name="Frame"><mousebind button="A-Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
    <context name="Client"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
    <context name="Titlebar"><mousebind button="Left" action="Drag"><action name="Move"/></mousebind></context>
  </mouse>
</openbox_config>
XML
spawn openbox --sm-disable --config-file "$dir/openbox/rc.xml" >"$dir/openbox.log" 2>&1
wait_for 10 openbox sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

if [ "$tray" = 1 ]; then
  spawn trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
    --transparent false >"$dir/trayer.log" 2>&1
  wait_for 10 trayer xdotool search --classname trayer
fi

if [ "$audio" = 1 ]; then
  mic="$dir/mic"
  mkdir -p "$mic/queue" "$dir/pulse"
  # The pipe source makes the FIFO itself.
  cat >"$dir/pulse/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse/native
load-module module-null-sink sink_name=speaker
load-module module-pipe-source source_name=mic file=$mic/fifo format=s16le rate=16000 channels=1
set-default-sink speaker
set-default-source mic
PA
  export PULSE_SERVER="unix:$dir/pulse/native"
  spawn pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit \
    --use-pid-file=false --realtime=false --high-priority=false --disable-shm=false \
    --log-target=stderr -n -F "$dir/pulse/default.pa" >"$dir/pulseaudio.log" 2>&1
  wait_for 15 PulseAudio pactl info
  spawn perl "$here/mic-feed" "$mic" 2>"$dir/mic-feed.log"
  wait_for 5 "the microphone feeder" test -e "$mic/ready"
  export SOLVANE_MIC="$mic" SOLVANE_MIC_FIFO="$mic/fifo"
else
  # No server anywhere: a dead socket, and no autospawned daemon either.
  printf 'autospawn = no\n' >"$dir/client.conf"
  export PULSE_SERVER="unix:$dir/no-pulseaudio" PULSE_CLIENTCONFIG="$dir/client.conf"
fi

# CMD too is told to end should this script be killed outright.
if [ -n "$timeout_s" ]; then
  setpriv --pdeathsig TERM -- timeout --kill-after=5 "$timeout_s" "$@"
else
  setpriv --pdeathsig TERM -- "$@"
fi
