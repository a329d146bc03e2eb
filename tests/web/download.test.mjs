// What a player downloads: every file the service worker caches at install
// exists in the build and nothing the page loads at start is left out; the
// start stays within 3 MB, the music (every track the page knows, and no
// other) comes later, each track in a file of its own; the whole stays
// within 10 MB.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { webDir } from './support/browser.mjs';

const START_LIMIT = 3 * 1000 * 1000;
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

const startFiles = () => readdirSync(webDir).filter((name) => statSync(join(webDir, name)).isFile());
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
  const data = readFileSync(join(webDir, 'astrorescue.data'));
  assert.equal(data.indexOf('OggS'), -1, 'no Ogg stream in the package');
});

test('the start is at most 3 MB, the whole download at most 10 MB', () => {
  const start = size(startFiles());
  assert.ok(start <= START_LIMIT, `${start} bytes at start`);
  const music = readdirSync(join(webDir, 'music'));
  const total = start + size(music, join(webDir, 'music'));
  assert.ok(total <= LIMIT, `${total} bytes in all`);
});
