#!/usr/bin/env bash
# Measures the leaderboard server on this machine, loopback only, every run
# bounded in time: verification throughput, a 2-hour game's verification,
# the top-100 and rank reads at 10^6 stored scores on SQLite and PostgreSQL
# (wrk, 200 connections), and 200 players submitting at once for 10 minutes.
#   scripts/server-load.sh           the whole measure (about 20 minutes)
#   scripts/server-load.sh --short   a small, quick version of each (CI)
#   --only verify|reads|load         one of the three measures (with or without --short)
# SCORES, LOAD_CLIENTS, LOAD_SECONDS, READ_SECONDS, READ_ROUNDS override the
# sizes; ASTRO_SERVER_BUILD names a configured release build to use (CI
# passes build/release) instead of making build/server-bench;
# ASTRO_SERVER_BINARIES names a folder of already built programs to run as
# they are (to measure an older build beside a newer one).
# Figures go to stdout; the work folder is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
short=0
only=
while [ $# -gt 0 ]; do
  case $1 in
    --short) short=1 ;;
    --only) only=${2:-}; shift ;;
    *) echo "usage: $0 [--short] [--only verify|reads|load]" >&2; exit 2 ;;
  esac
  shift
done
case $only in
  "" | verify | reads | load) ;;
  *) echo "server-load.sh: --only takes verify, reads or load" >&2; exit 2 ;;
esac
# stage NAME: whether this run measures NAME.
stage() { [ -z "$only" ] || [ "$only" = "$1" ]; }
if [ $short -eq 1 ]; then
  scores=${SCORES:-20000}; clients=${LOAD_CLIENTS:-20}; load_seconds=${LOAD_SECONDS:-15}
  read_seconds=${READ_SECONDS:-5}; read_rounds=${READ_ROUNDS:-1}; level_replays=20; game_replays=6
else
  scores=${SCORES:-1000000}; clients=${LOAD_CLIENTS:-200}; load_seconds=${LOAD_SECONDS:-600}
  read_seconds=${READ_SECONDS:-30}; read_rounds=${READ_ROUNDS:-3}; level_replays=300; game_replays=400
fi
jobs=${ASTRO_JOBS:-4}
scripts/install-deps.sh --server

if [ -n "${ASTRO_SERVER_BINARIES:-}" ]; then
  bin_dir=$(cd "$ASTRO_SERVER_BINARIES" && pwd)
else
  build=${ASTRO_SERVER_BUILD:-build/server-bench}
  [ -n "${ASTRO_SERVER_BUILD:-}" ] ||
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTRO_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$jobs" --target astrorescue-server astrorescue-sim astrorescue-server-load
  bin_dir=$root/$build/bin
fi
server_bin=$bin_dir/astrorescue-server
sim=$bin_dir/astrorescue-sim
load=$bin_dir/astrorescue-server-load
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

work=$(mktemp -d /tmp/astro-server-load-XXXXXX)
server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT

# start_server LOG ARGS...: a server on a free port; sets url and server_pid.
start_server() {
  local log=$1
  shift
  "$server_bin" --port 0 --http-threads 256 --rate 1000000 --burst 1000000 --queue 2000 \
    --time-slack 100000000 "$@" >"$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    url=$(grep -o 'http://127.0.0.1:[0-9]*' "$log" | head -1 || true)
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "server-load.sh: the server did not start:" >&2
  cat "$log" >&2
  exit 1
}

echo "== recording replays"
mkdir -p "$work/level" "$work/games"
if stage verify; then
    for seed in $(seq "$level_replays"); do
      "$sim" run --area 1 --level 1 --seconds 120 --autopilot --seed "$seed" --record "$work/level/$seed.replay" >/dev/null
    done
fi
if stage load; then
  for seed in $(seq "$game_replays"); do
    # Nobody at the controls: a game over after four minutes or so, a run the boards take.
    "$sim" run --area 1 --level 1 --seconds 300 --seed "$seed" --record "$work/games/$seed.replay" >/dev/null
  done
fi

if stage verify; then
  echo "== verification throughput: $level_replays replays of 120 s of play, one verification thread"
  start_server "$work/throughput.log" --data "$work/throughput"
  "$load" --server "$url" --replays "$work/level" --clients 4 --once >"$work/throughput.json"
  stop_server
  python3 - "$work/throughput.json" "$level_replays" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
n = int(sys.argv[2])
s = r["secondsUntilAllDecided"]
print(f"  {n} replays verified in {s:.1f} s: {n / s * 60:.0f} per minute on one core; verdicts {r['verdicts']}")
PY

  if [ $short -eq 0 ]; then
    echo "== a whole game with the autopilot, verified"
    "$sim" run --area 1 --level 1 --autopilot --seconds 7200 --record "$work/whole.replay" >/dev/null || true
    /usr/bin/time -f "  verified in %e s (%M KB peak)" "$sim" verify "$work/whole.replay" | sed 's/^/  /' || true
  fi
fi

# The seeds write players, runs and best entries 1..$scores on the game board,
# and the counts per score range that ranks are read from (RankCounts.h).
# The run columns that best entries also hold (schema version 4) are left at
# their default, 0, which is what the seeded runs hold: the same seeds serve
# a build from before that version.
counts_sql="INSERT INTO best_counts (board, week, level, bucket, count)
  SELECT board, week, 0, score >> 8, COUNT(*) FROM best GROUP BY board, week, score >> 8;
INSERT INTO best_counts (board, week, level, bucket, count)
  SELECT board, week, 1, score >> 16, COUNT(*) FROM best GROUP BY board, week, score >> 16;"
sqlite_seed() {
  sqlite3 "$1" <<SQL
PRAGMA journal_mode=WAL;
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $scores)
INSERT INTO players (key, name, name_key, created_ms) SELECT printf('%064x', i), 'P' || i, 'p' || i, 0 FROM n;
INSERT INTO runs (id, key, board, score, stars, levels, game_ms, reached_end, received_ms, replay_hash, replay)
  SELECT rowid, key, 'game', abs(random() % 5000000), 0, 0, 0, 0, 0, key, '' FROM players;
INSERT INTO best (board, week, key, score, run_id) SELECT 'game', 0, key, score, id FROM runs;
$counts_sql
COMMIT;
ANALYZE;
SQL
}
postgres_seed() {
  psql -q "$1" <<SQL
INSERT INTO players (key, name, name_key, created_ms)
  SELECT lpad(to_hex(i), 64, '0'), 'P' || i, 'p' || i, 0 FROM generate_series(1, $scores) AS i;
INSERT INTO runs (id, key, board, score, stars, levels, game_ms, reached_end, received_ms, replay_hash, replay)
  SELECT i, lpad(to_hex(i), 64, '0'), 'game', floor(random() * 5000000), 0, 0, 0, 0, 0, lpad(to_hex(i), 64, '0'), ''
  FROM generate_series(1, $scores) AS i;
INSERT INTO best (board, week, key, score, run_id) SELECT 'game', 0, key, score, id FROM runs;
$counts_sql
SELECT setval('jobs_id_seq', $scores + 1);
VACUUM ANALYZE;
SQL
}

cat >"$work/rank.lua" <<LUA
math.randomseed(os.time())
request = function()
  return wrk.format("GET", string.format("/api/boards/game/players/%064x", math.random(1, $scores)))
end
LUA

# reads NAME: wrk on the top 100 and on random players' ranks, $read_rounds
# times each, with the server's CPU time per answer (a figure that depends
# less on what else the machine runs than the latencies do), then the
# smallest, middle and largest of each figure over the rounds.
reads() {
  local what round args before after out
  for what in top rank; do
    for round in $(seq "$read_rounds"); do
      args=(-t4 -c200 -d"${read_seconds}s" --latency)
      [ $what = rank ] && args+=(-s "$work/rank.lua")
      out="$work/wrk-$1-$what-$round.txt"
      before=$(awk '{print $14 + $15}' "/proc/$server_pid/stat")
      wrk "${args[@]}" "$url/api/boards/game" >"$out"
      after=$(awk '{print $14 + $15}' "/proc/$server_pid/stat")
      echo "$((after - before))" >"$out.cpu"
      printf "  %s %-4s p50 %s  p99 %s  %s requests/s  %s\n" "$1" "$what" \
        "$(awk '$1=="50%"{print $2}' "$out")" "$(awk '$1=="99%"{print $2}' "$out")" \
        "$(awk '/Requests\/sec/{print $2}' "$out")" \
        "$(grep -E 'Non-2xx|Socket errors' "$out" | tr -s ' ' | tr '\n' ' ')"
    done
    python3 - "$1" "$what" "$(getconf CLK_TCK)" "$work"/wrk-"$1"-"$what"-*.txt <<'PY'
import re, statistics, sys
name, what, tick, files = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
unit = {"us": 1e-3, "ms": 1.0, "s": 1e3}
def ms(text):
    number, suffix = re.fullmatch(r"([0-9.]+)([a-z]+)", text).groups()
    return float(number) * unit[suffix]
rows = {"p50 ms": [], "p99 ms": [], "requests/s": [], "server CPU us/answer": []}
for f in files:
    text = open(f).read()
    rows["p50 ms"].append(ms(re.search(r"^\s+50%\s+(\S+)", text, re.M).group(1)))
    rows["p99 ms"].append(ms(re.search(r"^\s+99%\s+(\S+)", text, re.M).group(1)))
    answers = int(re.search(r"(\d+) requests in", text).group(1))
    rows["requests/s"].append(float(re.search(r"Requests/sec:\s+(\S+)", text).group(1)))
    rows["server CPU us/answer"].append(int(open(f + ".cpu").read()) / tick / max(answers, 1) * 1e6)
print(f"  {name} {what} over {len(files)} rounds (min / median / max):")
for label, values in rows.items():
    print(f"    {label:22} {min(values):10.2f} {statistics.median(values):10.2f} {max(values):10.2f}")
PY
  done
}

if stage reads; then
  echo "== reads at $scores stored scores, 200 connections, ${read_seconds} s each"
  start_server "$work/sqlite-reads.log" --data "$work/reads"
  stop_server
  sqlite_seed "$work/reads/leaderboard.sqlite"
  start_server "$work/sqlite-reads.log" --data "$work/reads"
  reads sqlite
  stop_server

  export -f postgres_seed reads start_server stop_server
  export work scores read_seconds read_rounds server_bin counts_sql
  tests/server/with-postgres.sh bash -c '
    set -euo pipefail
    db="postgresql://$ASTRO_TEST_PGUSER@/postgres?host=$ASTRO_TEST_PGHOST"
    server_pid=
    start_server "$work/pg-reads.log" --database "$db"
    stop_server
    postgres_seed "$db"
    start_server "$work/pg-reads.log" --database "$db"
    reads postgres
    stop_server'
fi
stage load || exit 0

echo "== $clients players submitting for $load_seconds s (SQLite)"
start_server "$work/load.log" --data "$work/load"
rss() { awk '/VmRSS/{print $2}' "/proc/$server_pid/status"; }
(while kill -0 "$server_pid" 2>/dev/null; do echo "$(date +%s) $(rss)"; sleep 5; done) >"$work/rss.txt" 2>/dev/null &
sampler=$!
status=0
"$load" --server "$url" --replays "$work/games" --clients "$clients" --seconds "$load_seconds" >"$work/load.json" || status=$?
stop_server
wait "$sampler" 2>/dev/null || true
cat "$work/load.json"
awk 'NF==2{if(!first)first=$2; last=$2; if($2>max)max=$2} END{printf "  server memory: %d KB at start, %d KB at the end, %d KB at most\n", first, last, max}' "$work/rss.txt"
[ $status -eq 0 ] && echo "  every submission answered; no score lost or doubled" || echo "  LOAD CHECK FAILED" >&2
exit $status
