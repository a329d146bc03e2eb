#!/usr/bin/env bash
# Headless speed of the simulator: how many times real time it plays a level,
# start-up included, and the start-up alone (a run of 0 s). Every run plays
# the golden logs' scripted input at seed 1. The runs are interleaved: each
# round plays every level (and the start-up) once, after one warm-up round,
# so that a burst of load on the machine falls on all of them alike. Levels
# are ranked by their median CPU time (user + system), which such a burst
# inflates least; the wall times are shown beside it as min/median/max.
#   scripts/measure-headless.sh [SIM] [SECONDS] [RUNS] [A-L ...]
# Defaults: build/release/bin/astrorescue-sim, 120 s, 10 runs, all 32 levels.
# Prints one line per level, slowest first, then the start-up line:
#   7-4 cpu_ms=... wall_ms=min/median/max times_real_time=...
#   start-up cpu_ms=... wall_ms=min/median/max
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
input="$root/tests/golden/input.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one command once; appends "wall_ms cpu_ms" to the named file.
measure_once() {
    local out=$1
    shift
    local TIMEFORMAT="%R %U %S"
    local took
    took=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    awk -v t="$took" 'BEGIN { split(t, f, " "); printf "%.1f %.1f\n", f[1] * 1000, (f[2] + f[3]) * 1000 }' >>"$out"
}

names=("${levels[@]}" start-up)
play() {
    local name=$1 out=$2
    if [[ $name == start-up ]]; then
        measure_once "$out" "$sim" run --seed 1 --area 1 --level 1 --seconds 0
    else
        measure_once "$out" "$sim" run --seed 1 --input "$input" --area "${name%-*}" --level "${name#*-}" --seconds "$seconds"
    fi
}
for name in "${names[@]}"; do play "$name" /dev/null; done # warm-up round
for ((round = 0; round < runs; ++round)); do
    for name in "${names[@]}"; do play "$name" "$work/$name"; done
done

# "cpu_median wall_min wall_median wall_max" of one name's runs.
summarise() {
    sort -n -k2 "$1" | awk '{ c[NR] = $2 } END { printf "%.1f ", c[int((NR + 1) / 2)] }'
    sort -n -k1 "$1" | awk '{ w[NR] = $1 } END { printf "%.1f %.1f %.1f\n", w[1], w[int((NR + 1) / 2)], w[NR] }'
}
for run in "${levels[@]}"; do
    read -r cpu wmin wmed wmax < <(summarise "$work/$run")
    awk -v r="$run" -v c="$cpu" -v a="$wmin" -v m="$wmed" -v b="$wmax" -v s="$seconds" \
        'BEGIN { printf "%s cpu_ms=%.1f wall_ms=%.1f/%.1f/%.1f times_real_time=%.0f\n", r, c, a, m, b, s * 1000 / m }'
done | sort -t= -k2 -g -r
read -r cpu wmin wmed wmax < <(summarise "$work/start-up")
echo "start-up cpu_ms=$cpu wall_ms=$wmin/$wmed/$wmax"
