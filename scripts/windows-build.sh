#!/usr/bin/env bash
# Builds the Windows edition (64-bit) with Debian's MinGW-w64 into build/windows/, and from it the
# portable zip build/windows/nanakamado-VERSION-windows-x86_64.zip: one folder holding
# nanakamado.exe (the window), nanakamado-cli.exe, the help page beside them (nanakamado.html and
# its picture), the preset word lists (presets/) and the third-party licences (licenses/).
#
# Usage: scripts/windows-build.sh [--tests]
#   --tests  builds the tests too (scripts/windows-test.sh runs them under wine)
#
# ICU, uchardet and Qt for Windows come from scripts/windows-deps.sh, built from Debian's source
# packages once per machine and version (see there for NANAKAMADO_WINDOWS_DEPS, the folder they
# are kept in).
set -euo pipefail
shopt -s inherit_errexit  # a step that fails inside $(...) stops the run too
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

tests=OFF
case "${1:-}" in
  --tests) tests=ON ;;
  "") ;;
  *)
    echo "usage: scripts/windows-build.sh [--tests]" >&2
    exit 2
    ;;
esac

for tool in cmake ninja icupkg x86_64-w64-mingw32-strip; do
  command -v "$tool" >/dev/null || {
    echo "windows-build: $tool is missing; run scripts/setup.sh" >&2
    exit 1
  }
done

deps=$(scripts/windows-deps.sh build/windows-deps)
root() { sed -n "s/^$1_ROOT=//p" <<<"$deps"; }
icu=$(root ICU)
uchardet=$(root UCHARDET)
qt=$(root QT)
icu_archive=$(find "$icu/share/icu" -maxdepth 1 -name 'icudt*l.dat' | head -n 1)

# The libraries are found in these folders and the compiler's own, never the machine's: uchardet
# through its pkg-config file as in the native build, its include folder's parent where the
# native compiler has /usr/include (the core includes <uchardet/uchardet.h>); Qt's tools are the
# machine's (QT_HOST_PATH). The tests run under wine, which also lists them, when they run: in the
# prefix that scripts/windows-test.sh makes, never one of the building user's.
build=build/windows
PKG_CONFIG_LIBDIR=$uchardet/lib/pkgconfig PKG_CONFIG_PATH='' cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$icu;$uchardet;$qt;$(root GTEST);$(root JSON)" \
  -DCMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES="$uchardet/include" -DNANAKAMADO_ICU_DATA_ARCHIVE="$icu_archive" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  -DNANAKAMADO_TESTS="$tests" -DNANAKAMADO_BENCH=OFF >/dev/null
if [ "$tests" = ON ]; then
  cmake --build "$build" -j "$jobs"
else
  cmake --build "$build" -j "$jobs" --target nanakamado nanakamado-cli nanakamado_beside nanakamado_presets_beside
fi

# The zip: put together in a folder of its own, then packed.
version=$(sed -n 's/^project(nanakamado VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=nanakamado-$version-windows-x86_64
stage=$build/zip/$name
rm -rf "$build/zip"
mkdir -p "$stage/presets" "$stage/licenses"
x86_64-w64-mingw32-strip -o "$stage/nanakamado.exe" "$build/src/nanakamado.exe"
x86_64-w64-mingw32-strip -o "$stage/nanakamado-cli.exe" "$build/src/nanakamado-cli.exe"
cp "$build/src/nanakamado.html" "$build/src/screenshot.png" "$stage/"
cp data/presets/* "$stage/presets/"
cp "$icu/share/icu/LICENSE" "$stage/licenses/ICU.txt"
cp "$uchardet/share/doc/uchardet/COPYING" "$stage/licenses/uchardet.txt"
cp "$qt/share/doc/qt6-base/copyright" "$stage/licenses/Qt.txt"
cp "$qt/share/doc/qt6-base/LICENSES/LGPL-3.0-only.txt" "$qt/share/doc/qt6-base/LICENSES/GPL-3.0-only.txt" \
  "$stage/licenses/"
rm -f "$build/$name.zip"
(cd "$build/zip" && cmake -E tar cf "../$name.zip" --format=zip "$name")
echo "windows-build: $build/$name.zip"
