#!/usr/bin/env bash
# Runs two builds' nanakamado-cli on one table of model argument lists and compares what each
# writes (standard output, standard error and exit status) byte for byte: a change to the
# models' code that must not change their behaviour is shown to keep every byte.
#
#   bench/compare_models.sh OLD_CLI NEW_CLI [CASE_PATTERN]
#
# Each case line is analyse or generate with its options; the inputs are the presets, the
# sample texts and the fuzz corpus's files. CASE_PATTERN (a grep -E pattern) keeps the cases
# that match it; JOBS (default 4) cases run at once. Every generate case bounds its walks, so
# that no time limit ends one. Prints one line a case that differs, then how many were the same;
# exit status 1 when any differs.
set -uo pipefail

old=$(realpath "${1:?usage: compare_models.sh OLD_CLI NEW_CLI [CASE_PATTERN]}")
new=$(realpath "${2:?usage: compare_models.sh OLD_CLI NEW_CLI [CASE_PATTERN]}")
pattern=${3:-.}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases() {
  local seed order list
  for list in japanese-given foreign-given foreign-places japanese-family; do
    for seed in 1 7; do
      echo "generate --preset $list --count 2000 --seed $seed"
      for order in 1 2 3 4 5 6; do
        echo "generate --preset $list --names 300 --max-walks 50000 --order $order --seed $seed --score"
        echo "generate --preset $list --names 300 --max-walks 50000 --order $order --smoothing kn --seed $seed"
        echo "generate --preset $list --names 300 --max-walks 50000 --order $order --prior 0.01 --seed $seed"
      done
      echo "generate --preset $list --names 300 --max-walks 50000 --auto --seed $seed --verbose"
      echo "generate --preset $list --names 300 --max-walks 50000 --smoothing kn --order auto --seed $seed --verbose --score"
      echo "generate --preset $list --names 300 --max-walks 50000 --smoothing backoff --auto --seed $seed --verbose"
      echo "generate --preset $list --names 300 --max-walks 50000 --order 3 --prior auto --seed $seed --verbose"
      echo "generate --preset $list --names 100 --max-walks 50000 --auto --starts-with カ --seed $seed --score --sort score"
      echo "generate --preset $list --names 100 --max-walks 50000 --order 3 --smoothing kn --starts-with ア --seed $seed"
    done
    echo "analyse --preset $list --auto --verbose"
    echo "analyse --preset $list --order 4 --smoothing kn --verbose"
    echo "analyse --preset $list --order 2 --prior 0.5"
  done
  echo "generate --preset japanese-places --names 2000 --max-walks 50000 --auto --seed 3 --verbose --score"
  echo "generate --preset japanese-places --names 2000 --max-walks 50000 --order 3 --seed 3"
  echo "analyse --preset japanese-places --auto --verbose"
  for seed in 1 2 3; do
    for text in "$root/examples/sample-sjis.txt" "$root/examples/sample-utf8.txt"; do
      echo "generate --count 1000 --seed $seed $text"
      echo "generate --names 50 --max-walks 50000 --auto --seed $seed --verbose --score $text"
      echo "generate --names 50 --max-walks 50000 --smoothing kn --order 2 --seed $seed --score $text"
      echo "generate --names 50 --max-walks 50000 --order 3 --prior 0.1 --seed $seed $text"
      echo "analyse --auto --verbose $text"
    done
    for file in "$root"/tests/fuzz/corpus/*; do
      echo "generate --names 20 --max-walks 20000 --auto --seed $seed --verbose --score $file"
      echo "generate --names 20 --max-walks 20000 --smoothing kn --order 4 --seed $seed --score $file"
      echo "generate --names 20 --max-walks 20000 --order 3 --prior 1 --seed $seed $file"
      echo "generate --count 500 --seed $seed $file"
    done
  done
}

# One case: both tools in a folder of their own, then the three comparisons.
compare_case() {
  local line=$1 dir
  dir=$(mktemp -d "$work/case.XXXXXX")
  # shellcheck disable=SC2086
  (cd "$dir" && "$old" $line >old.out 2>old.err; echo $? >old.status)
  # shellcheck disable=SC2086
  (cd "$dir" && "$new" $line >new.out 2>new.err; echo $? >new.status)
  if cmp -s "$dir/old.out" "$dir/new.out" && cmp -s "$dir/old.err" "$dir/new.err" \
    && cmp -s "$dir/old.status" "$dir/new.status"; then
    echo same
  else
    echo "differs: $line"
  fi
  rm -rf "$dir"
}
export -f compare_case
export old new work

cases | grep -E -- "$pattern" | tr '\n' '\0' | xargs -0 -P "${JOBS:-4}" -I{} bash -c 'compare_case "$1"' _ {} >"$work/results"
grep -v '^same$' "$work/results"
same=$(grep -c '^same$' "$work/results")
differ=$(grep -c '^differs' "$work/results")
echo "$same the same, $differ different"
[ "$differ" -eq 0 ]
