#!/usr/bin/env bash
# The page's tests: its option model and formats in node, then the page in Debian's chromium,
# driven by playwright-core, against the native nanakamado-cli.
#   tests/web/run.sh [SITE_FOLDER [NANAKAMADO_CLI]]   (build/web and build/gcc/src/nanakamado-cli)
# playwright-core comes from the npm registry at the version package-lock.json pins; it drives
# /usr/bin/chromium and downloads no browser. Screenshots go to build/web-screenshots.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
site=$(realpath "${1:-$repo/build/web}")
cli=$(realpath "${2:-$repo/build/gcc/src/nanakamado-cli}")
cd "$repo/tests/web"
pinned=$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")
installed=$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")
if [ "$pinned" != "$installed" ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts
fi
NANAKAMADO_WEB_ROOT=$site NANAKAMADO_CLI=$cli node --test --test-concurrency=1 options.test.mjs page.test.mjs
