#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [debug|release|asan]
# The debug preset leaves out the whole-game playthrough (label "long",
# minutes unoptimised); release and asan (what CI runs) run it too.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
scripts/install-deps.sh --server
cmake --preset "$preset"
cmake --build --preset "$preset"
skip=()
if [[ $preset == debug ]]; then skip=(-LE long); fi
ctest --preset "$preset" -j "$(nproc)" "${skip[@]}"
