#!/usr/bin/env bash
# Times nanakamado-cli against Python 3 on the same corpus, as Windows Shift-JIS and as UTF-8:
#   - extract, against Python reading and decoding the file and running re.findall('[ァ-ヴー・]+');
#   - analyse --words and generate --words --count 10000 on the extracted word list (one word a
#     line, in the same two encodings);
# then the peak memory of extract on each encoding. Each command is timed as a whole process,
# best of 5 runs. With OLD_BUILD_DIR, every command of the tool runs also with that build's
# tool, in the same run, and the table gives old / new.
#
#   bench/compare_python.sh [BUILD_DIR] [MB] [OLD_BUILD_DIR]
#
# BUILD_DIR (default build/bench) must hold src/nanakamado-cli and bench/nanakamado-bench-corpus;
# MB (default 10) is the size of the Shift-JIS corpus made for the run.
set -euo pipefail

build=${1:-build/bench}
megabytes=${2:-10}
old_build=${3:-}
cli="$build/src/nanakamado-cli"
maker="$build/bench/nanakamado-bench-corpus"
old_cli=""
[ -n "$old_build" ] && old_cli="$old_build/src/nanakamado-cli"
for tool in "$cli" "$maker" ${old_cli:+"$old_cli"}; do
  if [ ! -x "$tool" ]; then
    echo "compare_python: $tool not found; build with -DNANAKAMADO_BENCH=ON first" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" "$work/corpus-sjis.txt" "$megabytes" >/dev/null
python3 -c '
import sys
data = open(sys.argv[1], "rb").read().decode("cp932")
open(sys.argv[2], "wb").write(data.encode("utf-8"))' "$work/corpus-sjis.txt" "$work/corpus-utf8.txt"
"$cli" extract "$work/corpus-utf8.txt" >"$work/words-utf8.txt"
"$cli" extract --encoding cp932 "$work/corpus-utf8.txt" >"$work/words-sjis.txt"

cat >"$work/findall.py" <<'PY'
import re
import sys

with open(sys.argv[1], "rb") as f:
    text = f.read().decode(sys.argv[2])
words = re.findall("[ァ-ヴー・]+", text)
print(len(words), file=sys.stderr)
PY

python3 - "$cli" "$old_cli" "$work" <<'PY'
import os
import subprocess
import sys
import time

cli, old_cli, work = sys.argv[1:4]
runs = 5


def best(command):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return min(times)


def mib(path):
    return os.path.getsize(path) / 1048576


rows = []
for name, codec in (("sjis", "cp932"), ("utf8", "utf-8")):
    corpus = f"{work}/corpus-{name}.txt"
    words = f"{work}/words-{name}.txt"
    python = best([sys.executable, f"{work}/findall.py", corpus, codec])
    rows.append((f"extract, {mib(corpus):.1f} MiB {name}", ["extract", corpus], python))
    rows.append((f"analyse --words, {mib(words):.1f} MiB {name}", ["analyse", "--words", words], None))
    rows.append((f"generate --words --count 10000, {name}",
                 ["generate", "--words", "--count", "10000", "--seed", "1", words], None))

print(f"{'command':<44} {'new ms':>8} {'python ms':>10} {'python/new':>10}" + (f" {'old ms':>8} {'old/new':>8}" if old_cli else ""))
for label, args, python in rows:
    new = best([cli] + args)
    line = f"{label:<44} {new * 1000:8.1f}"
    line += f" {python * 1000:10.1f} {python / new:9.1f}x" if python else f" {'':>10} {'':>10}"
    if old_cli:
        old = best([old_cli] + args)
        line += f" {old * 1000:8.1f} {old / new:7.1f}x"
    print(line)
PY

# Peak memory (maximum resident set) of one extract run on each encoding.
peak_kb() {
  if [ -x /usr/bin/time ]; then
    { /usr/bin/time -v "$@" >/dev/null; } 2>&1 | awk -F': ' '/Maximum resident set size/ {print $2}'
  else
    python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
  fi
}
for name in sjis utf8; do
  corpus="$work/corpus-$name.txt"
  size=$(stat -c %s "$corpus")
  for tool in "$cli" ${old_cli:+"$old_cli"}; do
    which=new
    [ "$tool" = "$cli" ] || which=old
    awk -v kb="$(peak_kb "$tool" extract "$corpus")" -v size="$size" -v label="peak memory, extract $name ($which)" 'BEGIN {
      printf "%-44s %8.1f MiB  (%.2f x the file size)\n", label, kb / 1024, kb * 1024 / size
    }'
  done
done
