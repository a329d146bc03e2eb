#!/usr/bin/env bash
# The browser build: compiles the game to WebAssembly into build/web and
# serves it on this machine.
#   scripts/web.sh          build, then serve (prints the URL)
#   scripts/web.sh build    build only
# HOST (default 127.0.0.1) and PORT (default 8080) say where to serve;
# HOST=0.0.0.0 lets a phone on the same network play (see README).
# ASTRO_NATIVE_BUILD names a native build folder that already holds the
# generated assets and astro-webassets (CI passes its sanitizer build);
# without it a small native build is made in build/web-tools.
# ASTRO_WEB_JOBS: parallel compile jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-serve}
jobs=${ASTRO_WEB_JOBS:-4}
export NODE_PATH=/usr/share/nodejs

scripts/install-deps.sh --web

native=${ASTRO_NATIVE_BUILD:-}
if [ -z "$native" ]; then
  native=build/web-tools
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTRO_BUILD_TESTS=OFF -DASTRO_BUILD_BENCH=OFF >/dev/null
  cmake --build "$native" -j "$jobs" --target assets astro-webassets
fi

obj=build/web-obj
out=build/web
# Copies of the header-only libraries: emcc never sees the host's /usr/include.
mkdir -p "$obj/include/stb"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_vorbis.h "$obj/include/stb/"
rm -rf "$obj/include/nlohmann" && cp -r /usr/include/nlohmann "$obj/include/"
rm -rf "$obj/assets" "$obj/music" "$obj/lang"
"$native/bin/astro-webassets" "$native/assets" "$obj/assets"
# Music streams from files of its own, fetched when the game first plays a
# track, so it stays out of the package every start downloads.
mkdir -p "$obj/music"
find "$obj/assets" -maxdepth 1 -name '*.ogg' ! -name 'sfx_*' -exec mv -t "$obj/music" {} +
# The desktop's window icons are not the page's (web/make-icons.mjs paints those).
rm -f "$obj"/assets/icon_*.png
# Only English pictures are in the package: another language's sprite sheet
# is fetched by the page before the game starts, when that language is used.
mkdir -p "$obj/lang"
find "$obj/assets" -maxdepth 1 -name 'sprites_*' ! -name 'sprites_en.*' -exec mv -t "$obj/lang" {} +

emcmake cmake -S web -B "$obj/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DASTRO_WEB_INCLUDE="$root/$obj/include" -DASTRO_WEB_ASSETS="$root/$obj/assets" >/dev/null
cmake --build "$obj/cmake" -j "$jobs"

rm -rf "$out" && mkdir -p "$out"
cp "$obj/cmake/astrorescue.js" "$obj/cmake/astrorescue.wasm" "$obj/cmake/astrorescue.data" "$out/"
cp web/shell/* "$out/"
cp -r "$obj/music" "$out/music"
cp -r "$obj/lang" "$out/lang"
tracks=$(cd "$out/music" && ls -- *.ogg | sed "s/\.ogg\$//; s/.*/'&'/" | paste -sd, -)
sed -i "s|/\* @TRACKS@ \*/|$tracks|" "$out/audio.js"
languages=$(cd "$out/lang" && ls -- sprites_*.png | sed "s/^sprites_//; s/\.png\$//; s/.*/'&'/" | paste -sd, -)
sed -i "s|/\* @LANGUAGES@ \*/|$languages|" "$out/app.js"
node web/make-icons.mjs "$out"
# The service worker's cache is named after what it caches, so a new build
# replaces the old cache and an unchanged one keeps it.
version=$(cat "$out"/*.js "$out"/*.wasm "$out"/*.data "$out"/*.html "$out"/*.webmanifest "$out"/music/* \
          "$out"/lang/* | sha256sum | cut -c1-16)
sed -i "s/@BUILD@/$version/" "$out/sw.js"
# Precompressed copies for hosts that serve them (web/serve.mjs does, to
# browsers that accept gzip): the start-up download shrinks by half.
find "$out" -maxdepth 1 -type f \( -name '*.js' -o -name '*.wasm' -o -name '*.data' -o -name '*.html' \
     -o -name '*.webmanifest' \) -exec gzip -9 -n -k -f {} +
echo "web build: $out ($(du -sb --exclude='*.gz' "$out" | cut -f1) bytes)"

[ "$mode" = build ] && exit 0
host=${HOST:-127.0.0.1}
port=${PORT:-8080}
echo "serving on http://$host:$port/ (Ctrl+C stops)"
exec node web/serve.mjs "$out" "$host" "$port"
