#!/usr/bin/env bash
# Plays the game headless for HOURS of game time (default 1; fractions work,
# 0.1667 is ten minutes) under the sanitizer build with leak detection, as
# fast as the machine goes. Runs take turns: the front end from start-up,
# then every level in order. Every other run the autopilot plays; the rest
# are fed random input (turns, thrust, fire, pause and resume, keys, taps
# anywhere, which also work the menus). There are 33 places to play, so the
# next round plays each of them the other way.
# Fails on any sanitizer report or abnormal exit and on resident memory that
# grows during a run; the memory over game time is written to
# build/soak/rss.tsv. Memory is sampled by game time, not wall time, so a
# run that plays its minutes in a fraction of a second gets its verdict too:
# the run takes screenshots into named pipes at even steps of game time, and
# stands still at each until the sample is read (see sample_by_game_time).
# Reports every level that makes no progress (nothing spawned, removed,
# scored or changed) for 60 s of game time, with the run's input and events
# kept in build/soak: whether a level moves on can depend on the player
# shooting what waits for it, so a stall is for a person to look at.
# Usage: scripts/soak.sh [HOURS]   (SOAK_SEED picks other random input)
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:-1}
seed=${SOAK_SEED:-1}

scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target astrorescue-sim
sim=build/asan/bin/astrorescue-sim
out=build/soak
rm -rf "$out"
mkdir -p "$out"

total=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }')
runs_per_cycle=33 # the front end and the 32 levels
# Runs of at least 5 min, long enough for memory to settle after loading and
# for a stalled level to show; at most 30 min each. A short soak therefore
# plays the first places only: every place needs about 2.75 hours.
run_seconds=$(awk -v t="$total" -v n="$runs_per_cycle" 'BEGIN { r = t / n; if (r < 300) r = 300; if (r > 1800) r = 1800; if (r > t) r = t; printf "%d", r }')

# Random input for one run: one action every 0.2..2 s.
make_input() {
  # Only this shell draws from RANDOM: a subshell would reseed it and the
  # same seed would no longer give the same input.
  local seconds=$1 t=0 controls=(left right fire thrust) directions=(down up) keys=(Space Return Up Down Z X)
  RANDOM=$2
  while [ "$t" -lt $((seconds * 1000)) ]; do
    t=$((t + 200 + RANDOM % 1800))
    local s
    printf -v s '%d.%03d' $((t / 1000)) $((t % 1000))
    case $((RANDOM % 10)) in
      0 | 1 | 2 | 3) echo "$s ${controls[RANDOM % 4]} ${directions[RANDOM % 2]}" ;;
      4 | 5) echo "$s tap $((RANDOM % 480)) $((RANDOM % 320))" ;;
      6) echo "$s key ${keys[RANDOM % 6]} down"; echo "$s key ${keys[RANDOM % 6]} up" ;;
      7) # pause, and resume a few seconds later so the level goes on
        local back=$((t + 1000 + RANDOM % 4000))
        echo "$s pause down"; echo "$s pause up"
        printf '%d.%03d pause down\n%d.%03d pause up\n' $((back / 1000)) $((back % 1000)) $((back / 1000)) $((back % 1000))
        t=$back ;;
      *) ;;
    esac
  done
}

# Longest stretch of game time without progress while a level was on.
longest_stall() {
  awk '
    /"event":"scene"/ { inLevel = ($0 ~ /kGameScene/); last = t }
    { if (match($0, /"t":[0-9.e+-]+/)) t = substr($0, RSTART + 4, RLENGTH - 4) + 0 }
    /"event":"(spawn|removed|score|lives|scene|level-complete|game-over)"/ { if (inLevel && t - last > worst) worst = t - last; last = t }
    END { if (inLevel && t - last > worst) worst = t - last; printf "%.1f", worst }' "$1"
}

# A small quarantine: freed memory is still checked for a while, and the
# resident size shows what the game holds rather than what ASan keeps.
# Flat memory: a run's samples after the first quarter (loading) are cut
# into three equal parts; memory counts as grown when the peak rises from
# each part to the next by more than 4 MB and 3 %. A new scene or level may
# raise the level once; only a steady rise passes both steps. Prints the
# rise over the last two parts in kB, "grew:" before it when it grew, "-"
# for runs too short to judge.
memory_growth() {
  awk '
    NF { v[n++] = $1 }
    function peak(from, to,   i, m) { m = 0; for (i = from; i < to; i++) if (v[i] > m) m = v[i]; return m }
    function rose(low, high) { return high - low > 4096 && high - low > low * 0.03 }
    END {
      if (n < 16) { print "-"; exit }
      q = int(n / 4)
      a = peak(q, 2 * q); b = peak(2 * q, 3 * q); c = peak(3 * q, n)
      print (rose(a, b) && rose(b, c) ? "grew:" : "") c - a
    }' "$1"
}

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=2
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Samples per run, at even steps of game time.
samples_per_run=64

# Reads the run's resident memory at each screenshot time: the simulator
# opens each pipe at that step of game time and waits there until it is
# read, so every sample belongs to its moment of play, however fast the run
# goes. A watcher releases the pipe being waited on if the run ends early.
# Appends one line per sample to $samples and to rss.tsv.
sample_by_game_time() { # pid run what fifo-folder
  local pid=$1 run=$2 what=$3 fifos=$4 k kb key value
  (
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    for f in "$fifos"/*.png; do
      if [ -p "$f" ]; then timeout 1 bash -c ': >"$1"' _ "$f" 2>/dev/null || true; fi
    done
    true
  ) &
  local watcher=$!
  for ((k = 1; k <= samples_per_run; k++)); do
    local fifo="$fifos/$k.png"
    exec 3<"$fifo"
    kb=
    while read -r key value _; do
      [ "$key" = VmRSS: ] && kb=$value
    done <"/proc/$pid/status" 2>/dev/null || true
    cat <&3 >/dev/null
    exec 3<&-
    rm -f "$fifo"
    [ -n "$kb" ] || break
    rss+=("$kb")
    echo "$kb" >>"$samples"
    printf '%d\t%s\t%s\t%s\n' "$run" "$what" "${shot_at[k]}" "$kb" >>"$out/rss.tsv"
  done
  rm -f "$fifos"/*.png
  wait "$watcher" 2>/dev/null || true
}

printf 'run\twhat\tgame_s\trss_kb\n' >"$out/rss.tsv"
problems=0
stalls=0
played=0
run=0
echo "soak: $total s of game time in runs of $run_seconds s"
while [ "$played" -lt "$total" ]; do
  slot=$((run % runs_per_cycle))
  if [ "$slot" -eq 0 ]; then
    what=front-end
    where=()
  else
    area=$(((slot - 1) / 4 + 1)) level=$(((slot - 1) % 4 + 1))
    what=$area-$level
    where=(--area "$area" --level "$level")
  fi
  if [ $((run % 2)) -eq 1 ]; then
    player=(--autopilot)
    what="$what/autopilot"
  else
    make_input "$run_seconds" $((seed * 1000 + run)) >"$out/input-$run.txt"
    player=(--input "$out/input-$run.txt")
    what="$what/random"
  fi
  fifos="$out/pipes-$run"
  rm -rf "$fifos"
  mkdir -p "$fifos"
  shots=()
  shot_at=()
  for ((k = 1; k <= samples_per_run; k++)); do
    shot_at[k]=$(awk -v r="$run_seconds" -v k="$k" -v n="$samples_per_run" 'BEGIN { printf "%.3f", r * k / (n + 1) }')
    mkfifo "$fifos/$k.png"
    shots+=(--screenshot "${shot_at[k]}:$fifos/$k.png")
  done
  "$sim" run "${where[@]}" --seconds "$run_seconds" --seed $((seed + run)) "${player[@]}" "${shots[@]}" \
    >"$out/events-$run.jsonl" 2>"$out/stderr-$run.txt" &
  pid=$!
  rss=()
  samples="$out/rss-$run.txt"
  : >"$samples"
  sample_by_game_time "$pid" "$run" "$what" "$fifos"
  status=0
  wait "$pid" || status=$?
  rm -rf "$fifos"
  stall=$(longest_stall "$out/events-$run.jsonl")
  growth=$(memory_growth "$samples")
  verdict=ok
  if [ "$status" -ne 0 ] || grep -qE 'Sanitizer|runtime error' "$out/stderr-$run.txt"; then verdict="sanitizer-or-exit-$status"; fi
  case $growth in
    grew:*) verdict="$verdict memory-$growth" ;;
    -) verdict="$verdict memory-not-sampled" ;;
  esac
  [ "$verdict" = ok ] || verdict=${verdict#ok }
  if awk -v s="$stall" 'BEGIN { exit !(s > 60) }'; then
    stalls=$((stalls + 1))
    verdict="$verdict, no progress for ${stall}s (see $out/events-$run.jsonl)"
  fi
  echo "run $run $what: ${run_seconds}s exit=$status longest-stall=${stall}s rss-change-kb=$growth peak-rss-kb=$(printf '%s\n' "${rss[@]:-0}" | sort -n | tail -1) $verdict"
  if [ "${verdict%%,*}" != ok ]; then
    problems=$((problems + 1))
    head -n 30 "$out/stderr-$run.txt" >&2
  fi
  played=$((played + run_seconds))
  run=$((run + 1))
done
echo "soak: $run runs, $played s of game time, $problems with problems, $stalls with a level making no progress for 60 s (memory over game time in $out/rss.tsv)"
[ "$problems" -eq 0 ]
