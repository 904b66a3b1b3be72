#!/usr/bin/env bash
# Installs the build into a staging folder and checks the tree and its desktop metadata.
set -euo pipefail
build=$1 id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
expected=(
  bin/nanakamado
  bin/nanakamado-cli
  share/doc/nanakamado/nanakamado.html
  share/doc/nanakamado/screenshot.png
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/nanakamado.svg
  share/man/man1/nanakamado.1
  share/man/man1/nanakamado-cli.1
  share/nanakamado/presets/COPYING
  share/nanakamado/presets/README
  share/nanakamado/presets/index.tsv
  share/nanakamado/presets/japanese-given.txt
  share/nanakamado/presets/foreign-places.txt
)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/nanakamado.png"); done
status=0
for file in "${expected[@]}"; do
  if [ ! -s "$root/$file" ]; then echo "missing: $file"; status=1; fi
done
for exe in nanakamado nanakamado-cli; do
  [ -x "$root/bin/$exe" ] || { echo "not executable: bin/$exe"; status=1; }
done
# The help page's picture is the one it names.
grep -q 'src="screenshot.png"' "$root/share/doc/nanakamado/nanakamado.html" || { echo "help page without screenshot"; status=1; }
# The installed command-line tool runs from its new place.
"$root/bin/nanakamado-cli" --version | grep -q '1\.8' || { echo "installed nanakamado-cli --version"; status=1; }
# ... and finds its presets in the installed data folder.
"$root/bin/nanakamado-cli" presets | grep -q '^japanese-given ' || { echo "installed nanakamado-cli presets"; status=1; }
"$root/bin/nanakamado-cli" generate --preset foreign-given --names 3 --seed 1 >/dev/null \
  || { echo "installed nanakamado-cli --preset"; status=1; }

desktop-file-validate "$root/share/applications/$id.desktop" || status=1
grep -q '^Name\[ja\]=ナナカマド$' "$root/share/applications/$id.desktop" || { echo "no Japanese name"; status=1; }
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" || status=1
grep -q '<release version="1.8"' "$root/share/metainfo/$id.metainfo.xml" || { echo "no release 1.8"; status=1; }
for page in nanakamado nanakamado-cli; do
  man -l "$root/share/man/man1/$page.1" >/dev/null 2>"$stage/man.err" && [ ! -s "$stage/man.err" ] \
    || { echo "man page $page:"; cat "$stage/man.err"; status=1; }
done
exit $status
