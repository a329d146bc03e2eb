#!/usr/bin/env bash
# The desktop program as a player gets it. Installs a built tree into a
# temporary prefix and checks the menu entry and the icons; checks that the
# game without its assets says so on one line and fails; then runs the
# installed game on a virtual display with a window manager and a fresh data
# folder: its window ("Astro Rescue", with the icon) must stay up for a few
# seconds, close on a window-close request with status 0, and the game must
# have written its settings file. Then two copies on one data folder: the
# second says so and saves nothing, and SIGHUP ends each cleanly.
# Usage: scripts/desktop-smoke.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
title="Astro Rescue"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "desktop-smoke: $*" >&2
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2; done
  exit 1
}
# wait_for SECONDS COMMAND...: true as soon as the command succeeds.
wait_for() {
  local tenths=$(($1 * 10))
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
png_size() {
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

# Installed like a desktop program.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null
desktop-file-validate "$prefix/share/applications/astrorescue.desktop" || fail "the desktop entry is not valid"
for size in 64 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/astrorescue.png
  [ -f "$icon" ] && [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "no ${size}x${size} PNG icon at $icon"
done
game=$prefix/bin/astrorescue

# Without its assets: one line naming the folders searched, a failure status,
# and no window (it stops before it looks for a display).
mkdir "$work/bare"
cp "$game" "$work/bare/"
status=0
message=$(env -u DISPLAY "$work/bare/astrorescue" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "the game without assets exited with status 0"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "expected one line without assets, got: $message"
[[ $message == *"$work/assets"* && $message == *"$work/share/astrorescue"* ]] || fail "the message does not name the folders searched: $message"

# A virtual display and a window manager to deliver the close request.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 wmctrl -m > /dev/null 2>&1 || fail "the window manager did not start"

# The installed game with a fresh data folder.
export XDG_DATA_HOME=$work/data
export SDL_AUDIODRIVER=dummy
"$game" --window 640x360 > "$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
has_window() { [[ $(wmctrl -l) == *"$title"* ]]; }
wait_for 30 has_window || fail "no window titled \"$title\" appeared"
window=$(wmctrl -l | grep -F "$title" | awk '{print $1; exit}')
has_icon() { [[ $(xprop -id "$window" _NET_WM_ICON) == *"Icon (64 x 64)"* ]]; }
wait_for 5 has_icon || fail "the window has no 64 x 64 icon"
sleep 3
kill -0 "$game_pid" 2> /dev/null || fail "the game stopped by itself"
wmctrl -i -c "$window"
game_running() { kill -0 "$game_pid" 2> /dev/null; }
wait_for 10 eval '! game_running' || fail "the game did not close on the window-close request"
status=0
wait "$game_pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with status $status"
settings=$XDG_DATA_HOME/astrorescue/settings.plist
grep -q "<key>Initialized</key>" "$settings" 2> /dev/null || fail "no settings file at $settings"

# Two copies on one data folder: the second says so on one line and saves
# nothing; a hang-up ends each cleanly, the first storing its window.
export XDG_DATA_HOME=$work/two
"$game" --window 640x360 > "$work/first.log" 2>&1 &
first_pid=$!
pids+=("$first_pid")
wait_for 30 has_window || fail "the first copy opened no window"
"$game" --window 800x450 > "$work/second.log" 2>&1 &
second_pid=$!
pids+=("$second_pid")
wait_for 10 grep -q "another copy" "$work/second.log" || fail "the second copy did not say that another one runs"
[ "$(wc -l < "$work/second.log")" -eq 1 ] || fail "the second copy said more than one line"
for pid in "$second_pid" "$first_pid"; do
  kill -HUP "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "a copy ended by SIGHUP exited with status $status"
done
settings=$XDG_DATA_HOME/astrorescue/settings.plist
grep -A1 "<key>DesktopWindowWidth</key>" "$settings" | grep -q "<integer>640</integer>" ||
  fail "the first copy's window was not stored, or the second copy's was"
echo "desktop-smoke: installed, refused to start without assets, ran and closed cleanly; two copies and SIGHUP"
