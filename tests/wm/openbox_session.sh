#!/usr/bin/env bash
# Runs a command on a display of its own with the openbox window manager, as people run the
# window: a fresh Xvfb, openbox on it, and folders of its own for X, openbox and Qt; all of it
# stopped and removed when the command ends. Listing a test program's tests needs no display.
set -euo pipefail
for argument in "$@"; do
  case "$argument" in --gtest_list_tests) exec "$@" ;; esac
done

session=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$session"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the descriptor named.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$session/display" 2>"$session/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$session/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$session/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$session/display" ] || { echo "openbox_session: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$session/display")"

export HOME="$session/home" XDG_CONFIG_HOME="$session/config" XDG_CACHE_HOME="$session/cache"
export XDG_DATA_HOME="$session/data" XDG_RUNTIME_DIR="$session/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

openbox --sm-disable >"$session/openbox.log" 2>&1 &
wm=$!
# The window manager is ready once it names its check window on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { cat "$session/openbox.log" >&2; exit 1; }
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || {
  echo "openbox_session: openbox did not start" >&2
  exit 1
}

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
