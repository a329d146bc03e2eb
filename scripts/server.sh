#!/usr/bin/env bash
# A complete leaderboard site on this machine: the server with its embedded
# database in build/server-data, the leaderboard page at / and the browser
# build (scripts/web.sh build) at /play/.
#   scripts/server.sh            build the server if needed, then serve
# HOST (default 127.0.0.1), PORT (default 8080) and DATA (default
# build/server-data) say where; other arguments go to astrorescue-server.
set -euo pipefail
cd "$(dirname "$0")/.."
host=${HOST:-127.0.0.1}
port=${PORT:-8080}
data=${DATA:-build/server-data}
build=build/server
if [ ! -x "$build/bin/astrorescue-server" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTRO_BUILD_TESTS=OFF -DASTRO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "${ASTRO_JOBS:-4}" --target astrorescue-server
[ -f build/web/index.html ] || echo "server.sh: no browser build in build/web yet (scripts/web.sh build): /play/ is empty" >&2
exec "$build/bin/astrorescue-server" --data "$data" --host "$host" --port "$port" --web build/web "$@"
