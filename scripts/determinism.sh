#!/usr/bin/env bash
# Determinism across builds and machines: the game must play the same on
# every build, or replays, the golden logs and the server stop agreeing.
#
#   scripts/determinism.sh march [JOBS] [ASSETS]   builds the simulator with
#       -march=x86-64-v3 (fused multiply-adds available) in build/x86-64-v3
#       and checks the golden logs with it; run through qemu-x86_64 where
#       this CPU lacks those instructions
#   scripts/determinism.sh aarch64 [JOBS] [ASSETS] [SIM]  cross-builds
#       the simulator for aarch64 in build/aarch64 and checks the golden logs
#       and (given another simulator SIM) its fingerprint under qemu-aarch64
#   scripts/determinism.sh fingerprint SIM...  every simulator given prints
#       the same fingerprint (astrorescue-sim fingerprint)
# Both builds are the simulator alone, without SDL (ASTRO_SIM_ONLY); given
# the generated assets of another build (ASSETS, e.g. build/release/assets),
# they reuse them instead of generating their own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

usage() {
    sed -n '5,17p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

# The configure options of a simulator-only build, reusing ASSETS when given.
sim_only_options() {
    local assets=${1:-}
    echo -DCMAKE_BUILD_TYPE=Release -DASTRO_WERROR=ON -DASTRO_SIM_ONLY=ON
    [[ -z $assets ]] || echo "-DASTRO_ASSETS_FROM=$(cd "$assets" && pwd)"
}

# Plays the 33 golden logs with the simulator (a program or a wrapper).
check_golden_logs() {
    local sim=$1 what=$2 failed=0 run
    for run in logo $(for a in 1 2 3 4 5 6 7 8; do for l in 1 2 3 4; do echo "$a-$l"; done; done); do
        scripts/golden-logs.sh check "$sim" "$run" >/dev/null || { scripts/golden-logs.sh check "$sim" "$run" || true; failed=1; }
    done
    [[ $failed -eq 0 ]] || exit 1
    echo "determinism: the $what simulator plays all 33 golden logs byte for byte"
}

march() {
    local jobs=${1:-4} build=build/x86-64-v3
    # shellcheck disable=SC2046
    cmake -S . -B "$build" -G Ninja $(sim_only_options "${2:-}") -DCMAKE_CXX_FLAGS=-march=x86-64-v3 >/dev/null
    cmake --build "$build" -j "$jobs" --target astrorescue-sim
    local sim=$root/$build/bin/astrorescue-sim
    if ! grep -qw avx2 /proc/cpuinfo || ! grep -qw fma /proc/cpuinfo; then
        command -v qemu-x86_64 >/dev/null || { echo "determinism: no x86-64-v3 CPU and no qemu-x86_64" >&2; exit 1; }
        local wrapper=$build/sim-under-qemu
        printf '#!/bin/sh\nexec qemu-x86_64 -cpu max "%s" "$@"\n' "$sim" >"$wrapper"
        chmod +x "$wrapper"
        sim=$root/$wrapper
    fi
    check_golden_logs "$sim" "-march=x86-64-v3"
}

aarch64() {
    local jobs=${1:-4} assets=${2:-} reference=${3:-} build=build/aarch64
    scripts/install-deps.sh --aarch64
    # shellcheck disable=SC2046
    cmake -S . -B "$build" -G Ninja $(sim_only_options "$assets") \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" >/dev/null
    cmake --build "$build" -j "$jobs" --target astrorescue-sim
    local wrapper=$build/sim-under-qemu
    printf '#!/bin/sh\nexec qemu-aarch64 -L /usr/aarch64-linux-gnu "%s" "$@"\n' "$root/$build/bin/astrorescue-sim" >"$wrapper"
    chmod +x "$wrapper"
    check_golden_logs "$root/$wrapper" aarch64
    [[ -z $reference ]] || fingerprint "$reference" "$root/$wrapper"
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
aarch64) shift; aarch64 "$@" ;;
fingerprint) shift; fingerprint "$@" ;;
*) usage ;;
esac
