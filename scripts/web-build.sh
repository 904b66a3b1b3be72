#!/usr/bin/env bash
# Builds the browser page into build/web/, a complete static site: the page (web/, bundled and
# minified by scripts/web-site.mjs, its files named with hashes of their bytes, gzip and brotli
# copies beside them, the service worker's list made from the site), the core as WebAssembly
# (nanakamado.js, .wasm, .data with ICU's data), the preset word lists (presets/, with
# presets.json listing them), nanakamado-cli's option table (options.json) and the third-party
# licences (licenses/).
#
# ICU and uchardet for WebAssembly come from scripts/web-deps.sh, built from Debian's source
# packages once per machine and version (see there for NANAKAMADO_WEB_DEPS, the folder they are
# kept in). The module's own build is build/wasm.
set -euo pipefail
shopt -s inherit_errexit  # a step that fails inside $(...) stops the run too
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

for tool in emcmake cmake ninja node icupkg; do
  command -v "$tool" >/dev/null || {
    echo "web-build: $tool is missing; run scripts/setup.sh" >&2
    exit 1
  }
done
# emcc's JavaScript steps need the modules of Debian's node packages.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

deps=$(scripts/web-deps.sh build/web-deps)
icu_root=$(sed -n 's/^ICU_ROOT=//p' <<<"$deps")
uchardet_root=$(sed -n 's/^UCHARDET_ROOT=//p' <<<"$deps")
icu_archive=$(find "$icu_root/share/icu" -maxdepth 1 -name 'icudt*l.dat' | head -n 1)

# The libraries are found in these folders (and emscripten's own), uchardet through its
# pkg-config file as in the native build: its file only, never the machine's. Its include folder's
# parent stands where the native compiler has /usr/include: the core includes <uchardet/uchardet.h>.
PKG_CONFIG_LIBDIR=$uchardet_root/lib/pkgconfig PKG_CONFIG_PATH= emcmake cmake -S . -B build/wasm -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DNANAKAMADO_GUI=OFF -DNANAKAMADO_TESTS=OFF -DNANAKAMADO_BENCH=OFF \
  -DCMAKE_FIND_ROOT_PATH="$icu_root;$uchardet_root" -DCMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES="$uchardet_root/include" \
  -DNANAKAMADO_ICU_DATA_ARCHIVE="$icu_archive" >/dev/null
cmake --build build/wasm -j "$jobs" --target nanakamado_web
bash scripts/node-tools.sh

# The site, put together beside the old one and then put in its place.
site=build/web
next=$(mktemp -d build/web.next.XXXXXX)
trap 'rm -rf "$next"' EXIT
cp data/icons/nanakamado.svg "$next"/
cp build/wasm/src/web/nanakamado.js build/wasm/src/web/nanakamado.wasm build/wasm/src/web/nanakamado.data "$next"/
mkdir "$next/presets" "$next/licenses"
cp data/presets/* "$next/presets"/
cp "$icu_root/share/icu/LICENSE" "$next/licenses/ICU.txt"
cp "$uchardet_root/share/doc/uchardet/COPYING" "$next/licenses/uchardet.txt"
node scripts/web-site.mjs "$next"
chmod -R a+rX "$next"
rm -rf "$site"
mv "$next" "$site"
trap - EXIT
echo "web-build: the page is in $site"
