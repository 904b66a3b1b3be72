#!/usr/bin/env bash
# How real the names sound: held-out rediscovery and held-out likelihood, for each preset word
# list and for the words of the Japanese manual pages, with fixed orders and priors, with
# Kneser–Ney smoothing, with the automatic settings (--auto), and with foswig (npm) at orders 2–4.
#
# Each list is dealt into two halves at random, always alike (nanakamado-bench-realism split).
# Each setting learns from one half and makes NAMES new names (--names, at most 500,000 walks,
# seed 1); the figures:
#   - rediscovery: the share of those names that are words of the other half;
#   - log-prob: the mean natural-log chance per symbol (the end of each word counted) that the
#     model learnt on the first half gives the other half's words, over the symbols it can make;
#     in brackets the share of symbols it cannot make at all (a chance of 0), where there are any.
# "best backoff" is the backoff order (1–6) and prior that give the other half the highest
# likelihood, found on that half itself: the best any fixed backoff setting can do.
#
#   bench/realism.sh [BUILD_DIR] [CORPUS_DIR] [NAMES]
#
# BUILD_DIR (default build/bench) holds src/nanakamado-cli and bench/nanakamado-bench-realism.
# With CORPUS_DIR (holding manja.utf8, made by bench/manpages-corpus.sh), the distinct
# katakana words of the manual pages are a list too. NAMES defaults to 5000. Node.js and npm are
# installed with apt-get when missing (as root or through sudo); foswig is installed from the npm
# registry, at the version bench/foswig/package-lock.json pins, into a temporary folder for the run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/bench}
corpus=${2:-}
names=${3:-5000}
cli="$build/src/nanakamado-cli"
realism="$build/bench/nanakamado-bench-realism"
for tool in "$cli" "$realism"; do
  if [ ! -x "$tool" ]; then
    echo "realism: $tool not found; build nanakamado-cli and nanakamado-bench-realism first" >&2
    exit 1
  fi
done

# shellcheck source=bench/apt_missing.sh
. "$here/apt_missing.sh"
apt_missing node=nodejs npm=npm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/foswig/package.json" "$here/foswig/package-lock.json" "$work/"
npm ci --prefix "$work" --no-audit --no-fund --silent >/dev/null
export NODE_PATH="$work/node_modules"

lists=()
for preset in "$here"/../data/presets/*.txt; do
  lists+=("$(basename "$preset" .txt)=$preset")
done
if [ -n "$corpus" ]; then
  "$cli" extract "$corpus/manja.utf8" | LC_ALL=C sort -u >"$work/manpages.txt"
  lists+=("manual-page words=$work/manpages.txt")
fi

# label and options of generate; a backoff:N[:PRIOR] or kn:N setting names the same model for
# the held-out likelihood
settings=(
  "order 1|--order 1|backoff:1"
  "order 2|--order 2|backoff:2"
  "order 3|--order 3|backoff:3"
  "order 4|--order 4|backoff:4"
  "order 3, prior 0.01|--order 3 --prior 0.01|backoff:3:0.01"
  "kn, order 2|--smoothing kn --order 2|kn:2"
  "kn, order 3|--smoothing kn --order 3|kn:3"
  "kn, order 4|--smoothing kn --order 4|kn:4"
  "kn, order 6|--smoothing kn --order 6|kn:6"
  "automatic (--auto)|--auto|auto"
)

# The share of the names (one a line in $1) that are words of the held-out half ($2).
rediscovery() {
  local found hits
  found=$(grep -c . "$1" || true)
  hits=$(LC_ALL=C sort -u "$1" | LC_ALL=C comm -12 - <(LC_ALL=C sort -u "$2") | grep -c . || true)
  if [ "$found" -eq 0 ]; then
    printf '%6d | — ' 0
  else
    awk -v f="$found" -v h="$hits" 'BEGIN { printf "%6d | %5.1f %% ", f, 100 * h / f }'
  fi
}

for entry in "${lists[@]}"; do
  label=${entry%%=*}
  list=${entry#*=}
  train="$work/train.txt"
  heldout="$work/heldout.txt"
  "$realism" split "$list" "$train" "$heldout"
  read -r min max < <("$cli" analyse --words "$train" |
    awk -F': ' '/^MinLength/ {min = $2} /^MaxLength/ {max = $2} END {print min, max}')
  echo
  echo "### $label ($(grep -c . "$list") words; halves of $(grep -c . "$train") and $(grep -c . "$heldout"))"
  echo
  echo "| setting | names | rediscovery | log-prob |"
  echo "| --- | ---: | ---: | ---: |"
  held=()
  for setting in "${settings[@]}"; do held+=("${setting##*|}"); done
  "$realism" heldout "$train" "$heldout" "${held[@]}" best-backoff >"$work/heldout.tsv"
  figure() {
    awk -F'\t' -v s="$1" '$1 == s {
      printf "%.4f", $2
      if ($3 > 0) printf " (%.2f %% impossible)", $3
      if ($4 != "" && s != "best-backoff") printf ", chose %s", $4
    }' "$work/heldout.tsv"
  }
  for setting in "${settings[@]}"; do
    name=${setting%%|*}
    rest=${setting#*|}
    options=${rest%%|*}
    # shellcheck disable=SC2086 # the options are words
    "$cli" generate --words --names "$names" --max-walks 500000 --seed 1 $options "$train" >"$work/names.txt" 2>/dev/null || true
    echo "| $name | $(rediscovery "$work/names.txt" "$heldout")| $(figure "${setting##*|}") |"
  done
  best=$(awk -F'\t' '$1 == "best-backoff" {print $4}' "$work/heldout.tsv")
  IFS=: read -r _ order prior <<<"$best"
  "$cli" generate --words --names "$names" --max-walks 500000 --seed 1 --order "$order" --prior "$prior" "$train" \
    >"$work/names.txt" 2>/dev/null || true
  echo "| best backoff (order $order, prior $prior) | $(rediscovery "$work/names.txt" "$heldout")| $(figure best-backoff) |"
  for order in 2 3 4; do
    node "$here/foswig_names.cjs" "$train" "$order" "$names" "$min" "$max" >"$work/names.txt"
    echo "| foswig, order $order | $(rediscovery "$work/names.txt" "$heldout")| — |"
  done
done

echo
echo "Choosing the settings (--auto), best of 5 in one process:"
"$realism" choose "$here/../data/presets/japanese-places.txt" 5
