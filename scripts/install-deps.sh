#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the game need.
# Usage: scripts/install-deps.sh [--fuzz] [--web] [--server] [--aarch64] [--ci]
# --fuzz adds clang and its libFuzzer runtime (scripts/fuzz.sh);
# --web adds emscripten, its JavaScript parser, node with npm and chromium
# (scripts/web.sh, scripts/web-test.sh);
# --server adds PostgreSQL 15 (the server's tests start one of their own) and
# wrk and the sqlite3 shell (scripts/server-load.sh);
# --aarch64 adds the aarch64 cross compiler and qemu-user, and unpacks the
# arm64 builds of the simulator's libraries into build/aarch64-sysroot
# (apt-get download, nothing installed for the host: scripts/determinism.sh
# aarch64);
# --ci adds all four, and what CI checks with: a virtual display and a window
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
aarch64_packages=(g++-aarch64-linux-gnu qemu-user)
# What the simulator links, in their arm64 builds, and the header-only
# libraries it includes.
aarch64_sysroot_packages=(libpugixml-dev:arm64 libpugixml1v5:arm64 libdeflate-dev:arm64 libdeflate0:arm64
                          nlohmann-json3-dev libstb-dev:arm64)
sysroot=""
ci_packages=("${fuzz_packages[@]}" "${web_packages[@]}" "${server_packages[@]}" "${aarch64_packages[@]}" xvfb openbox wmctrl x11-utils desktop-file-utils clang-format sox)
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}") ;;
    --server) packages+=("${server_packages[@]}") ;;
    --aarch64) packages+=("${aarch64_packages[@]}"); sysroot=yes ;;
    --ci) packages+=("${ci_packages[@]}"); sysroot=yes ;;
    *) echo "usage: $0 [--fuzz] [--web] [--server] [--aarch64] [--ci]" >&2; exit 2 ;;
  esac
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The arm64 libraries are unpacked, not installed: installing them would
# tie the host's C library to their version.
unpack_aarch64_sysroot() {
  local root dest stamp work
  root="$(cd "$(dirname "$0")/.." && pwd)"
  dest=$root/build/aarch64-sysroot
  stamp=$dest/.packages
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${aarch64_sysroot_packages[*]}" ] && return 0
  dpkg --print-foreign-architectures | grep -qx arm64 || {
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
    "${sudo_cmd[@]}" apt-get update
  }
  work=$(mktemp -d)
  chmod 755 "$work" # apt-get downloads as its own user
  (cd "$work" && apt-get download "${aarch64_sysroot_packages[@]}") || {
    "${sudo_cmd[@]}" apt-get update
    (cd "$work" && apt-get download "${aarch64_sysroot_packages[@]}")
  }
  rm -rf "$dest"
  mkdir -p "$dest"
  local deb
  for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$dest"; done
  rm -rf "$work"
  echo "${aarch64_sysroot_packages[*]}" >"$stamp"
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
[ -z "$sysroot" ] || unpack_aarch64_sysroot
