# Sourced by the scripts that build third-party libraries from Debian's source packages
# (scripts/web-deps.sh, scripts/windows-deps.sh): the source versions the machine's packages come
# from, the private apt configuration that fetches their sources, and the cache that keeps each
# build once it has been checked.
#
# The caller sets, before it sources this file:
#   deps_name  the name its messages start with
#   work       its work folder: the apt configuration, the downloaded sources, the build trees
#   cache      the folder where built libraries are kept between builds
# and defines check_NAME for every NAME it builds with ensure.
#
# The sources come through apt with a configuration of its own in $work: deb-src entries derived
# from the machine's own deb entries (one-line and deb822 files alike), its own lists and cache,
# nothing written under /etc. apt checks the Release files' signatures with the keys the machine
# trusts, and each download against the signed indexes; dpkg-source checks the files against the
# .dsc again as it unpacks them. (It also says that it cannot check the .dsc's own signature: that
# needs the uploaders' keys of debian-keyring; the signed indexes vouch for it.)

deps_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

say() { echo "$deps_name: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup.sh"
  done
}

# The source version of an installed package (the version its source package has).
source_version() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null) ||
    fail "$1 is not installed; run scripts/setup.sh"
  [ -n "$version" ] || fail "$1 has no source version"
  echo "$version"
}

# The hash of a recipe: the files named and every file under the folders named, in one order, so
# that a change to any step that shapes the libraries builds them again.
recipe_hash() {
  find "$@" -type f -print0 | LC_ALL=C sort -z | xargs -0 cat | sha256sum | cut -c1-12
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
  python3 "$deps_here/deb_src_entries.py" "$list" "$parts" "$apt/sources.list" "$apt/sources.list.d/derived.sources"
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

# Builds a library into the cache unless it is there: NAME VERSION KEY BUILD-FUNCTION. The entry
# is $cache/NAME-VERSION-KEY (KEY: the toolchain and the recipe's hash); BUILD-FUNCTION gets the
# version, a work folder, the entry's path (the prefix) and a staging folder (DESTDIR), and the
# staged install is checked by check_NAME before it is kept, so that a wrong build fails here,
# loudly, instead of being used on every later run. Prints the entry's path.
ensure() {
  local name=$1 version=$2 key=$3 build=$4
  local entry=$cache/$name-${version//:/_}-$key
  if [ ! -f "$entry/.complete" ]; then
    (
      flock 9
      if [ ! -f "$entry/.complete" ]; then
        say "building $name $version (once; kept in $entry)"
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

# Fails unless every file named exists under ROOT and is not empty.
need_files() {
  local root=$1 file
  shift
  for file in "$@"; do
    [ -s "$root/$file" ] || fail "the staged install lacks $file (in $root)"
  done
}
