#!/usr/bin/env bash
# The Windows edition's tests under Debian's wine64, in a wine prefix made for this run and
# removed after it (WINEDEBUG quiet), with a home folder of its own too, since wine links the
# prefix's Desktop and Documents to the home folder: the core's and the CLI's tests (CTest, wine
# as the emulator), the parity test (the Windows tool's bytes against the Linux tool's), then on
# a display of their own under openbox (tests/wm/openbox_session.sh) the window's test programs
# and the smoke test of the window, whose screenshot is build/windows/smoke.png.
# Usage: scripts/windows-test.sh LINUX_CLI   (after scripts/windows-build.sh --tests)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
  echo "usage: scripts/windows-test.sh LINUX_CLI" >&2
  exit 2
fi
linux_cli=$(realpath "$1")
jobs=$(nproc 2>/dev/null || echo 2)
build=build/windows

run=$(mktemp -d)
export WINEPREFIX=$run/prefix HOME=$run/home WINEDEBUG=-all WINEARCH=win64
# No prompt to install wine's .NET and HTML engines: the program needs neither.
export WINEDLLOVERRIDES="mscoree=;mshtml="
mkdir -p "$HOME"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1

ctest --test-dir "$build" --output-on-failure -j "$jobs" -L core
sh tests/windows/parity_test.sh "$linux_cli" "$build/tests/nanakamado-cli-emulated" examples
# wine's own windows (its desktop, the file dialog) are drawn for the display the prefix's server
# first meets: the server is started again inside each session. The window's tests one after the
# other, as they ask for the focus.
wineserver -k 2>/dev/null || true
tests/wm/openbox_session.sh ctest --test-dir "$build" --output-on-failure -j 1 -L gui
wineserver -k 2>/dev/null || true
program=$(find "$build/zip" -mindepth 1 -maxdepth 1 -type d | head -n 1)
tests/wm/openbox_session.sh sh tests/windows/smoke_test.sh "$program" "$PWD/examples/sample-sjis.txt" "$linux_cli" \
  "$PWD/$build/smoke.png"
