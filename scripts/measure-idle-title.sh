#!/usr/bin/env bash
# Resident memory and CPU of the desktop game sitting on its title screen in
# a window under Xvfb (openbox as the window manager). The game runs from the
# logo through the story to the title for WAIT seconds, then its CPU time is
# sampled for SAMPLE seconds.
#   scripts/measure-idle-title.sh [GAME-BINARY] [WAIT] [SAMPLE]
# Prints: rss_mb=... hwm_mb=... threads=... cpu_percent_of_one_core=...
set -euo pipefail
game=${1:-build/release/bin/astrorescue}
wait_s=${2:-50}
sample_s=${3:-10}
display=:$((90 + RANDOM % 800))
store=$(mktemp -d)
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [[ -n ${game_pid:-} ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$store"
}
trap cleanup EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY=$display XDG_DATA_HOME=$store SDL_AUDIODRIVER=dummy "$game" --window 1026x600 >/dev/null 2>&1 &
game_pid=$!
sleep "$wait_s"
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
before=$(cpu)
sleep "$sample_s"
after=$(cpu)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
threads=$(awk '/Threads/ {print $2}' "/proc/$game_pid/status")
if [[ -n ${SCREENSHOT:-} ]]; then DISPLAY=$display import -window root "$SCREENSHOT" 2>/dev/null || true; fi
awk -v r="$rss" -v h="$hwm" -v t="$threads" -v b="$before" -v a="$after" -v k="$ticks" -v s="$sample_s" \
    'BEGIN { printf "rss_mb=%.1f hwm_mb=%.1f threads=%d cpu_percent_of_one_core=%.1f\n", r / 1024, h / 1024, t, (a - b) / k / s * 100 }'
