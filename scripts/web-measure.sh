#!/usr/bin/env bash
# Measures the browser build in headless chromium with phone emulation and
# prints one JSON line per figure (tests/web/measure/measure.mjs): the first
# start on an emulated 4 Mbit/s, 80 ms link, the longest frame gap through
# the scene changes at normal and 4x slowed CPU, the share of a core the idle
# title and a paused level use, and decoded audio while every track plays.
#   scripts/web-measure.sh [--short] [--check] [start|gaps|idle|memory ...]
# Expects a browser build in build/web (scripts/web.sh build, or
# ASTRO_WEB_DIR); --short is the brief run CI makes, --check fails on a
# missed goal.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
[ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
exec node measure/measure.mjs "$@"
