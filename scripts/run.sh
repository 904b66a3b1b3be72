#!/usr/bin/env bash
# Builds and starts the window. Arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/release/src/nanakamado "$@"
