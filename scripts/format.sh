#!/usr/bin/env bash
# Lays out every tracked C++ file as .clang-format says (the check in scripts/test.sh fails on drift).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.inc' | xargs -0 clang-format -i
