#!/usr/bin/env bash
# Times generate with the options that steer it against plain generate, on a real corpus:
#   - generate --count 10000 (order 1, the plain bigram walks), in this build and, with
#     OLD_BUILD_DIR, in that build's tool in the same run; their outputs must be the same;
#   - generate --names 1000 --order 3, and a few more runs of the steering options for comparison.
# Each command is timed as a whole process, best of RUNS (default 7), and, where valgrind is
# installed, counted in instructions (callgrind), which load on the machine does not move.
#
#   bench/compare_generate.sh BUILD_DIR CORPUS [OLD_BUILD_DIR]
#
# CORPUS: the Japanese manual pages as one Shift-JIS file, DIR/manja.sjis as
# bench/manpages-corpus.sh DIR makes it.
set -euo pipefail

build=${1:?usage: compare_generate.sh BUILD_DIR CORPUS [OLD_BUILD_DIR]}
corpus=${2:?usage: compare_generate.sh BUILD_DIR CORPUS [OLD_BUILD_DIR]}
old_build=${3:-}
cli="$build/src/nanakamado-cli"
old_cli=""
[ -n "$old_build" ] && old_cli="$old_build/src/nanakamado-cli"
for tool in "$cli" ${old_cli:+"$old_cli"}; do
  [ -x "$tool" ] || { echo "compare_generate: $tool not found" >&2; exit 1; }
done
[ -s "$corpus" ] || { echo "compare_generate: no corpus at $corpus" >&2; exit 1; }

if [ -n "$old_cli" ]; then
  for args in "--count 10000 --seed 1" "--count 10000 --seed 2 --sort" "--count 3000 --seed 3 --min none --max none"; do
    # shellcheck disable=SC2086
    cmp <("$cli" generate $args "$corpus") <("$old_cli" generate $args "$corpus") >/dev/null \
      || { echo "compare_generate: outputs differ for generate $args" >&2; exit 1; }
  done
  echo "outputs of the old and new tool compare equal (generate --count 10000 --seed 1; --seed 2 --sort; --min/--max none)"
fi

python3 - "$cli" "$old_cli" "$corpus" "${RUNS:-7}" <<'PY'
import shutil
import subprocess
import sys
import time

cli, old_cli, corpus, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
valgrind = shutil.which("valgrind")


def best(command):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        times.append(time.perf_counter() - start)
    return min(times) * 1000


def instructions(command):
    if not valgrind:
        return None
    done = subprocess.run([valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    for line in done.stderr.splitlines():
        if "Collected :" in line:
            return int(line.split(":")[-1].strip())
    return None


def names(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    return done.stdout.count(b"\n")


rows = [
    ("generate --count 10000 (old tool)", [old_cli, "generate", "--count", "10000", "--seed", "1", corpus]) if old_cli else None,
    ("generate --count 10000", [cli, "generate", "--count", "10000", "--seed", "1", corpus]),
    ("generate --names 1000", [cli, "generate", "--names", "1000", "--seed", "1", corpus]),
    ("generate --names 1000 --order 2", [cli, "generate", "--names", "1000", "--order", "2", "--seed", "1", corpus]),
    ("generate --names 1000 --order 3", [cli, "generate", "--names", "1000", "--order", "3", "--seed", "1", corpus]),
    ("generate --names 1000 --order 3 --prior 0.01",
     [cli, "generate", "--names", "1000", "--order", "3", "--prior", "0.01", "--seed", "1", corpus]),
    ("generate --names 1000 --order 3 --score --romaji --sort score",
     [cli, "generate", "--names", "1000", "--order", "3", "--score", "--romaji", "--sort", "score", "--seed", "1",
      corpus]),
]
print(f"corpus: {corpus}; best of {runs} runs; instructions by callgrind" + ("" if valgrind else " (not installed)"))
print(f"{'command':58} {'names':>6} {'ms':>8} {'M instr':>9}")
figures = {}
for row in rows:
    if row is None:
        continue
    label, command = row
    ms = best(command)
    count = instructions(command)
    figures[label] = (ms, count)
    print(f"{label:58} {names(command):6d} {ms:8.1f} {(count or 0) / 1e6:9.1f}")

# Without an older build, the base is this build's own --count 10000.
if old_cli:
    base, base_label = figures["generate --count 10000 (old tool)"], "the old tool's --count 10000"
    compared = ("generate --count 10000", "generate --names 1000 --order 3")
else:
    base, base_label = figures["generate --count 10000"], "--count 10000"
    compared = ("generate --names 1000 --order 3",)
for label in compared:
    ms, count = figures[label]
    ratio = f"{ms / base[0]:.2f}x time"
    if count and base[1]:
        ratio += f", {count / base[1]:.2f}x instructions"
    print(f"{label} against {base_label}: {ratio}")
PY
