// Paints the page's home-screen icons (a shuttle over a planet on a starry
// night, pixel art on a 32 x 32 grid magnified without smoothing) and writes
// them as PNG files: node web/make-icons.mjs FOLDER
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const GRID = 32;

function paint() {
  const cells = new Array(GRID * GRID).fill([8, 10, 40]);
  const set = (x, y, colour) => { if (x >= 0 && y >= 0 && x < GRID && y < GRID) cells[y * GRID + x] = colour; };
  for (const [x, y] of [[3, 4], [12, 2], [26, 5], [7, 13], [29, 15], [20, 9], [2, 24], [15, 28]]) set(x, y, [230, 230, 255]);
  for (let y = 0; y < GRID; ++y) {
    for (let x = 0; x < GRID; ++x) {
      const dx = x - 24, dy = y - 26;
      if (dx * dx + dy * dy <= 81) set(x, y, dx + dy < -4 ? [240, 150, 70] : [190, 90, 40]);
    }
  }
  // The shuttle, nose up: body, window, fins and flame.
  for (let y = 6; y <= 22; ++y) {
    const half = y < 10 ? Math.floor((y - 6) / 2) : 2;
    for (let x = 14 - half; x <= 15 + half; ++x) set(x, y, [235, 235, 240]);
  }
  set(14, 12, [60, 150, 230]); set(15, 12, [60, 150, 230]); set(14, 13, [60, 150, 230]); set(15, 13, [60, 150, 230]);
  for (let y = 18; y <= 23; ++y) { set(10 + Math.floor((y - 18) / 2), y, [210, 40, 40]); set(19 - Math.floor((y - 18) / 2), y, [210, 40, 40]); }
  for (let x = 11; x <= 18; ++x) set(x, 22, [210, 40, 40]);
  for (let y = 23; y <= 26; ++y) for (let x = 14; x <= 15; ++x) set(x, y, y < 25 ? [255, 220, 60] : [255, 130, 30]);
  return cells;
}

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function png(size, cells) {
  const rows = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size; ++x) {
      const colour = cells[Math.floor(y * GRID / size) * GRID + Math.floor(x * GRID / size)];
      colour.forEach((value, c) => { rows[y * (size * 3 + 1) + 1 + x * 3 + c] = value; });
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node web/make-icons.mjs FOLDER');
  process.exit(2);
}
const cells = paint();
for (const size of [192, 512]) writeFileSync(join(folder, `icon-${size}.png`), png(size, cells));
