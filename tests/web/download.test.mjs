// What a player downloads: every file the service worker caches at install
// exists in the build and nothing the page loads at start is left out; the
// package holds English pictures and Ogg effects only; the start stays
// within 3 MB (and its precompressed copies, which the server sends to
// browsers that take gzip, within 1 MB); the music (every track the page
// knows, and no other) and another language's pictures come later, each in
// files of their own; the whole stays within 10 MB.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { gunzipSync, gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { request } from 'node:http';
import { serve, webDir } from './support/browser.mjs';

// A GET that leaves the body as it came (fetch would undo the gzip).
function rawGet(url, headers) {
  return new Promise((done, fail) => {
    request(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

const START_LIMIT = 3 * 1000 * 1000;
const COMPRESSED_START_LIMIT = 1000 * 1000;
const LIMIT = 10 * 1000 * 1000;

function quoted(text) {
  return [...text.matchAll(/'([^']+)'/g)].map((match) => match[1]);
}

function cachedFiles() {
  const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
  const list = worker.match(/const FILES = \[([^\]]*)\]/);
  assert.ok(list, 'sw.js names its files');
  return quoted(list[1]);
}

const startFiles = () => readdirSync(webDir)
  .filter((name) => statSync(join(webDir, name)).isFile() && !name.endsWith('.gz'));
const size = (names, dir = webDir) => names.reduce((sum, name) => sum + statSync(join(dir, name)).size, 0);

test('the service worker caches the whole start-up page, and nothing that is not there', () => {
  const cached = cachedFiles().filter((name) => name !== './');
  const built = startFiles().filter((name) => name !== 'sw.js');
  assert.deepEqual([...cached].sort(), [...built].sort());
  assert.doesNotMatch(readFileSync(join(webDir, 'sw.js'), 'utf8'), /@BUILD@/, 'the cache is named after the build');
});

test('every track is a file of its own that the page knows, outside the start-up package', () => {
  const audio = readFileSync(join(webDir, 'audio.js'), 'utf8');
  const list = audio.match(/const TRACKS = new Set\(\[([^\]]*)\]\)/);
  assert.ok(list, 'audio.js names its tracks');
  const tracks = quoted(list[1]);
  const files = readdirSync(join(webDir, 'music'));
  assert.ok(tracks.length >= 10, `${tracks.length} tracks`);
  assert.deepEqual(files.sort(), tracks.map((track) => `${track}.ogg`).sort());
});

// The package's table of contents is in astrorescue.js.
function packageFiles() {
  const loader = readFileSync(join(webDir, 'astrorescue.js'), 'utf8');
  return [...loader.matchAll(/"filename":\s*"([^"]+)"/g)].map((match) => match[1]);
}

test('the package holds what the first screens need: no music, no other language, no WAV, no window icons', () => {
  const files = packageFiles();
  assert.ok(files.includes('/assets/sprites_en.png') && files.includes('/assets/sfx_logo.ogg'), files.join(' '));
  const wrong = files.filter((file) => /\/(bgm_|points\.)|sprites_(?!en\.)|\.wav$|icon_/.test(file));
  assert.deepEqual(wrong, []);
  const languages = readdirSync(join(webDir, 'lang'));
  assert.ok(languages.includes('sprites_ja.png') && languages.includes('sprites_ja.plist'), languages.join(' '));
  assert.match(readFileSync(join(webDir, 'app.js'), 'utf8'), /const SHEETS = new Set\(\['ja'\]\)/);
});

test('the start is at most 3 MB (1 MB as served compressed), the whole download at most 10 MB', () => {
  const start = size(startFiles());
  assert.ok(start <= START_LIMIT, `${start} bytes at start`);
  const served = startFiles().reduce((sum, name) => {
    const gz = join(webDir, `${name}.gz`);
    return sum + statSync(existsSync(gz) ? gz : join(webDir, name)).size;
  }, 0);
  assert.ok(served <= COMPRESSED_START_LIMIT, `${served} bytes at start as served`);
  const music = readdirSync(join(webDir, 'music'));
  const languages = readdirSync(join(webDir, 'lang'));
  const total = start + size(music, join(webDir, 'music')) + size(languages, join(webDir, 'lang'));
  assert.ok(total <= LIMIT, `${total} bytes in all`);
});

test('the server sends a precompressed copy only to a browser that takes gzip', async () => {
  const server = await serve();
  try {
    for (const name of ['astrorescue.wasm', 'astrorescue.data', 'astrorescue.js', 'index.html']) {
      const plain = readFileSync(join(webDir, name));
      for (const encoding of ['gzip, deflate, br', 'identity']) {
        const response = await rawGet(`${server.url}${name}`, { 'Accept-Encoding': encoding });
        const zipped = encoding.includes('gzip');
        assert.equal(response.headers['content-encoding'], zipped ? 'gzip' : undefined, `${name}, ${encoding}`);
        assert.equal(response.headers.vary, 'Accept-Encoding');
        const body = zipped ? gunzipSync(response.body) : response.body;
        assert.ok(body.equals(plain), `${name}, ${encoding}: the same bytes`);
        if (zipped) assert.ok(response.body.length < plain.length, `${name} is smaller compressed`);
      }
    }
    const png = await rawGet(`${server.url}icon-192.png`, { 'Accept-Encoding': 'gzip' });
    assert.equal(png.headers['content-encoding'], undefined, 'a file without a compressed copy goes as it is');
  } finally {
    await server.stop();
  }
  // A file replaced after its copy was made: the stale copy is not sent.
  const dir = mkdtempSync(join(tmpdir(), 'astrorescue-gz-'));
  const stale = await serve(dir);
  try {
    writeFileSync(join(dir, 'app.js.gz'), gzipSync('// the old build\n'));
    writeFileSync(join(dir, 'app.js'), '// the new build\n');
    utimesSync(join(dir, 'app.js.gz'), new Date(Date.now() - 60000), new Date(Date.now() - 60000));
    const response = await rawGet(`${stale.url}app.js`, { 'Accept-Encoding': 'gzip' });
    assert.equal(response.headers['content-encoding'], undefined);
    assert.equal(response.body.toString(), '// the new build\n');
  } finally {
    await stale.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});
