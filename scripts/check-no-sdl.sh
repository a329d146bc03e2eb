#!/usr/bin/env bash
# The programs that run without a display (the simulator, the leaderboard
# server with its replay verifier) must not load SDL: they start faster and
# run where no SDL is installed.
#   scripts/check-no-sdl.sh PROGRAM...
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
failed=0
for program in "$@"; do
    libraries=$(ldd "$program") || { echo "check-no-sdl: ldd cannot read $program" >&2; exit 2; }
    if grep -i 'libSDL2' <<<"$libraries"; then
        echo "check-no-sdl: $program loads SDL" >&2
        failed=1
    else
        echo "check-no-sdl: $program: $(wc -l <<<"$libraries") libraries, no SDL"
    fi
done
exit $failed
