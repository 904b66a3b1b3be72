#!/bin/sh
# The Windows edition's window under wine, driven as a person drives it (xdotool, in the display of
# DISPLAY, under a window manager): started with a Shift-JIS file on its command line, 抽出,
# 1,000回 chosen, 生成, the word list and the results saved as word files, closed. Then the files:
# the word file holds the Linux tool's words of the same text in word-file bytes, the results are
# new katakana words (more than ten: the walks were 1,000), and the settings file beside the
# executable is the one a first run writes.
# Usage: smoke_test.sh PROGRAM_FOLDER SAMPLE_SJIS LINUX_CLI SCREENSHOT
#   PROGRAM_FOLDER: the unpacked zip (copied, so that the settings file is written afresh)
set -u
folder=$1
sample=$2
linux_cli=$3
screenshot=$4
. "$(dirname "$0")/../cli/script_support.sh"

cp -r "$folder" "$scratch/program"
program=$scratch/program

# waits until COMMAND succeeds, for up to a minute
await() {
  what=$1
  shift
  for _ in $(seq 1 120); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  fail "still waiting for $what"
  xwd -root | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" 2>/dev/null
  exit 1
}
windows_named() { [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -ge "$2" ]; }
# A window of the program's besides the main window (the results' save dialog has no title).
dialog_shown() { [ "$(xdotool search --onlyvisible --classname 'nanakamado.exe' 2>/dev/null | wc -l)" -ge 2 ]; }
# Saves through the save dialog that is open: a path in wine's drive Z: (the machine's /).
save_as() {
  await "the save dialog" dialog_shown
  sleep 1
  xdotool type --delay 20 "Z:$(echo "$1" | tr / '\\')"
  xdotool key Return
}

LANG=ja_JP.UTF-8 wine "$program/nanakamado.exe" "$sample" >"$scratch/wine.log" 2>&1 &
pid=$!
await "the window" windows_named 'ナナカマド' 1
window=$(xdotool search --onlyvisible --name '^ナナカマド$' | head -n 1)
sleep 2
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --window "$window" alt+s  # 抽出(&S)
sleep 2
# The walk-count box (ComboBox3) has no key of its own: a click opens it where the default layout
# puts it, and the keys choose 1,000回, the third entry.
xdotool mousemove --window "$window" 305 255 click 1
sleep 1
xdotool key Down Down Return
sleep 1
xdotool key --window "$window" alt+g  # 生成(&G)
sleep 3
xwd -root | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot"

xdotool key --window "$window" alt+f v  # 抽出語ファイル保存(&V)...
save_as "$scratch/words.dat"
await "the question whether to make the file" windows_named '名前を付けて保存' 1
sleep 1
xdotool key Return  # yes, make it
await "the word file" test -s "$scratch/words.dat"
await "the saved notice" windows_named 'ナナカマド' 2
xdotool key Return
sleep 2
xdotool key --window "$window" alt+f a  # 名前を付けて保存(&A)...
save_as "$scratch/names.dat"
await "the result file" test -s "$scratch/names.dat"
await "the saved notice" windows_named 'ナナカマド' 2
xdotool key Return
sleep 1
xdotool key --window "$window" alt+F4 2>/dev/null  # the window may be gone before xdotool is done
await "the program to end" sh -c "! kill -0 $pid"

"$linux_cli" extract --encoding cp932 "$sample" >"$scratch/expected-words.dat"
cmp -s "$scratch/words.dat" "$scratch/expected-words.dat" || fail "the word file differs from the Linux tool's words"
names=$(iconv -f CP932 -t UTF-8 "$scratch/names.dat" | tr -d '\r')
count=$(printf '%s\n' "$names" | grep -c .)
[ "$count" -gt 10 ] || fail "$count names: not 1,000 walks"
printf '%s\n' "$names" | LC_ALL=C.UTF-8 grep -qvP '^[\x{30A1}-\x{30F4}\x{30FB}\x{30FC}]*$' && fail "a result that is no katakana word"
crlf=$(tr -cd '\r' <"$scratch/names.dat" | wc -c)
[ "$crlf" = "$count" ] || fail "the result file has $crlf CRs for $count lines"
iconv -f CP932 -t UTF-8 "$scratch/words.dat" | tr -d '\r' | sort >"$scratch/words.txt"
printf '%s\n' "$names" | sort | comm -12 - "$scratch/words.txt" | grep -q . && fail "a result that is in the word list"

ini=$(printf '[PROGRAM]\r\nName=nanakamado.exe\r\nPath=Z:%s\\\r\nVersion=V1.8\r\n' "$(echo "$program" | tr / '\\')")
[ "$(cat "$program/nanakamado.ini")" = "$ini" ] || fail "settings file beside the executable: $(od -c "$program/nanakamado.ini" | head -n 8)"
[ "$failed" = 0 ] && echo "smoke: $count names; the word file and the settings file as expected"
exit $failed
