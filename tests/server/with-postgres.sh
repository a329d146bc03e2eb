#!/usr/bin/env bash
# Runs a command with a real PostgreSQL 15 of its own: a new cluster in a
# temporary folder, listening on a Unix socket there only (no TCP port), gone
# afterwards. The command finds it through ASTRO_TEST_PGHOST (the socket
# folder) and ASTRO_TEST_PGUSER.
#   tests/server/with-postgres.sh COMMAND [ARGS...]
# initdb refuses to run as root: as root the cluster belongs to the postgres
# user the Debian package makes.
set -euo pipefail
bin=${ASTRO_PG_BIN:-/usr/lib/postgresql/15/bin}
if [ ! -x "$bin/initdb" ]; then
  echo "with-postgres.sh: no PostgreSQL 15 in $bin (scripts/install-deps.sh --server)" >&2
  exit 1
fi
dir=$(mktemp -d /tmp/astro-pg-XXXXXX)
as=()
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$dir"
  as=(runuser -u postgres --)
  user=postgres
fi
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
"${as[@]}" "$bin/initdb" -D "$dir/data" -A trust -U "$user" >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
"${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
  -o "-k $dir -c listen_addresses='' -c fsync=off -c max_connections=400" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }
export ASTRO_TEST_PGHOST=$dir ASTRO_TEST_PGUSER=$user
"$@"
