#!/usr/bin/env bash
# The Windows edition's tests under Debian's wine64, in a wine prefix made for this run and
# removed after it (WINEDEBUG quiet): the core's and the CLI's tests (CTest, wine as the
# emulator), the parity test (the Windows tool's bytes against the Linux tool's), and the smoke
# test of the window on a display of its own under openbox (tests/wm/openbox_session.sh), whose
# screenshot is build/windows/smoke.png.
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

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEARCH=win64
# No prompt to install wine's .NET and HTML engines: the program needs neither.
export WINEDLLOVERRIDES="mscoree=;mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1

ctest --test-dir "$build" --output-on-failure -j "$jobs" -L core
sh tests/windows/parity_test.sh "$linux_cli" "$build/tests/nanakamado-cli-emulated" examples
program=$(find "$build/zip" -mindepth 1 -maxdepth 1 -type d | head -n 1)
# wine's own windows (its desktop, the file dialog) are drawn for the display the prefix first
# meets: the prefix's server is started again inside the session.
wineserver -k 2>/dev/null || true
tests/wm/openbox_session.sh sh tests/windows/smoke_test.sh "$program" "$PWD/examples/sample-sjis.txt" "$linux_cli" \
  "$PWD/$build/smoke.png"
