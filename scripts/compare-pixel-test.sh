#!/usr/bin/env bash
# The pixel test next to pygame's prebuilt-mask test on the same shapes, in
# one go, so both see the same machine load. Needs a release build and
# Debian's python3-pygame; the peer script is shared/peers/pygame_collision.py
# in the nearest folder above the checkout that has one (a worktree finds
# the same one as the main checkout), unless given.
#   scripts/compare-pixel-test.sh [PEER-SCRIPT]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

find_peer() {
    local dir=$root
    while [[ $dir != / ]]; do
        dir=$(dirname "$dir")
        if [[ -f $dir/shared/peers/pygame_collision.py ]]; then
            echo "$dir/shared/peers/pygame_collision.py"
            return 0
        fi
    done
    return 1
}

peer=${1:-$(find_peer || true)}
[[ -n $peer && -f $peer ]] || { echo "no peer script: give its path (shared/peers/pygame_collision.py)" >&2; exit 2; }
"$root/build/release/bin/bench_collision" --benchmark_filter='BM_PixelTestCpu/|BM_PixelTestDrawnReference' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|Benchmark'
SDL_AUDIODRIVER=dummy /usr/bin/python3 "$peer" 2>/dev/null | grep -E '^pygame (disc32|[0-9])'
