# shellcheck shell=bash
# Sourced by the benchmark scripts. apt_missing COMMAND=PACKAGE...: installs with apt-get (as root
# or through sudo) the Debian package of each command that is not on the PATH.
# apt_missing_python MODULE=PACKAGE...: the same for modules that Debian's python3
# (/usr/bin/python3) cannot import.
apt_missing() {
  local missing=() pair
  for pair in "$@"; do
    command -v "${pair%%=*}" >/dev/null || missing+=("${pair#*=}")
  done
  apt_install "${missing[@]}"
}

apt_missing_python() {
  local missing=() pair
  for pair in "$@"; do
    /usr/bin/python3 -c "import ${pair%%=*}" 2>/dev/null || missing+=("${pair#*=}")
  done
  apt_install "${missing[@]}"
}

apt_install() {
  [ $# -gt 0 ] || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null
}
