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
cmake_target() {
  local source=$1 build=$2 prefix=$3 destdir=$4
  shift 4
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  DESTDIR=$destdir cmake --install "$build" >&2
}
uchardet_options=(-DCHECK_SSE2=OFF -DTARGET_ARCHITECTURE=wasm32)
# shellcheck source=deps/core_libraries.sh
source "$here/deps/core_libraries.sh"

# emcc's JavaScript steps need the modules of Debian's node packages.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

key=emscripten-$emscripten_version-$(recipe_hash "$here/web-deps.sh" "$here/deps")
icu=$(ensure icu "$(source_version libicu-dev)" "$key" build_icu)
uchardet=$(ensure uchardet "$(source_version libuchardet-dev)" "$key" build_uchardet)
echo "ICU_ROOT=$icu"
echo "UCHARDET_ROOT=$uchardet"
