#!/usr/bin/env bash
# What hostile outside files cost to read: the peak memory of a tiny PNG that
# claims a huge picture and of a huge .fnt, and the time to read JSON
# property lists with many keys (the browser reads its store this way).
#   scripts/measure-hostile-files.sh [BUILD_DIR]    (default build/release)
# Needs the HostileLoad helper built (cmake --build --preset release --target HostileLoad).
set -euo pipefail

build=${1:-build/release}
helper=$build/bin/HostileLoad
[[ -x $helper ]] || { echo "no $helper: build the HostileLoad target first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'EOF'
import json, struct, sys, zlib
work = sys.argv[1]

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

def png(path, width, height, raw):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

# A handful of bytes claiming 16384 x 16384 (1 GiB of pixels), and 4096 x 4096.
png(f"{work}/claims-16384.png", 16384, 16384, b"\0" * 8)
png(f"{work}/claims-4096.png", 4096, 4096, b"\0" * 8)
png(f"{work}/page.png", 1, 1, b"\0\0\0\0\0")

# About 78 MB of glyph lines.
with open(f"{work}/huge.fnt", "w") as f:
    f.write('common lineHeight=10\npage id=0 file="page.png"\n')
    line = "char id={} x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0 chnl=15\n"
    for i in range(900000):
        f.write(line.format(i))
# The largest font read: just under 1 MiB of glyph lines.
with open(f"{work}/at-cap.fnt", "w") as f:
    f.write('common lineHeight=10\npage id=0 file="page.png"\n')
    written, i = 0, 0
    while True:
        text = line.format(i)
        if written + len(text) > (1 << 20) - 64:
            break
        f.write(text)
        written += len(text)
        i += 1

for keys in (40000, 100000):
    with open(f"{work}/keys-{keys}.plist", "w") as f:
        json.dump({f"Key{i:06d}": i for i in range(keys)}, f)
EOF

measure() { # kind file what
    local out
    out=$("$helper" "$1" "$work/$2")
    echo "$3: $out (file $(stat -c %s "$work/$2") bytes)"
}
measure png claims-16384.png "PNG claiming 16384x16384"
measure png claims-4096.png "PNG claiming 4096x4096"
measure fnt huge.fnt ".fnt of 900,000 glyph lines"
measure fnt at-cap.fnt ".fnt just under the 1 MiB cap"
measure plist keys-40000.plist "JSON property list, 40,000 keys"
measure plist keys-100000.plist "JSON property list, 100,000 keys"
