# Sourced by scripts/web-deps.sh and scripts/windows-deps.sh, after deps/debian_sources.sh: the
# recipes of the core's libraries, ICU (its code cut by deps/icu/CMakeLists.txt) and uchardet,
# from Debian's sources, and the checks of their staged installs.
#
# The caller defines:
#   cmake_target SOURCE BUILD PREFIX DESTDIR [ARGUMENTS...]  configures, builds and installs a
#     CMake project for its platform into DESTDIR+PREFIX
#   uchardet_options  an array of uchardet's switches of its own
# and may define check_library FILE, which fails unless a built library is for its platform.

build_icu() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  fetch_source icu "$version" "$folder"
  local source=$folder/source/source
  cmake_target "$deps_here/icu" "$folder/build" "$prefix" "$stage" -DICU_SOURCE="$source"
  # The whole data archive, as the native library has it built in; the program's or the
  # module's build cuts it.
  local archive
  archive=$(find "$source/data/in" -maxdepth 1 -name 'icudt*l.dat' | head -n 1)
  [ -n "$archive" ] || fail "ICU's source has no data archive in data/in"
  mkdir -p "$stage$prefix/share/icu"
  cp "$archive" "$folder/source/LICENSE" "$stage$prefix/share/icu/"
}

build_uchardet() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  fetch_source uchardet "$version" "$folder"
  cmake_target "$folder/source" "$folder/build" "$prefix" "$stage" -DBUILD_SHARED_LIBS=OFF -DBUILD_BINARY=OFF \
    "${uchardet_options[@]}"
  mkdir -p "$stage$prefix/share/doc/uchardet"
  cp "$folder/source/COPYING" "$stage$prefix/share/doc/uchardet/"
}

check_icu() {
  local root=$1
  need_files "$root" lib/libicuuc.a lib/libicui18n.a lib/libicudata.a include/unicode/uconfig.h \
    include/unicode/ucol.h share/icu/LICENSE
  compgen -G "$root/share/icu/icudt*l.dat" >/dev/null || fail "the staged install lacks ICU's data archive"
  # The switches lead uconfig.h, before ICU's own defaults can set them otherwise.
  head -n 2 "$root/include/unicode/uconfig.h" | grep -qx '#define UCONFIG_NO_FORMATTING 1' ||
    fail "the staged uconfig.h does not start with the build's switches"
  if declare -F check_library >/dev/null; then check_library "$root/lib/libicuuc.a"; fi
}

check_uchardet() {
  local root=$1
  need_files "$root" lib/libuchardet.a include/uchardet/uchardet.h lib/pkgconfig/uchardet.pc \
    share/doc/uchardet/COPYING
  if declare -F check_library >/dev/null; then check_library "$root/lib/libuchardet.a"; fi
}
