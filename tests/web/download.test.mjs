// What a player downloads: every file the service worker caches exists in
// the build, nothing the page loads is left out of the cache, and the whole
// stays within 10 MB.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { webDir } from './support/browser.mjs';

const LIMIT = 10 * 1000 * 1000;

function cachedFiles() {
  const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
  const list = worker.match(/const FILES = \[([^\]]*)\]/);
  assert.ok(list, 'sw.js names its files');
  return [...list[1].matchAll(/'([^']+)'/g)].map((match) => match[1]);
}

test('the service worker caches the whole built page, and nothing that is not there', () => {
  const cached = cachedFiles().filter((name) => name !== './');
  const built = readdirSync(webDir).filter((name) => name !== 'sw.js');
  assert.deepEqual([...cached].sort(), [...built].sort());
  assert.doesNotMatch(readFileSync(join(webDir, 'sw.js'), 'utf8'), /@BUILD@/, 'the cache is named after the build');
});

test('the whole download is at most 10 MB', () => {
  const total = readdirSync(webDir).reduce((sum, name) => sum + statSync(join(webDir, name)).size, 0);
  assert.ok(total <= LIMIT, `${total} bytes`);
});
