#!/usr/bin/env bash
# Checks the session that session.sh --audio gives its command.
set -euo pipefail
fail() { echo "selftest: $*" >&2; exit 1; }

xdpyinfo | grep 'dimensions: *1280x800 pixels' >/dev/null || fail "no 1280x800 display on $DISPLAY"
xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id' >/dev/null || fail "no window manager"
xdotool search --classname trayer >/dev/null || fail "no tray"
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetId >/dev/null || fail "no session bus"
case "$HOME" in "$SOLVANE_E2E_DIR"/*) ;; *) fail "HOME is not private: $HOME" ;; esac
[ "$(pactl get-default-source)" = mic ] || fail "the default source is not the microphone"

# Whatever mic-say plays must come out of the default source.
parec --raw --format=s16le --rate=16000 --channels=1 >"$SOLVANE_E2E_DIR/heard.raw" &
rec=$!
"$SOLVANE_E2E_TOOLS/mic-say" --wait --espeak "testing the microphone" >/dev/null
sleep 0.3
kill "$rec"
wait "$rec" 2>/dev/null || true
loudest=$(od -An -v -td2 -w2 "$SOLVANE_E2E_DIR/heard.raw" | tr -d ' -' | sort -n | tail -n1)
[ "${loudest:-0}" -gt 3000 ] || fail "the microphone stayed quiet (peak ${loudest:-none})"
echo "selftest: session complete, microphone peak $loudest"
