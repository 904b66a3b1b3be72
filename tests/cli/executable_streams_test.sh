#!/bin/sh
# The real executable on its standard streams: a full disk, a file-size limit, a reader that goes
# away and a folder as standard input.
# Usage: executable_streams_test.sh NANAKAMADO_CLI SAMPLE_TEXT [windows]
#   windows: the tool is the Windows build (under wine), where files have no size limit (ulimit -f)
#   and a closed standard input reads as an invalid argument
set -u
cli=$1
sample=$2
system=${3:-}
. "$(dirname "$0")/script_support.sh"

# Every command has output to write: generate too, with a seed that gives names.
for command in --help --version extract analyse "generate --seed 1 --count 100"; do
  err=$("$cli" $command <"$sample" 2>&1 >/dev/full)
  code=$?
  [ "$code" = 1 ] || fail "$command > /dev/full: exit status $code"
  case $err in
    *出力を書き込めません*) ;;
    *) fail "$command > /dev/full: stderr '$err'" ;;
  esac
done

# Far more output than a pipe holds, so the tool is still writing when head has gone.
yes 'キャット スター・ウォーズ ヴァイオリン' | head -n 50000 >"$scratch/big.txt"
err=$({ "$cli" extract "$scratch/big.txt" | head -n 1 >/dev/null; } 2>&1)
[ -z "$err" ] || fail "extract | head: stderr '$err'"
# The same when the parent left SIGPIPE ignored.
err=$({ (trap '' PIPE && exec "$cli" extract "$scratch/big.txt") | head -n 1 >/dev/null; } 2>&1)
[ -z "$err" ] || fail "extract | head, SIGPIPE ignored: stderr '$err'"

# Past the file-size limit the write fails like any other, with a reason; no signal ends the tool.
if [ "$system" != windows ]; then
  err=$( (ulimit -f 8 && exec "$cli" extract "$scratch/big.txt" >"$scratch/limited.txt") 2>&1)
  code=$?
  [ "$code" = 1 ] || fail "extract past ulimit -f: exit status $code"
  case $err in
    *出力を書き込めません*ファイルが大きすぎます*) ;;
    *) fail "extract past ulimit -f: stderr '$err'" ;;
  esac
fi

# A standard stream the parent closed: the reason in Japanese, as every reason is. wine gives a
# closed standard input a handle whose reads fail with EINVAL, where Linux says EBADF.
closed_input=開かれていないか、既に閉じられています。
[ "$system" = windows ] && closed_input=この場所またはこの名前には使えません。
err=$("$cli" extract <&- 2>&1)
code=$?
[ "$code" = 1 ] || fail "extract <&-: exit status $code"
[ "$err" = "nanakamado-cli: (標準入力): 読み込めません: $closed_input" ] || fail "extract <&-: stderr '$err'"
err=$("$cli" extract "$sample" 2>&1 >&-)
code=$?
[ "$code" = 1 ] || fail "extract >&-: exit status $code"
[ "$err" = "nanakamado-cli: 出力を書き込めません: 開かれていないか、既に閉じられています。" ] ||
  fail "extract >&-: stderr '$err'"

err=$("$cli" extract <"$scratch" 2>&1 >/dev/null)
code=$?
[ "$code" = 1 ] || fail "extract < folder: exit status $code"
case $err in
  *読み込めません*) ;;
  *) fail "extract < folder: stderr '$err'" ;;
esac

exit $failed
