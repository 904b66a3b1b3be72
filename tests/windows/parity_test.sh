#!/bin/sh
# The Windows tool under wine gives the Linux tool's bytes: the same standard output and exit
# status for each sample text (UTF-8, Shift-JIS, and EUC-JP and UTF-16 made from it) and each set
# of options below (extract, analyse, generate and score), files named on the command line and
# standard input alike; also for a file whose name is Japanese, a pattern in katakana, a preset,
# and UTF-16 on standard input with a 0x1A byte (〚, U+301A), which a text-mode input would end at.
# Usage: parity_test.sh LINUX_CLI WINDOWS_CLI EXAMPLES_FOLDER   (WINDOWS_CLI: a script that runs it)
set -u
linux=$(realpath "$1")
windows=$(realpath "$2")
examples=$3
. "$(dirname "$0")/../cli/script_support.sh"

cp "$examples/sample-utf8.txt" "$examples/sample-sjis.txt" "$scratch/"
iconv -f UTF-8 -t EUC-JP "$examples/sample-utf8.txt" >"$scratch/sample-eucjp.txt"
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$examples/sample-utf8.txt"; } >"$scratch/sample-utf16.txt"
cp "$examples/sample-sjis.txt" "$scratch/ナナカマドの旅.txt"
printf '〚アルファ〛ベータ、ガンマ、〚デルタ〛\n' | iconv -f UTF-8 -t UTF-16LE >"$scratch/bracket-utf16.txt"

# One set of options a line.
options='extract
extract --encoding cp932
analyse --order 3
analyse
generate --seed 7 --count 1000
generate --seed 7 --count 300 --sort --encoding cp932
generate --seed 3 --names 40 --order 3
generate --seed 5 --names 30 --smoothing kn --order 2 --romaji --score
generate --seed 11 --names 20 --auto --format json
generate --seed 2 --names 10 --order 2 --min 3 --max 6 --format tsv --romaji
score --learn sample-utf8.txt --auto --format tsv'

# same NAME STDIN ARGS...: both tools' output and status are the same.
same() {
  name=$1
  input=$2
  shift 2
  "$linux" "$@" <"$input" >"$scratch/linux.out" 2>"$scratch/linux.err"
  linux_status=$?
  "$windows" "$@" <"$input" >"$scratch/windows.out" 2>"$scratch/windows.err"
  windows_status=$?
  [ "$linux_status" = "$windows_status" ] ||
    fail "$name: status $linux_status on Linux, $windows_status on Windows: $(head -c 300 "$scratch/windows.err")"
  cmp -s "$scratch/linux.out" "$scratch/windows.out" ||
    fail "$name: outputs differ: $(cmp "$scratch/linux.out" "$scratch/windows.out" 2>&1 | head -n 1)"
  [ -s "$scratch/linux.out" ] || fail "$name: no output to compare"
  runs=$((runs + 1))
}

runs=0
cd "$scratch" || exit 1
printf '%s\n' "$options" | while IFS= read -r set; do
  for sample in sample-utf8.txt sample-sjis.txt sample-eucjp.txt sample-utf16.txt; do
    # shellcheck disable=SC2086 # the options are words
    same "$set $sample" /dev/null $set "$sample"
  done
  # shellcheck disable=SC2086
  same "$set < sample-sjis.txt" sample-sjis.txt $set
  [ "$failed" = 0 ] || exit 1
done || failed=1
same "a Japanese file name" /dev/null extract ナナカマドの旅.txt
same "a katakana pattern" /dev/null generate --seed 4 --names 5 --match 'ア' sample-utf8.txt
same "UTF-16 with a 0x1A byte on standard input" bracket-utf16.txt extract --from utf-16
same "a preset" /dev/null generate --preset foreign-given --names 8 --order 2 --seed 7 --romaji
[ "$failed" = 0 ] && echo "parity: $(printf '%s\n' "$options" | wc -l) option sets on 5 inputs each and 4 more runs give the same bytes"
exit $failed
