#!/usr/bin/env bash
# Checks the subjects of the commits after the named starting commit: each at most 72 characters
# (counted as characters, not bytes). Usage: scripts/check-commits.sh [START [END]]
# START defaults to the commit from which the rule is kept; END to HEAD.
set -euo pipefail
cd "$(dirname "$0")/.."
start=${1:-51b1bc5b8aa1f65e9a01546d41a8255e7f033c53}
end=${2:-HEAD}
limit=72

if ! git cat-file -e "$start^{commit}" 2>/dev/null; then
  if [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    # A shallow clone holds only recent commits, all of them after the start.
    range=$end
  else
    echo "check-commits: no commit $start in this repository" >&2
    exit 1
  fi
else
  range=$start..$end
fi

# mawk counts bytes: python counts characters.
long=$(git log --format='%h %s' "$range" | python3 -c '
import sys
limit = int(sys.argv[1])
for line in sys.stdin.buffer.read().decode("utf-8", "replace").splitlines():
    subject = line.partition(" ")[2]
    if len(subject) > limit:
        print(f"{line} ({len(subject)} characters)")
' "$limit")
if [ -n "$long" ]; then
  echo "check-commits: these subjects run over $limit characters (the details belong in the body):" >&2
  echo "$long" >&2
  exit 1
fi
echo "check-commits: every subject after ${start:0:7} is at most $limit characters"
