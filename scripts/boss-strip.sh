#!/usr/bin/env bash
# The boss open/close strips for review: the autopilot fights the bosses of
# 7-4 and 8-4 in the simulator, and one strip per boss shows the boss every
# 0.25 s (0.05 s clear of the moments it opens and shuts) from just before
# its first opening to just after it has closed,
# each picture over a bar that is green while the rules let shots hurt it
# and red while they do not (rows of eight, left to right). The picture
# should read the same as the bar.
#
#   scripts/boss-strip.sh [SIM] [OUT]   (default SIM: build/release/bin/astrorescue-sim,
#                                        OUT: assets-review/boss_open_close.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sim=${1:-$root/build/release/bin/astrorescue-sim}
out=${2:-$root/assets-review/boss_open_close.png}
[[ -x $sim ]] || { echo "no simulator at $sim (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"

# area level class hidden-wait opening-seconds
bosses=("7 4 Bubblevicious 15 2.0" "8 4 ShellShock 0.5 3.0")
for row in "${bosses[@]}"; do
    read -r area level class wait opening <<<"$row"
    log="$work/$class.jsonl"
    "$sim" run --area "$area" --level "$level" --seed 1 --autopilot --seconds 200 >"$log"
    spawn=$(grep -m1 "\"spawn\",\"class\":\"$class\"" "$log" | sed -E 's/.*"t":([0-9.]+).*/\1/')
    [[ -n $spawn ]] || { echo "$class never came on seed 1" >&2; exit 1; }
    # The loop starts 11 s after the boss comes into view.
    start=$(python3 -c "print($spawn + $wait + 11)")
    times=$(python3 -c "print(' '.join('%.2f' % ($start - 0.45 + 0.25 * i) for i in range(int(($opening + 1.75) / 0.25))))")
    args=()
    for t in $times; do args+=(--screenshot "$t:$work/$class-$t.png"); done
    "$sim" run --area "$area" --level "$level" --seed 1 --autopilot --window 640x360 \
        --seconds "$(python3 -c "print($start + $opening + 2)")" "${args[@]}" >/dev/null
    echo "$class $start $opening $times" >>"$work/plan.txt"
done

python3 - "$work" "$out" <<'PY'
import struct, sys, zlib

def read(path):
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        n, = struct.unpack('>I', data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or interlace or ctype not in (2, 6):
                sys.exit(f'{path}: not an 8-bit RGB(A) PNG')
            bpp = 4 if ctype == 6 else 3
        elif kind == b'IDAT':
            idat += body
    raw, stride, rows, prev, i = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return rows

def write(path, rows):
    raw = b''.join(b'\0' + bytes(v for px in r for v in px) for r in rows)
    def chunk(k, b):
        return struct.pack('>I', len(b)) + k + b + struct.pack('>I', zlib.crc32(k + b) & 0xffffffff)
    header = struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                           chunk(b'IEND', b''))

work, out = sys.argv[1], sys.argv[2]
GAP, BAR, PER_ROW = (40, 40, 48), 6, 8
strips = []
for line in open(f'{work}/plan.txt'):
    cls, start, opening, *times = line.split()
    start, opening = float(start), float(opening)
    cells = []
    for t in times:
        shot = read(f'{work}/{cls}-{t}.png')
        # The boss opens at waypoint (1,2): centred, 23 points above the middle
        # of a 320 x 180 field, shown here at 2x.
        scale = len(shot[0]) // 320
        cx, cy, half_w, half_h = 160 * scale, (90 - 23) * scale, 56 * scale, 50 * scale
        crop = [r[cx - half_w:cx + half_w] for r in shot[cy - half_h:cy + half_h]]
        hurtable = start + 0.5 <= float(t) < start + opening
        colour = (40, 200, 80) if hurtable else (210, 50, 50)
        cells.append(crop + [[GAP] * len(crop[0])] * 2 + [[colour] * len(crop[0])] * BAR)
    # Rows of at most PER_ROW pictures, read left to right, top to bottom.
    rows = []
    for first in range(0, len(cells), PER_ROW):
        group = cells[first:first + PER_ROW]
        rows += [[GAP] * 4]
        for y in range(len(group[0])):
            rows.append(sum(([GAP] * 4 + c[y] for c in group), []) + [GAP] * 4)
    width = max(len(r) for r in rows)
    strips.append([[GAP] * width] * 8 + [r + [GAP] * (width - len(r)) for r in rows])
width = max(len(s[0]) for s in strips)
sheet = []
for s in strips:
    sheet += [r + [GAP] * (width - len(r)) for r in s]
sheet += [[GAP] * width] * 4
write(out, sheet)
print(f'{out}: {len(strips)} strips, {width}x{len(sheet)}')
PY
