#!/bin/sh
# Ctrl-C to the real executable. While generate walks, SIGINT ends the walks, takes the progress
# line away, writes the names found and exits with status 130, as a time limit does; before
# there are names to keep, it ends the tool as it ends others.
# Usage: executable_interrupt_test.sh NANAKAMADO_CLI SAMPLE_TEXT
set -u
cli=$1
sample=$2
. "$(dirname "$0")/script_support.sh"

# Far more walks than a second holds. timeout sends SIGINT to the tool and to its process group.
run="generate --names 10000000 --max-walks 1000000000 --seed 1"
timeout --preserve-status -s INT 1 "$cli" $run "$sample" >"$scratch/names.txt" 2>"$scratch/err.txt"
code=$?
[ "$code" = 130 ] || fail "SIGINT during the walks: exit status $code"
names=$(wc -l <"$scratch/names.txt")
[ "$names" -gt 0 ] || fail "SIGINT during the walks: no names written"
[ "$(sort -u "$scratch/names.txt" | wc -l)" = "$names" ] || fail "SIGINT during the walks: a name twice"
case $(cat "$scratch/err.txt") in
  "nanakamado-cli: 中断しました（生成 "*" 回、名前 $names 個）。") ;;
  *) fail "SIGINT during the walks: stderr '$(cat "$scratch/err.txt")'" ;;
esac

# On a terminal (script gives the tool one) the progress line, drawn after a second, is taken
# away before the message, which stands at the start of its line.
script -qec "timeout --preserve-status -s INT 1.6 '$cli' $run '$sample' >/dev/null" /dev/null \
  </dev/null >"$scratch/terminal.txt"
code=$?
[ "$code" = 130 ] || fail "SIGINT on a terminal: exit status $code"
grep -qF "生成中... " "$scratch/terminal.txt" || fail "SIGINT on a terminal: no progress line shown"
grep -qF "$(printf '\r\033[K')nanakamado-cli: 中断しました（" "$scratch/terminal.txt" ||
  fail "SIGINT on a terminal: the message does not replace the progress line: $(cat -v "$scratch/terminal.txt" | tail -c 300)"

# Still reading its input: ended by the signal itself, nothing written.
sleep 1 | timeout --preserve-status -s INT 0.3 "$cli" extract >"$scratch/out.txt" 2>"$scratch/err.txt"
code=$?
[ "$code" = 130 ] || fail "SIGINT while reading: exit status $code"
[ ! -s "$scratch/out.txt" ] || fail "SIGINT while reading: output written"

exit $failed
