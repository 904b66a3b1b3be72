# shellcheck shell=bash
# Sourced by the benchmark scripts. apt_missing COMMAND=PACKAGE...: installs with apt-get (as root
# or through sudo) the Debian package of each command that is not on the PATH.
apt_missing() {
  local missing=() pair
  for pair in "$@"; do
    command -v "${pair%%=*}" >/dev/null || missing+=("${pair#*=}")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}
