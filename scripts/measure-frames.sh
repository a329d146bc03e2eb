#!/usr/bin/env bash
# Frame pacing of the desktop game: the autopilot plays for SECONDS in a
# window under Xvfb (openbox as the window manager) while the game logs every
# frame's start and the game steps it ran (--frame-log), then prints the gaps
# between frames and how many frames ran no step or more than one.
#   scripts/measure-frames.sh [GAME-BINARY] [SECONDS] [WxH]
# Prints: frames=... fps=... gap_mean_ms=... gap_p99_ms=... gap_max_ms=...
#         gaps_over_20ms=... frames_without_step=... frames_with_more_steps=...
# On a quiet machine every frame runs one step and no gap exceeds 20 ms; the
# first two seconds (loading) are left out. The gaps of the screen as shown
# are those of the loop: the software presenter shows each frame when drawn.
set -euo pipefail
game=${1:-build/release/bin/astrorescue}
seconds=${2:-60}
size=${3:-1280x720}
display=:$((90 + RANDOM % 800))
work=$(mktemp -d)
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [[ -n ${game_pid:-} ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY=$display XDG_DATA_HOME=$work SDL_AUDIODRIVER=dummy \
    "$game" --autopilot --window "$size" --frame-log "$work/frames.txt" >/dev/null 2>&1 &
game_pid=$!
sleep "$((seconds + 2))"
kill -TERM "$game_pid"
wait "$game_pid" || true
game_pid=
# Frame starts after the first two seconds; gaps in ms, sorted for the p99.
awk '$1 >= 2' "$work/frames.txt" >"$work/play.txt"
awk 'NR > 1 { printf "%.3f\n", ($1 - last) * 1000 } { last = $1 }' "$work/play.txt" | sort -n >"$work/gaps.txt"
n=$(wc -l <"$work/gaps.txt")
if ((n == 0)); then
    echo "no frames logged" >&2
    exit 1
fi
p99=$(sed -n "$(((n * 99 + 99) / 100))p" "$work/gaps.txt")
awk -v p99="$p99" '
    FNR == NR { sum += $1; if ($1 > max) max = $1; if ($1 > 20) over++; next }
    { frames++; if ($2 == 0) none++; if ($2 > 1) more++ }
    END {
        printf "frames=%d fps=%.2f gap_mean_ms=%.3f gap_p99_ms=%.3f gap_max_ms=%.3f gaps_over_20ms=%d frames_without_step=%d frames_with_more_steps=%d\n",
            frames, (frames - 1) / (sum / 1000), sum / (frames - 1), p99, max, over, none, more
    }' "$work/gaps.txt" "$work/play.txt"
