#!/usr/bin/env bash
# Builds the game (release: the program and its generated assets, nothing
# else) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Configure only the first time and after the presets changed: the build
# re-runs CMake by itself when a CMake file changes.
configured=build/release/.play-configured
if [ ! -f "$configured" ] || [ CMakePresets.json -nt "$configured" ]; then
  cmake --preset release
  touch "$configured"
fi
cmake --build --preset release --target astrorescue
exec build/release/bin/astrorescue "$@"
