#!/usr/bin/env bash
# Headless speed of the simulator: how many times real time it plays a level,
# start-up included, and the start-up alone (a run of 0 s). Every run plays
# the golden logs' scripted input at seed 1; hyperfine times RUNS runs of each
# after one warm-up and this prints medians of the wall time and the mean CPU
# time (user + system).
#   scripts/measure-headless.sh [SIM] [SECONDS] [RUNS] [A-L ...]
# Defaults: build/release/bin/astrorescue-sim, 120 s, 10 runs, all 32 levels.
# Prints one line per level, slowest first, then the start-up line:
#   7-4 wall_ms=... cpu_ms=... times_real_time=...
#   start-up wall_ms=... cpu_ms=...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sim=${1:-$root/build/release/bin/astrorescue-sim}
seconds=${2:-120}
runs=${3:-10}
shift $(($# < 3 ? $# : 3))
levels=("$@")
if [[ ${#levels[@]} -eq 0 ]]; then
    for area in 1 2 3 4 5 6 7 8; do
        for level in 1 2 3 4; do levels+=("$area-$level"); done
    done
fi
[[ -x $sim ]] || { echo "no simulator at $sim (build the release preset first)" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 2; }
input="$root/tests/golden/input.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Times one command line; prints "wall_ms cpu_ms" (median wall, mean CPU).
measure() {
    hyperfine --shell=none --warmup 1 --runs "$runs" --output=null --export-csv "$work/run.csv" "$1" >/dev/null 2>"$work/warnings"
    awk -F, 'NR == 2 { printf "%.1f %.1f\n", $4 * 1000, ($5 + $6) * 1000 }' "$work/run.csv"
}

for run in "${levels[@]}"; do
    read -r wall cpu < <(measure "$sim run --seed 1 --input $input --area ${run%-*} --level ${run#*-} --seconds $seconds")
    awk -v r="$run" -v w="$wall" -v c="$cpu" -v s="$seconds" \
        'BEGIN { printf "%s wall_ms=%.1f cpu_ms=%.1f times_real_time=%.0f\n", r, w, c, s * 1000 / w }'
done | sort -t= -k2 -g -r
read -r wall cpu < <(measure "$sim run --seed 1 --area 1 --level 1 --seconds 0")
echo "start-up wall_ms=$wall cpu_ms=$cpu"
