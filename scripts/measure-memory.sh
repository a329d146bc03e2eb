#!/usr/bin/env bash
# Headless memory against the length of play: the peak resident size of an
# autopilot run from the logo for a short and for a long time, each run
# several times with the two lengths interleaved. Prints min/median/max of
# each and the growth of the medians; the long run should peak within 2 MB
# of the short one.
#
#   scripts/measure-memory.sh [SIM] [REPEATS]   (default SIM:
#       build/release/bin/astrorescue-sim, REPEATS: 3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sim="${1:-$root/build/release/bin/astrorescue-sim}"
repeats="${2:-3}"
short_seconds=900   # 15 minutes of play
long_seconds=10800  # 3 hours
[[ -x $sim ]] || { echo "no simulator at $sim" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

peak_kb() {
    local report
    report=$(mktemp)
    /usr/bin/time -v "$sim" run --seconds "$1" --seed 1 --autopilot >/dev/null 2>"$report"
    sed -n 's/.*Maximum resident set size (kbytes): //p' "$report"
    rm -f "$report"
}

short=() long=()
for ((i = 0; i < repeats; ++i)); do
    short+=("$(peak_kb "$short_seconds")")
    long+=("$(peak_kb "$long_seconds")")
done

stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%d %d %d", v[1], v[int((NR+1)/2)], v[NR]}'; }
read -r smin smed smax <<<"$(stats "${short[@]}")"
read -r lmin lmed lmax <<<"$(stats "${long[@]}")"
printf 'peak RSS (KiB)   min      median   max\n'
printf '15 min          %-8d %-8d %-8d\n' "$smin" "$smed" "$smax"
printf '3 h             %-8d %-8d %-8d\n' "$lmin" "$lmed" "$lmax"
printf 'growth of the medians: %d KiB\n' "$((lmed - smed))"
