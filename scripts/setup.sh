#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the project needs.
# Packages already installed are skipped; works as root or through sudo.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  # the formatting check of scripts/test.sh
  clang-format git
  # core
  libicu-dev libuchardet-dev
  # the browser page's module (scripts/web-build.sh): the compiler, with node; ICU's icupkg
  emscripten icu-devtools
  # window
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  # opening the help page and the home page in the user's browser
  xdg-utils
  # Japanese faces that the Windows faces of a settings file map to (gothic and mincho)
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev python3 time xvfb xauth
  # the window under a real window manager (tests/wm), asked as a task bar asks (xcb); symbol faces
  # that the font chooser leaves out
  openbox x11-utils libxcb1-dev fonts-urw-base35 fonts-lyx
  # the users' locale, ja_JP.UTF-8, which the window's tests under openbox run in too
  locales
  # installing and packaging: validators, the Debian package's library dependencies, man pages
  desktop-file-utils appstream dpkg-dev file man-db
  # the page's tests: Debian's chromium, driven from node by playwright-core (tests/web, from npm)
  chromium nodejs
  # the Windows edition (scripts/windows-build.sh): MinGW-w64, and wine to test it; the window
  # driven by keys and the wheel, its screenshot (xdotool, xwd, netpbm)
  g++-mingw-w64-x86-64-posix wine64 wine xdotool x11-apps netpbm
)
# Debian's nodejs comes without npm; where npm is on the machine already (with its own node), it stays.
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The locale is generated from the locales package's data where the system lacks it.
has_locale() { locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; }

if [ ${#missing[@]} -eq 0 ] && has_locale; then
  echo "setup: every package is installed."
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]} (and to generate the locale ja_JP.UTF-8)" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
if ! has_locale; then
  echo "setup: generating the locale ja_JP.UTF-8"
  "${sudo[@]}" localedef -i ja_JP -c -f UTF-8 -A /usr/share/locale/locale.alias ja_JP.UTF-8
fi
