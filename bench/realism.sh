#!/usr/bin/env bash
# How real the names sound (bench/realism.py; bench/README.md says what each figure means).
#
#   bench/realism.sh [--build DIR] [--corpus DIR] [--lists L,...] [--halvings N] [--rows R,...]
#                    [--jobs N] [--json FILE]
#   bench/realism.sh --self-test        the tests of the benchmark's own measures and of its peer
#
# DIR of --build (default build/bench) holds src/nanakamado-cli.
# The manual pages' words come from the corpus of bench/manpages-corpus.sh in the folder of
# --corpus (default /tmp/corpus; made there when missing). Node.js, npm and scikit-learn (Debian's
# python3-sklearn) are installed with apt-get when missing (as root or through sudo); foswig from
# the npm registry, at the version bench/foswig/package-lock.json pins, into a temporary folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/apt_missing.sh
. "$here/apt_missing.sh"
apt_missing node=nodejs npm=npm
apt_missing_python sklearn=python3-sklearn

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/foswig/package.json" "$here/foswig/package-lock.json" "$work/"
npm ci --prefix "$work" --no-audit --no-fund --silent >/dev/null
export NODE_PATH="$work/node_modules"

if [ "${1:-}" = --self-test ]; then
  /usr/bin/python3 "$here/realism_measures_test.py"
  node --test "$here/foswig_names.test.cjs"
  exit
fi
/usr/bin/python3 "$here/realism.py" "$@"
