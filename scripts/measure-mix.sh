#!/usr/bin/env bash
# What a player hears: captures the desktop game's mixed output while the
# autopilot plays from the logo (SDL's disk audio driver, a virtual display,
# a fresh data folder) and prints its levels:
#   seconds=150.0 peak_dbfs=-1.5 full_scale=0.0000% blocks_at_full_scale=0.00% rms_dbfs=-17.8 loudest_second_dbfs=-14.1
# full_scale counts the samples at or beyond full scale (they clip on a
# 16-bit device), blocks_at_full_scale the 50 ms blocks that hold one;
# rms_dbfs is the loudness of the whole capture and loudest_second_dbfs that
# of its loudest second. With --check it fails when a sample reaches full
# scale or the peak is above -1 dBFS.
# Usage: scripts/measure-mix.sh [--check] [SECONDS] [BUILD_DIR] [KEEP.wav]
#   defaults: 150 s, build/release; KEEP.wav keeps the capture (for
#   spectrograms: sox KEEP.wav -n spectrogram -o out.png).
# MIX_FORMAT names the samples the game hands the device: f32 (the game
# mixes in 32-bit float) or s16. MIX_ONLY=music or MIX_ONLY=effects starts
# the game with the other switched off (the points jingle counts as an
# effect), to measure each part alone.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
seconds=${1:-150}
build=${2:-build/release}
keep=${3:-}
format=${MIX_FORMAT:-f32}
game=$build/bin/astrorescue
[[ -x $game ]] || { echo "measure-mix: no game at $game (build the release preset first)" >&2; exit 2; }
for tool in sox Xvfb; do
  command -v "$tool" > /dev/null || { echo "measure-mix: needs $tool (scripts/install-deps.sh --ci)" >&2; exit 2; }
done
case $format in
  f32) sox_in=(-t raw -e floating-point -b 32) frame_bytes=8 ;;
  s16) sox_in=(-t raw -e signed-integer -b 16) frame_bytes=4 ;;
  *) echo "measure-mix: MIX_FORMAT is f32 or s16" >&2; exit 2 ;;
esac
sox_in+=(-r 44100 -c 2 -L)
case ${MIX_ONLY:-} in
  '') off= ;;
  music) off=SoundsEnabled ;;
  effects) off=MusicEnabled ;;
  *) echo "measure-mix: MIX_ONLY is music or effects" >&2; exit 2 ;;
esac

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "measure-mix: Xvfb did not start" >&2; exit 1; }

if [[ -n $off ]]; then
  # A store that has been through its first run keeps what it holds and
  # gains the defaults it lacks.
  mkdir -p "$work/data/astrorescue"
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<plist version="1.0">' \
    "<dict><key>Initialized</key><true/><key>$off</key><false/></dict>" '</plist>' > "$work/data/astrorescue/settings.plist"
fi

# The disk driver writes in real time, so the capture grows by a second a second.
bytes=$(awk -v s="$seconds" -v f="$frame_bytes" 'BEGIN { printf "%d", s * 44100 * f }')
DISPLAY=:$(cat "$work/display") XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/out.raw \
  "$game" --autopilot --window 640x360 > "$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
while (($(stat -c %s "$work/out.raw" 2> /dev/null || echo 0) < bytes)); do
  kill -0 "$game_pid" 2> /dev/null || { echo "measure-mix: the game stopped early:" >&2; cat "$work/game.log" >&2; exit 1; }
  sleep 1
done
kill "$game_pid"
wait "$game_pid" 2> /dev/null || true

# Exactly the seconds asked for, as 32-bit float so nothing clips on the way.
head -c "$bytes" "$work/out.raw" > "$work/capture.raw"
sox "${sox_in[@]}" "$work/capture.raw" -e floating-point -b 32 "$work/capture.wav"
[[ -z $keep ]] || cp "$work/capture.wav" "$keep"

stats=$(sox "$work/capture.wav" -n stats 2>&1)
peak=$(awk '/^Pk lev dB/ { print $4 }' <<< "$stats")
rms=$(awk '/^RMS lev dB/ { print $4 }' <<< "$stats")
# Samples at full scale (32767 of 32768 and beyond), and the 50 ms blocks
# (2205 frames) that hold one.
read -r full blocks total_blocks < <(sox "$work/capture.wav" -t f32 - | od -An -v -tf4 -w8 |
  awk -v fs=0.99996 '{ hit = ($1 >= fs || $1 <= -fs) + ($2 >= fs || $2 <= -fs); full += hit; if (hit) b[int((NR - 1) / 2205)] = 1 }
       END { n = 0; for (k in b) ++n; printf "%d %d %d\n", full, n, int((NR + 2204) / 2205) }')
# The loudest one-second window.
loudest=$(sox "$work/capture.wav" -n stats -w 1 2>&1 | awk '/^RMS Pk dB/ { print $4 }')
samples=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 44100 * 2 }')
awk -v s="$seconds" -v p="$peak" -v f="$full" -v n="$samples" -v b="$blocks" -v t="$total_blocks" -v r="$rms" -v l="$loudest" \
  'BEGIN { printf "seconds=%.1f peak_dbfs=%.1f full_scale=%.4f%% blocks_at_full_scale=%.2f%% rms_dbfs=%.1f loudest_second_dbfs=%.1f\n",
           s, p, 100 * f / n, 100 * b / (t > 0 ? t : 1), r, l }'
if ((check)); then
  ((full == 0)) || { echo "measure-mix: $full samples at full scale" >&2; exit 1; }
  awk -v p="$peak" 'BEGIN { exit !(p <= -1.0) }' || { echo "measure-mix: peak $peak dBFS is above -1 dBFS" >&2; exit 1; }
fi
