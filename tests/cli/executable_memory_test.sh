#!/bin/sh
# The real executable under an address-space limit (ulimit -v): an input that never ends, more
# standard input than the limit holds, a sparse UTF-16 file. Out of memory is one message and
# status 1 with nothing written; what fits is read at about its own size. A long --like word and
# a preset named many times take no more than a short word and a preset named once.
# Usage: executable_memory_test.sh NANAKAMADO_CLI
set -u
cli=$1
. "$(dirname "$0")/script_support.sh"

# expect NAME STATUS STDOUT STDERR: the last run's status, its whole output and a part of its
# message (an empty STDERR asks for none at all).
expect() {
  [ "$code" = "$2" ] || fail "$1: exit status $code"
  [ "$(cat "$scratch/out")" = "$3" ] || fail "$1: stdout '$(head -c 200 "$scratch/out")'"
  err=$(cat "$scratch/err")
  if [ -z "$4" ]; then
    [ -z "$err" ] || fail "$1: stderr '$err'"
  else
    case $err in
      *"$4"*) ;;
      *) fail "$1: stderr '$err'" ;;
    esac
  fi
}

# "カタカナ" then CR LF in UTF-16LE after a byte-order mark.
utf16_word() {
  printf '\377\376\253\060\277\060\253\060\312\060\015\000\012\000'
}

megabytes() {
  head -c $(($1 * 1000000)) /dev/zero
}

# A device with no end of input: read until the limit, then out of memory.
(ulimit -v 250000 && exec "$cli" extract /dev/zero) >"$scratch/out" 2>"$scratch/err"
code=$?
expect "extract /dev/zero" 1 "" "/dev/zero: 読み込めません: メモリが足りません。"

# Standard input held at about its size: 150 MB fit in 250 (a string doubling to 256 MB would
# not), 300 MB do not. The words end at the first zero byte.
{ printf 'カタカナ\n' && megabytes 150; } | (ulimit -v 250000 && exec "$cli" extract) >"$scratch/out" 2>"$scratch/err"
code=$?
expect "extract, 150 MB of standard input" 0 "カタカナ" ""
{ printf 'カタカナ\n' && megabytes 300; } | (ulimit -v 250000 && exec "$cli" extract) >"$scratch/out" 2>"$scratch/err"
code=$?
expect "extract, 300 MB of standard input" 1 "" "(標準入力): 読み込めません: メモリが足りません。"

# generate sizes its known words from the input's bytes: room it cannot have is not needed.
{ printf 'キャット\nスター・ウォーズ\nヴァイオリン\nアイ\nイア\n' && megabytes 150; } |
  (ulimit -v 250000 && exec "$cli" generate --seed 1 --count 100) >"$scratch/out" 2>"$scratch/err"
code=$?
[ "$code" = 0 ] && [ -s "$scratch/out" ] && [ ! -s "$scratch/err" ] ||
  fail "generate, 150 MB of standard input: status $code, stderr '$(cat "$scratch/err")'"

# Out of memory past the reading: the output held until the run succeeds.
yes ア | head -c 100000000 | (ulimit -v 200000 && exec "$cli" extract) >"$scratch/out" 2>"$scratch/err"
code=$?
expect "extract, 100 MB of words" 1 "" "nanakamado-cli: メモリが足りません。"

# A UTF-16 text ends at its first zero character: of a 512 MB sparse file only the start is
# decoded (decoding it whole took twice its size on top of the mapping).
utf16_word >"$scratch/sparse.txt"
truncate -s 512M "$scratch/sparse.txt"
(ulimit -v 800000 && exec "$cli" extract "$scratch/sparse.txt") >"$scratch/out" 2>"$scratch/err"
code=$?
expect "extract, 512 MB sparse UTF-16" 0 "カタカナ" ""

# A file larger than the address space may hold is not mapped, and not read either.
truncate -s 4G "$scratch/sparse.txt"
(ulimit -v 2000000 && exec "$cli" extract "$scratch/sparse.txt") >"$scratch/out" 2>"$scratch/err"
code=$?
expect "extract, 4 GB sparse UTF-16" 1 "" "sparse.txt: 読み込めません: メモリが足りません。"

# --like keeps a few rows of its distance table, not one for each symbol of the name: ten
# thousand symbols against names as long fit in what a short name needs.
awk 'BEGIN { for (i = 0; i < 10000; i++) printf "ア"; print "" }' >"$scratch/longA.txt"
like=$(awk 'BEGIN { for (i = 0; i < 10000; i++) printf "カ"; print "" }')
(ulimit -v 300000 && exec "$cli" generate --words --max none --count 3 --seed 1 --like "$like" "$scratch/longA.txt") \
  >"$scratch/out" 2>"$scratch/err"
code=$?
[ "$code" = 0 ] && [ -s "$scratch/out" ] && [ ! -s "$scratch/err" ] ||
  fail "--like of 10000 symbols: status $code, stderr '$(cat "$scratch/err")'"

# A preset named a thousand times is learnt once.
presets=""
for i in $(seq 1000); do presets="$presets --preset japanese-places"; done
(ulimit -v 300000 && exec "$cli" analyse $presets) >"$scratch/out" 2>"$scratch/err"
code=$?
expect "a preset a thousand times" 0 "$("$cli" analyse --preset japanese-places)" ""

exit $failed
