#!/usr/bin/env bash
# The page's tests: its parts in node (the option model, the client of the core with a fake
# worker, the worker with a module of its own, the word list's lines, the offline list, the
# service worker's install, the state, the messages), then the page in Debian's chromium, driven
# by playwright-core, against the native nanakamado-cli.
#   tests/web/run.sh [SITE_FOLDER [NANAKAMADO_CLI]]   (build/web and build/gcc/src/nanakamado-cli)
# playwright-core comes from the npm registry at the version the root package-lock.json pins
# (scripts/node-tools.sh); it drives /usr/bin/chromium and downloads no browser. Screenshots go
# to build/web-screenshots.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
site=$(realpath "${1:-$repo/build/web}")
cli=$(realpath "${2:-$repo/build/gcc/src/nanakamado-cli}")
bash "$repo/scripts/node-tools.sh"
cd "$repo/tests/web"
NANAKAMADO_WEB_ROOT=$site NANAKAMADO_CLI=$cli node --test --test-concurrency=1 options.test.mjs core_client.test.mjs \
  worker_host.test.mjs text_lines.test.mjs offline_list.test.mjs service_worker.test.mjs page_state.test.mjs messages.test.mjs page.test.mjs
