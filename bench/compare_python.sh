#!/usr/bin/env bash
# Times `nanakamado-cli extract FILE` against Python's re.findall('[ァ-ヴー・]+') over the same
# Windows Shift-JIS file (both read and decode the file themselves; each is timed as a whole
# command, best of 5 runs), prints both times and the ratio, then the peak memory of the CLI.
#
#   bench/compare_python.sh [BUILD_DIR] [MB]
#
# BUILD_DIR (default build-bench) must hold src/nanakamado-cli and bench/nanakamado-bench-corpus;
# MB (default 10) is the size of the corpus made for the run.
set -euo pipefail

build=${1:-build-bench}
megabytes=${2:-10}
cli="$build/src/nanakamado-cli"
maker="$build/bench/nanakamado-bench-corpus"
for tool in "$cli" "$maker"; do
  if [ ! -x "$tool" ]; then
    echo "compare_python: $tool not found; build with -DNANAKAMADO_BENCH=ON first" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus="$work/corpus.txt"
"$maker" "$corpus" "$megabytes" >/dev/null

cat >"$work/findall.py" <<'PY'
import re
import sys

with open(sys.argv[1], "rb") as f:
    text = f.read().decode("cp932")
words = re.findall("[ァ-ヴー・]+", text)
print(len(words), file=sys.stderr)
PY

python3 - "$cli" "$corpus" "$work/findall.py" <<'PY'
import os
import subprocess
import sys
import time

cli, corpus, script = sys.argv[1:4]
runs = 5


def best(command):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return min(times)


size = os.path.getsize(corpus)
cli_time = best([cli, "extract", corpus])
python_time = best([sys.executable, script, corpus])
print(f"corpus: {size} bytes of Shift-JIS ({size / 1048576:.1f} MiB)")
print(f"nanakamado-cli extract:  {cli_time * 1000:8.1f} ms  ({size / 1048576 / cli_time:6.1f} MiB/s)")
print(f"python3 re.findall:      {python_time * 1000:8.1f} ms  ({size / 1048576 / python_time:6.1f} MiB/s)")
print(f"ratio (python / cli):    {python_time / cli_time:8.1f}x")
PY

# Peak memory (maximum resident set) of one CLI run.
size=$(stat -c %s "$corpus")
if [ -x /usr/bin/time ]; then
  peak_kb=$({ /usr/bin/time -v "$cli" extract "$corpus" >/dev/null; } 2>&1 | awk -F': ' '/Maximum resident set size/ {print $2}')
else
  peak_kb=$(python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$cli" extract "$corpus")
fi
awk -v kb="$peak_kb" -v size="$size" 'BEGIN {
  printf "peak memory of the CLI:  %8.1f MiB  (%.2f x the file size)\n", kb / 1024, kb * 1024 / size
}'
