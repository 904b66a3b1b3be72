#!/usr/bin/env bash
# ICU and uchardet for WebAssembly, built from Debian's source packages of the very versions the
# machine's libicu-dev and libuchardet-dev come from (those nanakamado-cli links), so that the
# browser's module and the native tool run the same code on the same data.
#
# Usage: scripts/web-deps.sh WORK_FOLDER
#   Prints two lines, ICU_ROOT=FOLDER and UCHARDET_ROOT=FOLDER, each holding include/ and lib/
#   (ICU's also share/icu/: its whole data archive and licence; uchardet's share/doc/uchardet/).
#   WORK_FOLDER holds the private apt configuration, the downloaded sources and the build trees.
#
# NANAKAMADO_WEB_DEPS  where built libraries are kept between builds, one folder for each
#   package, source version, emscripten version and recipe (this script and the files under
#   scripts/deps/); default ${XDG_CACHE_HOME:-$HOME/.cache}/nanakamado/web-deps.
#   A kept build is used as it is, so only the first build on a machine pays.
#
# The sources come through Debian's own apt with a configuration of its own in WORK_FOLDER
# (scripts/deps/debian_sources.sh says how they are fetched and checked).
set -euo pipefail
shopt -s inherit_errexit  # a step that fails inside $(...) stops the run too

if [ $# -ne 1 ]; then
  echo "usage: scripts/web-deps.sh WORK_FOLDER" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
cache=${NANAKAMADO_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/nanakamado/web-deps}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

deps_name=web-deps
# shellcheck source=deps/debian_sources.sh
source "$here/deps/debian_sources.sh"
need_tools emcc emcmake cmake ninja apt-get dpkg-source dpkg-query python3 sha256sum flock

emscripten_version=$(emcc -dumpversion)

# Configures, builds and installs a CMake project for WebAssembly into DESTDIR+PREFIX.
cmake_wasm() {
  local source=$1 build=$2 prefix=$3 destdir=$4
  shift 4
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  DESTDIR=$destdir cmake --install "$build" >&2
}

build_icu() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  fetch_source icu "$version" "$folder"
  local source=$folder/source/source
  cmake_wasm "$here/deps/icu" "$folder/build" "$prefix" "$stage" -DICU_SOURCE="$source"
  # The whole data archive, as the native library has it built in; the module's build cuts it.
  local archive
  archive=$(find "$source/data/in" -maxdepth 1 -name 'icudt*l.dat' | head -n 1)
  [ -n "$archive" ] || fail "ICU's source has no data archive in data/in"
  mkdir -p "$stage$prefix/share/icu"
  cp "$archive" "$folder/source/LICENSE" "$stage$prefix/share/icu/"
}

build_uchardet() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  fetch_source uchardet "$version" "$folder"
  cmake_wasm "$folder/source" "$folder/build" "$prefix" "$stage" -DBUILD_SHARED_LIBS=OFF -DBUILD_BINARY=OFF \
    -DCHECK_SSE2=OFF -DTARGET_ARCHITECTURE=wasm32
  mkdir -p "$stage$prefix/share/doc/uchardet"
  cp "$folder/source/COPYING" "$stage$prefix/share/doc/uchardet/"
}

# The staged installs, checked before they are kept.
check_icu() {
  local root=$1
  need_files "$root" lib/libicuuc.a lib/libicui18n.a lib/libicudata.a include/unicode/uconfig.h \
    include/unicode/ucol.h share/icu/LICENSE
  compgen -G "$root/share/icu/icudt*l.dat" >/dev/null || fail "the staged install lacks ICU's data archive"
  # The switches lead uconfig.h, before ICU's own defaults can set them otherwise.
  head -n 2 "$root/include/unicode/uconfig.h" | grep -qx '#define UCONFIG_NO_FORMATTING 1' ||
    fail "the staged uconfig.h does not start with the build's switches"
}

check_uchardet() {
  local root=$1
  need_files "$root" lib/libuchardet.a include/uchardet/uchardet.h lib/pkgconfig/uchardet.pc \
    share/doc/uchardet/COPYING
}

# emcc's JavaScript steps need the modules of Debian's node packages.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

key=emscripten-$emscripten_version-$(recipe_hash "$here/web-deps.sh" "$here/deps")
icu=$(ensure icu "$(source_version libicu-dev)" "$key" build_icu)
uchardet=$(ensure uchardet "$(source_version libuchardet-dev)" "$key" build_uchardet)
echo "ICU_ROOT=$icu"
echo "UCHARDET_ROOT=$uchardet"
