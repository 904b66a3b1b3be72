#!/usr/bin/env bash
# Lays out every tracked C++ file as .clang-format says, and every JavaScript file as
# .prettierrc.json says (the check in scripts/test.sh fails on drift); then lints the JavaScript.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' '*.inc' | xargs -0 clang-format -i
bash scripts/node-tools.sh
git ls-files -z '*.js' '*.mjs' '*.cjs' 'web/*.html' 'web/*.css' | xargs -0 node_modules/.bin/prettier --write --log-level warn
node_modules/.bin/eslint .
