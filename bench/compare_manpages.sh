#!/usr/bin/env bash
# The command-line tool against its peers on real text, the Japanese manual pages that
# bench/manpages-corpus.sh concatenates (manja.utf8 and manja.sjis), in one run:
#   - extract, against Python reading, decoding and running re.findall('[ァ-ヴー・]+'), and
#     against ripgrep's -o with the same pattern (-E shift_jis for the Shift-JIS file);
#   - generate --words --count 10000 on the extracted words, against foswig, an npm Markov-chain
#     word generator, making 10,000 walks of the same kind (bench/foswig_walks.cjs), installed
#     from the npm registry at the version bench/foswig/package-lock.json pins into a temporary
#     folder for the run;
#   - the tool's peak memory (maximum resident set) for extract, against each file's size.
# Every command is timed as a whole process, in turns, best of RUNS rounds. With OLD_BUILD_DIR, the older
# tool runs too, and the outputs of both are compared byte for byte (cmp) for every command
# listed below.
#
#   bench/compare_manpages.sh [BUILD_DIR] [CORPUS_DIR] [OLD_BUILD_DIR] [RUNS]
#
# BUILD_DIR (default build/bench) holds src/nanakamado-cli; CORPUS_DIR (default /tmp/corpus)
# holds the corpus, made there by bench/manpages-corpus.sh when missing. ripgrep, Node.js and npm
# are installed with apt-get when missing (as root or through sudo).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/bench}
corpus=${2:-/tmp/corpus}
old_build=${3:-}
runs=${4:-5}
cli="$build/src/nanakamado-cli"
old_cli=""
[ -n "$old_build" ] && old_cli="$old_build/src/nanakamado-cli"
for tool in "$cli" ${old_cli:+"$old_cli"}; do
  if [ ! -x "$tool" ]; then
    echo "compare_manpages: $tool not found; build nanakamado-cli first" >&2
    exit 1
  fi
done

if [ ! -s "$corpus/manja.sjis" ] || [ ! -s "$corpus/manja.utf8" ]; then
  bash "$here/manpages-corpus.sh" "$corpus" >/dev/null
fi

# shellcheck source=bench/apt_missing.sh
. "$here/apt_missing.sh"
apt_missing rg=ripgrep node=nodejs npm=npm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/foswig/package.json" "$here/foswig/package-lock.json" "$work/"
npm ci --prefix "$work" --no-audit --no-fund --silent >/dev/null
export NODE_PATH="$work/node_modules"

"$cli" extract "$corpus/manja.utf8" >"$work/words.utf8"
read -r min max < <("$cli" analyse --words "$work/words.utf8" |
  awk -F': ' '/^MinLength/ {min = $2} /^MaxLength/ {max = $2} END {print min, max}')

cat >"$work/findall.py" <<'PY'
import re
import sys

with open(sys.argv[1], "rb") as f:
    text = f.read().decode(sys.argv[2])
words = re.findall("[ァ-ヴー・]+", text)
print(len(words), file=sys.stderr)
PY

python3 - "$cli" "$old_cli" "$corpus" "$work" "$runs" "$min" "$max" "$here" <<'PY'
import os
import subprocess
import sys
import time

cli, old_cli, corpus, work, runs, min_length, max_length, here = sys.argv[1:9]
runs = int(runs)
pattern = "[ァ-ヴー・]+"


def run(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def mib(path):
    return os.path.getsize(path) / 1048576


sjis, utf8, words = f"{corpus}/manja.sjis", f"{corpus}/manja.utf8", f"{work}/words.utf8"
rows = [
    (f"extract, {mib(sjis):.1f} MiB Shift-JIS", ["extract", sjis],
     [("python", [sys.executable, f"{work}/findall.py", sjis, "cp932"]),
      ("ripgrep", ["rg", "-E", "shift_jis", "-o", pattern, sjis])]),
    (f"extract, {mib(utf8):.1f} MiB UTF-8", ["extract", utf8],
     [("python", [sys.executable, f"{work}/findall.py", utf8, "utf-8"]),
      ("ripgrep", ["rg", "-o", pattern, utf8])]),
    ("generate --words --count 10000", ["generate", "--words", "--count", "10000", "--seed", "1", words],
     [("foswig", ["node", f"{here}/foswig_walks.cjs", words, min_length, max_length])]),
]
# Every command once a round, in turns, so that a busy moment of the machine falls on all of
# them alike; the best round of each counts.
commands = {}
for label, args, peers in rows:
    commands[(label, "tool")] = [cli] + args
    for name, command in peers:
        commands[(label, name)] = command
    if old_cli:
        commands[(label, "old tool")] = [old_cli] + args
best = {key: float("inf") for key in commands}
for _ in range(runs):
    for key, command in commands.items():
        best[key] = min(best[key], run(command))

for label, args, peers in rows:
    tool = best[(label, "tool")]
    line = f"{label:<34} tool {tool * 1000:7.1f} ms"
    for name, _ in peers:
        peer = best[(label, name)]
        line += f"   {name} {peer * 1000:8.1f} ms ({peer / tool:5.1f}x)"
    if old_cli:
        old = best[(label, "old tool")]
        line += f"   old tool {old * 1000:6.1f} ms ({old / tool:4.1f}x)"
    print(line)
PY

# Peak memory (maximum resident set) of extract on each file.
peak_kb() {
  if [ -x /usr/bin/time ]; then
    { /usr/bin/time -f %M "$@" >/dev/null; } 2>&1 | tail -n 1
  else
    python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
  fi
}
for file in manja.sjis manja.utf8; do
  size=$(stat -c %s "$corpus/$file")
  awk -v kb="$(peak_kb "$cli" extract "$corpus/$file")" -v size="$size" -v label="peak memory, extract $file" 'BEGIN {
    printf "%-34s %6.1f MiB  (%.2f x the file size)\n", label, kb / 1024, kb * 1024 / size
  }'
done

# Byte for byte against the older tool.
if [ -n "$old_cli" ]; then
  "$old_cli" extract --encoding cp932 "$corpus/manja.utf8" >"$work/words.sjis"
  while read -r args; do
    # shellcheck disable=SC2086 # the arguments are words of the list
    "$cli" $args >"$work/new.out"
    # shellcheck disable=SC2086
    "$old_cli" $args >"$work/old.out"
    if cmp -s "$work/new.out" "$work/old.out"; then
      printf 'same bytes (%9d): %s\n' "$(stat -c %s "$work/new.out")" "$args"
    else
      echo "DIFFERENT: $args"
      exit 1
    fi
  done <<LIST
extract $corpus/manja.sjis
extract $corpus/manja.utf8
extract --encoding cp932 $corpus/manja.sjis
extract --encoding cp932 $corpus/manja.utf8
extract --from cp932 $corpus/manja.sjis
extract --from utf-8 $corpus/manja.utf8
extract --from euc-jp $corpus/manja.sjis
extract --from euc-jp $corpus/manja.utf8
analyse $corpus/manja.sjis
analyse $corpus/manja.utf8
analyse --words $work/words.utf8
analyse --words $work/words.sjis
generate --words --seed 1 --count 10000 $work/words.utf8
generate --words --seed 1 --count 10000 $work/words.sjis
generate --words --seed 7 --count 10000 --sort $work/words.utf8
generate --words --seed 7 --count 10000 --sort --encoding cp932 $work/words.sjis
generate --seed 3 --count 1000 $corpus/manja.sjis
LIST
fi
