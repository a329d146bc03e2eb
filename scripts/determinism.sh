#!/usr/bin/env bash
# Determinism across builds and machines: the game must play the same on
# every build, or replays, the golden logs and the server stop agreeing.
#
#   scripts/determinism.sh march [JOBS]      builds the simulator with
#       -march=x86-64-v3 (fused multiply-adds available) in build/x86-64-v3
#       and checks the golden logs with it; run through qemu-x86_64 where
#       this CPU lacks those instructions
#   scripts/determinism.sh fingerprint SIM...  every simulator given prints
#       the same fingerprint (astrorescue-sim fingerprint)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

usage() {
    sed -n '5,11p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

march() {
    local jobs=${1:-4} build=build/x86-64-v3
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTRO_WERROR=ON -DASTRO_BUILD_TESTS=OFF \
        -DASTRO_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-march=x86-64-v3 >/dev/null
    cmake --build "$build" -j "$jobs" --target astrorescue-sim
    local sim=$root/$build/bin/astrorescue-sim
    if ! grep -qw avx2 /proc/cpuinfo || ! grep -qw fma /proc/cpuinfo; then
        command -v qemu-x86_64 >/dev/null || { echo "determinism: no x86-64-v3 CPU and no qemu-x86_64" >&2; exit 1; }
        local wrapper=$build/sim-under-qemu
        printf '#!/bin/sh\nexec qemu-x86_64 -cpu max "%s" "$@"\n' "$sim" >"$wrapper"
        chmod +x "$wrapper"
        sim=$root/$wrapper
    fi
    local failed=0 run
    for run in logo $(for a in 1 2 3 4 5 6 7 8; do for l in 1 2 3 4; do echo "$a-$l"; done; done); do
        scripts/golden-logs.sh check "$sim" "$run" >/dev/null || { scripts/golden-logs.sh check "$sim" "$run" || true; failed=1; }
    done
    [[ $failed -eq 0 ]] || exit 1
    echo "determinism: the -march=x86-64-v3 simulator plays all 33 golden logs byte for byte"
}

fingerprint() {
    [[ $# -ge 2 ]] || usage
    local first="" sim print
    for sim in "$@"; do
        print=$("$sim" fingerprint)
        echo "$sim: $print"
        if [[ -z $first ]]; then
            first=$print
        elif [[ $print != "$first" ]]; then
            echo "determinism: the fingerprints differ" >&2
            exit 1
        fi
    done
}

case ${1:-} in
march) shift; march "$@" ;;
fingerprint) shift; fingerprint "$@" ;;
*) usage ;;
esac
