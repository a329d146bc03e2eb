#!/usr/bin/env bash
# Builds the browser version and runs its tests in headless chromium.
#   scripts/web-test.sh [NATIVE_BUILD]
# NATIVE_BUILD is a native build folder holding the generated assets,
# astro-webassets, the simulator the browser is compared with and the
# leaderboard server the watch links are tried on (default build/release,
# built here when it is missing). ASTRO_WEB_JOBS sets the
# compile jobs of the browser build (default: the cores this process may use,
# as for the native build).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release}
if [ ! -x "$native/bin/astrorescue-sim" ] || [ ! -x "$native/bin/astro-webassets" ] ||
   [ ! -x "$native/bin/astrorescue-server" ]; then
  scripts/install-deps.sh --web
  cmake --preset release
  cmake --build --preset release -j "${ASTRO_WEB_JOBS:-$(nproc)}" --target assets astro-webassets astrorescue-sim \
    astrorescue-server
  native=build/release
fi
ASTRO_NATIVE_BUILD="$native" ASTRO_WEB_JOBS="${ASTRO_WEB_JOBS:-$(nproc)}" scripts/web.sh build
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web
# A browser left running would keep the test runner waiting for ever.
ASTRO_SIM="$native/bin/astrorescue-sim" timeout 1500 node --test
# A brief measuring run: the figures go to the log, goals are not enforced
# on a shared CI machine (scripts/web-measure.sh measures at length).
cd ../..
scripts/web-measure.sh --short idle gaps memory
