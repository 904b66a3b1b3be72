#!/usr/bin/env bash
# Builds the Debian package and checks its files and library dependencies.
set -euo pipefail
build=$1 id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/nanakamado_1.8*_*.deb)
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$out/files"
status=0
for file in /usr/bin/nanakamado /usr/bin/nanakamado-cli /usr/share/doc/nanakamado/nanakamado.html \
  "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
  /usr/share/icons/hicolor/scalable/apps/nanakamado.svg /usr/share/icons/hicolor/48x48/apps/nanakamado.png \
  /usr/share/man/man1/nanakamado.1 /usr/share/man/man1/nanakamado-cli.1 \
  /usr/share/nanakamado/presets/COPYING /usr/share/nanakamado/presets/japanese-given.txt; do
  grep -qxF "$file" "$out/files" || { echo "not in the package: $file"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libicu qt6-qpa-plugins libc6; do
  grep -q "$library" <<<"$depends" || { echo "no dependency on $library"; status=1; }
done
exit $status
