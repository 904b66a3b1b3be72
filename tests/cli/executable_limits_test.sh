#!/bin/sh
# The real executable where a run could go on for ever: a --match that backtracks without end on
# long names, with and without --time-limit. Every run has a timeout of its own (timeout(1)): a
# run still going then fails this test instead of hanging it.
# Usage: executable_limits_test.sh NANAKAMADO_CLI
set -u
cli=$1
. "$(dirname "$0")/script_support.sh"

# bounded NAME ARGS...: runs the tool for at most a minute; its status in $code, its output in
# $scratch/out and $scratch/err.
bounded() {
  name=$1
  shift
  timeout -k 5 60 "$cli" "$@" >"$scratch/out" 2>"$scratch/err"
  code=$?
  case $code in
    124 | 137) fail "$name: still running after a minute" ;;
  esac
}

# expect NAME STATUS MESSAGE: the last run's status, a part of its message, and no output unless
# the status is 3.
expect() {
  [ "$code" = "$2" ] || fail "$1: exit status $code, stderr '$(head -c 300 "$scratch/err")'"
  case $(cat "$scratch/err") in
    *"$3"*) ;;
    *) fail "$1: stderr '$(head -c 300 "$scratch/err")'" ;;
  esac
  [ "$2" = 3 ] || [ ! -s "$scratch/out" ] || fail "$1: stdout '$(head -c 200 "$scratch/out")'"
}

runaway="--match の正規表現の照合が 1 つの名前で上限を超えたため打ち切りました"

# One word of ten thousand ア: every name is a long run of ア, on which ^(ア+)+イ tries every way
# of cutting the run before it finds no イ.
awk 'BEGIN { for (i = 0; i < 10000; i++) printf "ア"; print "" }' >"$scratch/longA.txt"
bounded "runaway match" generate --words --max none --names 3 --seed 1 --match '^(ア+)+イ' "$scratch/longA.txt"
expect "runaway match" 1 "$runaway"
# With a time limit the run ends too, by the match's bound or by the limit, whichever comes first.
bounded "runaway match, time limit" generate --words --max none --names 3 --seed 1 --time-limit 2 \
  --match '^(ア+)+イ' "$scratch/longA.txt"
case $code in
  1) expect "runaway match, time limit" 1 "$runaway" ;;
  *) expect "runaway match, time limit" 3 "時間切れで打ち切りました（生成 " ;;
esac

# Names with ウ pass at once; a walk into the run of ア makes a name whose match runs away. The
# names found before it are written.
{
  printf 'ウエ\nウオ\nエウ\nオウ\n'
  awk 'BEGIN { for (i = 0; i < 30; i++) printf "ア"; print "" }'
} >"$scratch/mixed.txt"
bounded "runaway match after names" generate --words --min 2 --max none --names 50 --seed 4 \
  --match '^(ア+)+イ|ウ' "$scratch/mixed.txt"
names=$(wc -l <"$scratch/out")
[ "$names" -gt 0 ] || fail "runaway match after names: no names written"
expect "runaway match after names" 3 "$runaway（生成 "
expect "runaway match after names" 3 "、名前 $names 個）: アアア"

exit $failed
