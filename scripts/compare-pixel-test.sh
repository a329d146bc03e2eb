#!/usr/bin/env bash
# The pixel test next to pygame's prebuilt-mask test on the same shapes, in
# one go, so both see the same machine load. Needs a release build and
# Debian's python3-pygame; the peer script is ../shared/peers/pygame_collision.py
# beside the repository unless given.
#   scripts/compare-pixel-test.sh [PEER-SCRIPT]
set -euo pipefail
peer=${1:-$(dirname "$0")/../../shared/peers/pygame_collision.py}
build/release/bin/bench_collision --benchmark_filter='BM_PixelTestCpu/|BM_PixelTestDrawnReference' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|Benchmark'
SDL_AUDIODRIVER=dummy /usr/bin/python3 "$peer" 2>/dev/null | grep -E '^pygame (disc32|[0-9])'
