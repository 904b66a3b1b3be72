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
#   package, source version, emscripten version and recipe (this script and its files under
#   scripts/web-deps/); default ${XDG_CACHE_HOME:-$HOME/.cache}/nanakamado/web-deps.
#   A kept build is used as it is, so only the first build on a machine pays.
#
# The sources come through apt with a configuration of its own in WORK_FOLDER: deb-src entries
# derived from the machine's own deb entries (one-line and deb822 files alike), its own lists and
# cache, nothing written under /etc. apt checks the Release files' signatures with the keys the
# machine trusts, and each download against the signed indexes; dpkg-source checks the files
# against the .dsc again as it unpacks them. (It also says that it cannot check the .dsc's own
# signature: that needs the uploaders' keys of debian-keyring; the signed indexes vouch for it.)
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

say() { echo "web-deps: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

for tool in emcc emcmake cmake ninja apt-get dpkg-source dpkg-query python3 sha256sum flock; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup.sh"
done

# The source version of the package that provides a library of the native build.
source_version() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null) ||
    fail "$1 is not installed; run scripts/setup.sh"
  [ -n "$version" ] || fail "$1 has no source version"
  echo "$version"
}

emscripten_version=$(emcc -dumpversion)

# The recipe's hash: this script and every file under scripts/web-deps/, so that a change to any
# step that shapes the libraries builds them again.
recipe_hash() {
  { cat "$here/web-deps.sh"; find "$here/web-deps" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat; } |
    sha256sum | cut -c1-12
}

# The private apt configuration: deb-src entries for the machine's deb entries, read once a run.
apt_conf=$work/apt/apt.conf
prepare_apt() {
  [ -f "$work/apt/ready.$$" ] && return
  local apt=$work/apt
  rm -rf "$apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  local list parts
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  python3 "$here/web-deps/deb_src_entries.py" "$list" "$parts" "$apt/sources.list" "$apt/sources.list.d/derived.sources"
  # Read after the machine's configuration (apt-get -c), so that it has the last word: its own
  # files, no update hooks of the machine's, and signatures required.
  cat >"$apt_conf" <<EOF
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::State::lists "$apt/lists";
Dir::Cache "$apt/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Acquire::AllowInsecureRepositories "false";
Acquire::AllowDowngradeToInsecureRepositories "false";
APT::Get::AllowUnauthenticated "false";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
  say "reading the source indexes"
  apt-get -c "$apt_conf" -qq update >&2 || fail "apt-get update failed (network, or the sources' signatures)"
  touch "$work/apt/ready.$$"
}

# Downloads and unpacks PACKAGE=VERSION into FOLDER/source.
fetch_source() {
  local package=$1 version=$2 folder=$3
  prepare_apt
  rm -rf "$folder/download" "$folder/source"
  mkdir -p "$folder/download"
  # apt downloads as its own user where it can: give it the folder, as it has its own cache.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$folder/download"; fi
  say "downloading the source of $package $version"
  (cd "$folder/download" && apt-get -c "$apt_conf" -qq source --download-only "$package=$version" >&2) ||
    fail "cannot download the source of $package $version"
  local dsc
  dsc=$(find "$folder/download" -maxdepth 1 -name "${package}_*.dsc" | head -n 1)
  [ -n "$dsc" ] || fail "no .dsc for $package $version"
  dpkg-source --no-copy -x "$dsc" "$folder/source" >&2 || fail "cannot unpack $dsc"
}

# Configures, builds and installs a CMake project for WebAssembly into DESTDIR+PREFIX.
cmake_wasm() {
  local source=$1 build=$2 prefix=$3 destdir=$4
  shift 4
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  DESTDIR=$destdir cmake --install "$build" >&2
}

# Builds a package into the cache unless it is there: NAME VERSION HASH BUILD-FUNCTION.
ensure() {
  local name=$1 version=$2 hash=$3 build=$4
  local entry=$cache/$name-${version//:/_}-emscripten-$emscripten_version-$hash
  if [ ! -f "$entry/.complete" ]; then
    (
      flock 9
      if [ ! -f "$entry/.complete" ]; then
        say "building $name $version for WebAssembly (once; kept in $entry)"
        local folder=$work/$name stage=$work/$name/stage
        rm -rf "$folder" "$entry"
        mkdir -p "$folder"
        "$build" "$version" "$folder" "$entry" "$stage"
        "check_$name" "$stage$entry"
        mkdir -p "$(dirname "$entry")"
        mv "$stage$entry" "$entry"
        touch "$entry/.complete"
        rm -rf "$folder"
      fi
    ) 9>"$cache/.lock"
  fi
  echo "$entry"
}

build_icu() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  fetch_source icu "$version" "$folder"
  local source=$folder/source/source
  cmake_wasm "$here/web-deps/icu" "$folder/build" "$prefix" "$stage" -DICU_SOURCE="$source"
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

# A staged install is checked before it is kept, so that a wrong build fails here, loudly, instead
# of being used on every later run.
need_files() {
  local root=$1 file
  shift
  for file in "$@"; do
    [ -s "$root/$file" ] || fail "the staged install lacks $file (in $root)"
  done
}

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

recipe=$(recipe_hash)
icu=$(ensure icu "$(source_version libicu-dev)" "$recipe" build_icu)
uchardet=$(ensure uchardet "$(source_version libuchardet-dev)" "$recipe" build_uchardet)
echo "ICU_ROOT=$icu"
echo "UCHARDET_ROOT=$uchardet"
