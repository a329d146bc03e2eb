#!/usr/bin/env bash
# The store kill test on its own (and the records file's), with KILLS kills
# (default 1000) instead of the 100 of every test run. Usage: scripts/store-kill.sh [KILLS] [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
preset=${2:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_engine_data test_records
ASTRO_STORE_KILLS=$kills "build/$preset/bin/test_engine_data" --gtest_filter='StoreKillTest.*'
# The records file beside the store, killed the same way.
ASTRO_STORE_KILLS=$kills "build/$preset/bin/test_records" --gtest_filter='RecordsKillTest.*'
