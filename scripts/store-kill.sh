#!/usr/bin/env bash
# The store kill tests on their own, longer than in every test run: the
# desktop store (and the records file beside it) killed KILLS times (default
# 1000, against 100), most of them inside a flush, with a second copy opening
# the folder every other round; then, when the browser build is there
# (build/web, scripts/web-test.sh makes it), the whole browser killed right
# after a save WEB_KILLS times (default 10, against 1).
# Usage: scripts/store-kill.sh [KILLS] [PRESET] [WEB_KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
preset=${2:-asan}
web_kills=${3:-10}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_engine_data test_records
ASTRO_STORE_KILLS=$kills "build/$preset/bin/test_engine_data" --gtest_filter='StoreKillTest.*'
# The records file beside the store, killed the same way.
ASTRO_STORE_KILLS=$kills "build/$preset/bin/test_records" --gtest_filter='RecordsKillTest.*'
if [ ! -f build/web/astrorescue.wasm ]; then
  echo "store-kill: no browser build in build/web (scripts/web-test.sh makes one): the browser's kills are left out"
  exit 0
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web
ASTRO_WEB_STORE_KILLS=$web_kills node --test --test-name-pattern='killed' store.test.mjs
