#!/usr/bin/env bash
# Real Japanese text that nobody on the project wrote, for the benchmarks: the manual pages of
# Debian's manpages-ja package, each page once (the package's links to other pages left out), in
# the bytewise order of their paths, concatenated as UTF-8 into DIR/manja.utf8 and converted into
# Windows Shift-JIS in DIR/manja.sjis. DIR/manja.txt names the package version and gives each
# file's size, lines and SHA-256, so that figures can say which corpus they were taken on.
#
#   bench/manpages-corpus.sh [DIR]        (default /tmp/corpus); prints DIR
#
# Only the pages of manpages-ja are read, whatever other packages put under /usr/share/man/ja,
# so the same package version gives the same bytes on every machine. The package is installed
# with apt-get when missing (as root or through sudo). A corpus that DIR already holds for the
# installed version is kept; the files are written under temporary names and renamed when
# complete, so an interrupted run leaves no half corpus.
set -euo pipefail

dir=${1:-/tmp/corpus}
package=manpages-ja

version() { dpkg-query -W -f '${Status} ${Version}\n' "$package" 2>/dev/null | sed -n 's/^install ok installed //p'; }

if [ -z "$(version)" ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get install -y -qq "$package" >/dev/null; then
    "${sudo[@]}" apt-get update -qq >/dev/null
    "${sudo[@]}" apt-get install -y -qq "$package" >/dev/null
  fi
fi
installed=$(version)
if [ -z "$installed" ]; then
  echo "manpages-corpus: $package is not installed" >&2
  exit 1
fi

mkdir -p -- "$dir"
if [ -s "$dir/manja.utf8" ] && [ -s "$dir/manja.sjis" ] && [ -f "$dir/manja.txt" ] &&
  head -n 1 -- "$dir/manja.txt" | grep -qxF "$package $installed"; then
  printf '%s\n' "$dir"
  exit 0
fi

work=$(mktemp -d "$dir/.manja.XXXXXX")
trap 'rm -rf -- "$work"' EXIT

# The package's own pages: regular files only (a link is another page's second name).
pages=()
while IFS= read -r path; do
  [ -f "$path" ] && [ ! -L "$path" ] && pages+=("$path")
done < <(dpkg-query -L "$package" | grep -E '^/usr/share/man/ja/.+\.gz$' | LC_ALL=C sort)
if [ ${#pages[@]} -eq 0 ]; then
  echo "manpages-corpus: $package has no pages under /usr/share/man/ja" >&2
  exit 1
fi
for page in "${pages[@]}"; do gzip -dc -- "$page"; done >"$work/manja.utf8"
if ! iconv -f UTF-8 -t UTF-8 "$work/manja.utf8" >/dev/null 2>&1; then
  echo "manpages-corpus: the pages of $package $installed are not all UTF-8" >&2
  exit 1
fi
# A character without a Shift-JIS form is left out (iconv -c, which then exits with 1); the
# count of characters lost goes into manja.txt.
status=0
iconv -c -f UTF-8 -t CP932 "$work/manja.utf8" >"$work/manja.sjis" 2>/dev/null || status=$?
if [ "$status" -gt 1 ]; then
  echo "manpages-corpus: iconv could not convert to CP932 (exit $status)" >&2
  exit 1
fi
lost=$(($(iconv -f UTF-8 -t UTF-16LE "$work/manja.utf8" | wc -c) / 2 - \
  $(iconv -f CP932 -t UTF-16LE "$work/manja.sjis" | wc -c) / 2))

describe() {
  printf '%s %d bytes, %d lines, sha256 %s\n' "$1" "$(stat -c %s "$work/$1")" "$(wc -l <"$work/$1")" \
    "$(sha256sum "$work/$1" | cut -d ' ' -f 1)"
}
{
  echo "$package $installed"
  echo "${#pages[@]} pages"
  describe manja.utf8
  describe manja.sjis
  echo "$lost UTF-16 units without a Shift-JIS form left out of manja.sjis"
} >"$work/manja.txt"

# The description goes first and comes back last: a corpus is whole only when it names the version.
rm -f -- "$dir/manja.txt"
mv -f -- "$work/manja.utf8" "$dir/manja.utf8"
mv -f -- "$work/manja.sjis" "$dir/manja.sjis"
mv -f -- "$work/manja.txt" "$dir/manja.txt"
printf '%s\n' "$dir"
