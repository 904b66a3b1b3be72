#!/bin/sh
# The Windows edition's window under wine, driven as a person drives it (xdotool, in the display of
# DISPLAY, under a window manager): started with a Shift-JIS file on its command line, 抽出, the
# word list saved, 1,000回 chosen, 生成, the results saved, closed. Then the files: the word file
# holds the Linux tool's words of the same text in word-file bytes, the results are new katakana
# words (more than ten: the walks were 1,000), and the settings file beside the executable is the
# one a first run writes; the program is one of Windows' window subsystem and carries its icon.
# Every step waits for what shows that the one before has ended: a command's dialog opens only
# once the command before it has ended, as its menu item is off meanwhile.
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

# The window is a program of Windows' window subsystem: one of the console subsystem, started from
# Explorer or a shortcut, opens a console beside its window (which wine does not show here).
x86_64-w64-mingw32-objdump -p "$program/nanakamado.exe" | grep -q '^Subsystem.*(Windows GUI)$' ||
  fail "nanakamado.exe is a console program: Windows opens a console beside its window"
# It carries the program's icon, in every size the icons come in, for Explorer and the shortcuts
# (which name no icon of their own).
[ "$(x86_64-w64-mingw32-windres -i "$program/nanakamado.exe" -O rc | grep -c '^[0-9]* 3 /\* RT_ICON \*/$')" = 7 ] &&
  x86_64-w64-mingw32-windres -i "$program/nanakamado.exe" -O rc | grep -q '^1 14 /\* RT_GROUP_ICON \*/$' ||
  fail "nanakamado.exe carries no icon of the program's seven sizes: Explorer shows a blank one"

shoot() { xwd -root | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" 2>/dev/null; }
stop() {
  fail "$1"
  shoot
  exit 1
}
# Polls a command for up to a minute.
await() {
  what=$1
  shift
  for _ in $(seq 1 120); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  stop "still waiting for $what"
}
visible_named() { [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -ge "$2" ]; }
# How many of the program's windows the window manager frames: the main window and its dialogs,
# not its menus and lists, which it does not manage.
framed() {
  n=0
  for id in $(xprop -root _NET_CLIENT_LIST | sed 's/.*# //; s/,//g'); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"nanakamado.exe"' && n=$((n + 1))
  done
  echo "$n"
}
framed_at_least() { [ "$(framed)" -ge "$1" ]; }
framed_only() { [ "$(framed)" = "$1" ]; }
# True when the active window is none of the windows named.
other_active() {
  active=$(xdotool getactivewindow)
  for id in "$@"; do [ "$active" = "$id" ] && return 1; done
  return 0
}
# The window that is active once it has stayed so for a second, none of the windows named: a
# window takes keys only once wine has made it ready, and keys sent before are lost.
settled_other() {
  await "a window of the program's to take keys" other_active "$@"
  for _ in $(seq 1 60); do
    settled=$(xdotool getactivewindow)
    sleep 1
    [ "$(xdotool getactivewindow)" = "$settled" ] && other_active "$@" && return 0
  done
  stop "no window of the program's stayed active"
}
shown() { xdotool search --onlyvisible --classname 'nanakamado.exe' 2>/dev/null | grep -qx "$1"; }
# Presses KEY in the window ID whenever that window is active, until it has gone; again only
# after two seconds, in case the first press came before the window took keys.
press_until_gone() {
  for _ in $(seq 1 30); do
    shown "$1" || return 0
    [ "$(xdotool getactivewindow)" = "$1" ] && xdotool key "$2"
    for _ in 1 2 3 4; do
      shown "$1" || return 0
      sleep 0.5
    done
  done
  stop "the window $1 did not go with $2"
}
# Opens a dialog through the menu keys KEYS, and again every five seconds until it is there:
# its item stays off while a command runs, and then the keys leave the menu open, which Escape
# closes first. Then types PATH into it (in wine's drive Z:, the machine's /) and Return; the
# dialog's window is left in $dialog.
save_through() {
  keys=$1
  for _ in $(seq 1 12); do
    # shellcheck disable=SC2086 # the keys are words
    xdotool key --window "$window" $keys
    for _ in $(seq 1 10); do
      framed_at_least 2 && break 2
      sleep 0.5
    done
    xdotool key Escape
  done
  framed_at_least 2 || stop "no dialog for $keys"
  settled_other "$window"
  dialog=$settled
  xdotool type --delay 20 "Z:$(echo "$2" | tr / '\\')"
  xdotool key Return
}

LANG=ja_JP.UTF-8 wine "$program/nanakamado.exe" "$sample" >"$scratch/wine.log" 2>&1 &
pid=$!
await "the window" visible_named 'ナナカマド' 1
window=$(xdotool search --onlyvisible --name '^ナナカマド$' | head -n 1)
await "the window to take keys" xdotool windowactivate --sync "$window"
xdotool key --window "$window" alt+s  # 抽出(&S)

save_through "alt+f v" "$scratch/words.dat"  # 抽出語ファイル保存(&V)..., on once extraction has ended
# The question takes the dialog's place (wine hides the dialog meanwhile).
settled_other "$window" "$dialog"
press_until_gone "$settled" Return  # yes, make it
await "the word file" test -s "$scratch/words.dat"
settled_other "$window" "$dialog"  # the notice that the file is saved
press_until_gone "$settled" Return
await "the notice to close" framed_only 1

# The walk-count box (ComboBox3) has no key of its own, and the keys cannot reach it from the
# panes, which take Tab as text: two turns of the wheel over it choose 1,000回, its third entry,
# without opening its list. It stands at the left of the Generate strip, where the default layout
# puts it; then the pointer leaves it, so that no tooltip opens.
xdotool mousemove --window "$window" 305 255 click 5 click 5 mousemove 0 0
xdotool key --window "$window" alt+g  # 生成(&G)

save_through "alt+f a" "$scratch/names.dat"  # 名前を付けて保存(&A)..., on once generation has ended
await "the result file" test -s "$scratch/names.dat"
settled_other "$window" "$dialog"  # the notice that the file is saved
press_until_gone "$settled" Return
await "the notice to close" framed_only 1
shoot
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
