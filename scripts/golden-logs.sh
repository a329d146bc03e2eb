#!/usr/bin/env bash
# Golden event logs: the simulator's full output for every level and for a
# run from the logo, played with one scripted input at a fixed seed. Code
# that must not change what the game does is checked against them.
#
#   scripts/golden-logs.sh record [SIM]   re-record every log (default SIM:
#                                         build/release/bin/astrorescue-sim)
#   scripts/golden-logs.sh check SIM RUN  replay one run (logo, or A-L such
#                                         as 3-2) and compare byte for byte
#
# Timing figures ("..._us" fields) are measurements, not behaviour: they are
# dropped before a log is stored or compared.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/tests/golden"
input="$dir/input.txt"
seed=1
level_seconds=35
logo_seconds=45

usage() {
    sed -n '6,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

runs() {
    echo logo
    for area in 1 2 3 4 5 6 7 8; do
        for level in 1 2 3 4; do echo "$area-$level"; done
    done
}

# Prints one run's log, timing fields removed.
play() {
    local sim=$1 run=$2
    local args=(run --seed "$seed" --input "$input")
    if [[ $run == logo ]]; then
        args+=(--seconds "$logo_seconds")
    else
        args+=(--area "${run%-*}" --level "${run#*-}" --seconds "$level_seconds")
    fi
    "$sim" "${args[@]}" | sed -E 's/,"[A-Za-z0-9_]+_us":[^,}]*//g'
}

record() {
    local sim=${1:-$root/build/release/bin/astrorescue-sim}
    [[ -x $sim ]] || { echo "no simulator at $sim (build it first)" >&2; exit 2; }
    local run
    for run in $(runs); do
        play "$sim" "$run" >"$dir/$run.jsonl"
    done
    echo "recorded $(runs | wc -l) logs in $dir ($(du -ch "$dir"/*.jsonl | tail -1 | cut -f1))"
}

check() {
    local sim=$1 run=$2
    local expected="$dir/$run.jsonl"
    [[ -f $expected ]] || { echo "no golden log $expected" >&2; exit 2; }
    local actual
    actual=$(mktemp)
    trap "rm -f '$actual'" EXIT
    if ! play "$sim" "$run" >"$actual"; then
        echo "$run: the simulator failed; its output so far:"
        tail -n 5 "$actual"
        return 1
    fi
    if cmp -s "$expected" "$actual"; then
        echo "$run: identical ($(wc -l <"$expected") lines)"
        return 0
    fi
    # The first line where the two differ, or where one of them ends.
    local line
    line=$(awk 'NR == FNR { want[FNR] = $0; n = FNR; next }
                { m = FNR; if (FNR > n || want[FNR] != $0) { print FNR; found = 1; exit } }
                END { if (!found) print m + 1 }' "$expected" "$actual")
    echo "$run: the log differs from $expected from line $line on"
    echo "expected: $(sed -n "${line}p" "$expected")"
    echo "actual:   $(sed -n "${line}p" "$actual")"
    echo "(re-record with scripts/golden-logs.sh record when the change is meant)"
    return 1
}

case ${1:-} in
record) shift; record "$@" ;;
check) [[ $# -eq 3 ]] || usage; check "$2" "$3" ;;
*) usage ;;
esac
