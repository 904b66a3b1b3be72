#!/usr/bin/env bash
# Installs the page's tools from the npm registry, at the versions package-lock.json pins, into
# node_modules/ (once; again when the lock changes): the JavaScript formatter and linter, the
# minifier of scripts/web-build.sh and playwright-core, which drives Debian's chromium in the
# page's tests and downloads no browser.
set -euo pipefail
cd "$(dirname "$0")/.."
stamp=node_modules/.installed-lock.json
if ! cmp -s package-lock.json "$stamp"; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >&2
  cp package-lock.json "$stamp"
fi
