#!/usr/bin/env bash
# The libraries of the Windows edition, built static for 64-bit Windows with Debian's MinGW-w64
# (posix threads): ICU, uchardet and Qt 6 (Widgets, Network and Test only) from Debian's source
# packages of the very versions the machine's libicu-dev, libuchardet-dev and qt6-base-dev come
# from, so that the Windows build runs the Linux build's code; GoogleTest and nlohmann-json for
# the tests, from the machine's googletest and nlohmann-json3-dev.
#
# Usage: scripts/windows-deps.sh WORK_FOLDER
#   Prints one line NAME_ROOT=FOLDER for each of ICU, UCHARDET, QT, GTEST and JSON, each a prefix
#   with include/ and lib/ (ICU's also share/icu/: its whole data archive and licence; Qt's and
#   uchardet's their licences under share/doc/). WORK_FOLDER holds the private apt configuration,
#   the downloaded sources and the build trees.
#
# NANAKAMADO_WINDOWS_DEPS  where built libraries are kept between builds, one folder for each
#   package, source version, compiler and MinGW-w64 version and recipe (this script,
#   cmake/mingw-w64-x86_64.cmake and the files under scripts/deps/); default
#   ${XDG_CACHE_HOME:-$HOME/.cache}/nanakamado/windows-deps. A kept build is used as it is, so only
#   the first build on a machine pays (Qt: about 25 minutes of one core).
#
# The sources come through Debian's own apt with a configuration of its own in WORK_FOLDER
# (scripts/deps/debian_sources.sh says how they are fetched and checked).
set -euo pipefail
shopt -s inherit_errexit  # a step that fails inside $(...) stops the run too

if [ $# -ne 1 ]; then
  echo "usage: scripts/windows-deps.sh WORK_FOLDER" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$here/../cmake" && pwd)/mingw-w64-x86_64.cmake
work=$(mkdir -p "$1" && cd "$1" && pwd)
cache=${NANAKAMADO_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/nanakamado/windows-deps}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

deps_name=windows-deps
# shellcheck source=deps/debian_sources.sh
source "$here/deps/debian_sources.sh"
need_tools x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-windres cmake ninja \
  apt-get dpkg-source dpkg-query python3 sha256sum flock

# Configures, builds and installs a CMake project for Windows into DESTDIR+PREFIX.
cmake_target() {
  local source=$1 build=$2 prefix=$3 destdir=$4
  shift 4
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  DESTDIR=$destdir cmake --install "$build" >&2
}
uchardet_options=()
# shellcheck source=deps/core_libraries.sh
source "$here/deps/core_libraries.sh"

# Qt's static libraries for the window: Core, Gui, Widgets, Network (the single instance's local
# socket) and Test, with the Windows platform and style plugins. Left out: what the program never
# uses (OpenGL, SQL, D-Bus, Vulkan, printing, XML, TLS, image formats but PNG and ICO, Direct2D
# and the DirectWrite font database Qt builds only with it, ICU:
# Windows' own collation serves Qt, the core has its own ICU), and the tablet events, whose
# wintab header Debian's source lacks. Qt's tools (moc, rcc, uic) are the machine's, from
# qt6-base-dev-tools of the same version.
build_qt() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  fetch_source qt6-base "$version" "$folder"
  cmake_target "$folder/source" "$folder/build" "$prefix" "$stage" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_openssl=OFF -DFEATURE_ssl=OFF -DFEATURE_schannel=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_freetype=OFF -DFEATURE_androiddeployqt=OFF -DFEATURE_tuiotouch=OFF -DFEATURE_sql_sqlite=OFF \
    -DFEATURE_networkinformation=OFF
  mkdir -p "$stage$prefix/share/doc/qt6-base"
  cp "$folder/source/debian/copyright" "$stage$prefix/share/doc/qt6-base/"
  cp -r "$folder/source/LICENSES" "$stage$prefix/share/doc/qt6-base/"
}

# The tests' libraries: GoogleTest from the source that Debian's googletest installs, and
# nlohmann-json's headers and CMake files as nlohmann-json3-dev installs them (only headers: the
# same files serve every compiler).
build_googletest() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  cmake_target /usr/src/googletest "$folder/build" "$prefix" "$stage"
}

build_nlohmann_json() {
  local version=$1 folder=$2 prefix=$3 stage=$4
  mkdir -p "$stage$prefix/include" "$stage$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$stage$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$stage$prefix/share/cmake/"
}

# The staged installs, checked before they are kept.
check_qt() {
  local root=$1
  need_files "$root" lib/libQt6Core.a lib/libQt6Gui.a lib/libQt6Widgets.a lib/libQt6Network.a lib/libQt6Test.a \
    lib/cmake/Qt6/Qt6Config.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake \
    plugins/platforms/libqwindows.a plugins/styles/libqwindowsvistastyle.a share/doc/qt6-base/copyright
  check_library "$root/lib/libQt6Widgets.a"
}

check_googletest() {
  local root=$1
  need_files "$root" lib/libgtest.a lib/libgtest_main.a lib/libgmock.a lib/cmake/GTest/GTestConfig.cmake
  check_library "$root/lib/libgtest.a"
}

check_nlohmann_json() {
  need_files "$1" include/nlohmann/json.hpp share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake
}

# A library built for 64-bit Windows, not for the machine (a toolchain file that was not read):
# every object in PE's x86-64 format, the plain one or the big-object one that Qt's large
# sources are assembled in (-Wa,-mbig-obj).
check_library() {
  local formats
  formats=$(x86_64-w64-mingw32-objdump -a "$1" | sed -n 's/.*file format //p' | sort -u)
  [ -n "$formats" ] && ! grep -qvx -e pe-x86-64 -e pe-bigobj-x86-64 <<<"$formats" ||
    fail "$1 holds no objects for 64-bit Windows only: ${formats:-none}"
}

# The key: the compiler, the MinGW-w64 headers and libraries, and the recipe.
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
mingw=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)
key=mingw-gcc-$compiler-w64-${mingw//:/_}-$(recipe_hash "$here/windows-deps.sh" "$here/deps" "$toolchain")
qt_version=$(source_version qt6-base-dev)
[ "$(source_version qt6-base-dev-tools)" = "$qt_version" ] ||
  fail "qt6-base-dev-tools and qt6-base-dev differ in version; Qt's tools must match its source"

icu=$(ensure icu "$(source_version libicu-dev)" "$key" build_icu)
uchardet=$(ensure uchardet "$(source_version libuchardet-dev)" "$key" build_uchardet)
qt=$(ensure qt "$qt_version" "$key" build_qt)
gtest=$(ensure googletest "$(dpkg-query -W -f='${Version}' googletest)" "$key" build_googletest)
json=$(ensure nlohmann_json "$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)" "$key" build_nlohmann_json)
echo "ICU_ROOT=$icu"
echo "UCHARDET_ROOT=$uchardet"
echo "QT_ROOT=$qt"
echo "GTEST_ROOT=$gtest"
echo "JSON_ROOT=$json"
