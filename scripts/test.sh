#!/usr/bin/env bash
# Builds and runs the whole test suite: the commit subjects' length, the formatting check (every
# tracked C++ file as .clang-format lays it out, every JavaScript file as .prettierrc.json does,
# and eslint), g++ with warnings as errors (all tests, the window's headless and under openbox,
# the latter in C.UTF-8 and ja_JP.UTF-8, and the benchmarks built but not run), the Windows
# edition (built with MinGW-w64, tested under wine), clang with warnings as errors and
# AddressSanitizer and
# UndefinedBehaviorSanitizer (all tests again), the page (built once; its module compared in node,
# the page itself driven in chromium, both against the g++ build's nanakamado-cli), and a short
# bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

echo "== commit subjects"
bash scripts/check-commits.sh

echo "== formatting"
if ! git ls-files -z '*.cpp' '*.h' '*.inc' | xargs -0 clang-format --dry-run --Werror; then
  echo "formatting: the files above drift from .clang-format; run scripts/format.sh" >&2
  exit 1
fi
bash scripts/node-tools.sh
if ! git ls-files -z '*.js' '*.mjs' '*.cjs' 'web/*.html' 'web/*.css' | xargs -0 node_modules/.bin/prettier --check --log-level warn; then
  echo "formatting: the files above drift from .prettierrc.json; run scripts/format.sh" >&2
  exit 1
fi
node_modules/.bin/eslint .

echo "== g++ build and tests"
cmake -S . -B build/gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DNANAKAMADO_WERROR=ON -DNANAKAMADO_BENCH=ON >/dev/null
cmake --build build/gcc -j "$jobs"
ctest --test-dir build/gcc --output-on-failure -j "$jobs"

echo "== Windows: built with MinGW-w64; the core, the CLI against the g++ build's and the window under wine"
bash scripts/windows-build.sh --tests
bash scripts/windows-test.sh build/gcc/src/nanakamado-cli

echo "== the page: built once; its module in node, then the page in chromium, against the native tool"
bash scripts/web-build.sh
NANAKAMADO_WEB_ROOT=build/web NANAKAMADO_CLI=build/gcc/src/nanakamado-cli node --test tests/web/module.test.mjs
bash tests/web/run.sh build/web build/gcc/src/nanakamado-cli

echo "== clang build (everything, warnings as errors) with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNANAKAMADO_WERROR=ON -DNANAKAMADO_SANITIZE=ON \
  -DNANAKAMADO_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" -L core
# The window's tests too; Qt keeps caches (fonts, plugins) to the end, so leaks are not judged there.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/asan --output-on-failure -j "$jobs" -L gui

echo "== fuzzing (bounded)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNANAKAMADO_FUZZ=ON -DNANAKAMADO_GUI=OFF \
  -DNANAKAMADO_TESTS=OFF -DNANAKAMADO_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir "$corpus/pipeline" "$corpus/settings"
cp tests/fuzz/corpus/* "$corpus/pipeline"/
cp tests/fuzz/corpus-settings/* "$corpus/settings"/
# Each target with its dictionary of keys, markers and edge values. A crash's input is written to
# the temporary folder, not the working tree; the lines shown end with it in Base64.
build/fuzz/tests/fuzz/nanakamado_fuzz -max_total_time=180 -rss_limit_mb=2048 -dict=tests/fuzz/pipeline.dict \
  -artifact_prefix="$corpus/" "$corpus/pipeline" 2>&1 | tail -n 3
# Three minutes for the pipeline and five for the settings file: what a few minutes of fuzzing
# find (a fault in how the settings file keeps its encoding took from seconds to six minutes).
build/fuzz/tests/fuzz/nanakamado_fuzz_settings -max_total_time=300 -rss_limit_mb=2048 -dict=tests/fuzz/settings.dict \
  -artifact_prefix="$corpus/" "$corpus/settings" 2>&1 | tail -n 3
echo "fuzzing: no crash in 180 s of the main job and 300 s of the settings file"
