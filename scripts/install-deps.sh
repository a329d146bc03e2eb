#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the game need.
# Usage: scripts/install-deps.sh [--fuzz] [--web] [--server] [--ci]
# --fuzz adds clang and its libFuzzer runtime (scripts/fuzz.sh);
# --web adds emscripten, its JavaScript parser, node with npm and chromium
# (scripts/web.sh, scripts/web-test.sh);
# --server adds PostgreSQL 15 (the server's tests start one of their own) and
# wrk and the sqlite3 shell (scripts/server-load.sh);
# --ci adds all three, and what CI checks with: a virtual display and a window
# manager for the desktop smoke (wmctrl sends the window-close request, xprop
# reads the window icon), the desktop-entry checker, clang-format and sox
# (scripts/measure-mix.sh).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libasound2-dev libpugixml-dev
  libvorbis-dev libogg-dev libpng-dev libdeflate-dev libfreetype-dev fonts-misaki
  libstb-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev
  libcpp-httplib-dev libpqxx-dev libsodium-dev libsqlite3-dev
)
fuzz_packages=(clang libclang-rt-14-dev)
web_packages=(emscripten node-acorn chromium)
# Machines that carry their own Node.js (with npm) keep it: Debian's npm
# would fight it over the same files.
command -v npm >/dev/null 2>&1 || web_packages+=(nodejs npm)
server_packages=(postgresql-15 sqlite3 wrk)
ci_packages=("${fuzz_packages[@]}" "${web_packages[@]}" "${server_packages[@]}" xvfb openbox wmctrl x11-utils desktop-file-utils clang-format sox)
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}") ;;
    --server) packages+=("${server_packages[@]}") ;;
    --ci) packages+=("${ci_packages[@]}") ;;
    *) echo "usage: $0 [--fuzz] [--web] [--server] [--ci]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
