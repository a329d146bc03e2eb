// An update never mixes two builds, even behind a host that lets browsers
// cache every file for an hour: once the new build's service worker takes
// over, every file in its cache is the new build's.
import assert from 'node:assert/strict';
import { gzipSync } from 'node:zlib';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, openPage, serve, webDir } from './support/browser.mjs';

let scratch;
let server;
let chromium;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'astrorescue-update-'));
  server = await serve(webDir, { headers: { 'Cache-Control': 'max-age=3600' } });
  chromium = await launch();
});

after(async () => {
  await chromium?.close();
  await server?.stop();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A copy of the build where every text file says which build it is, and the
// service worker's cache has a new name, as a real new build would.
function newBuild() {
  const dir = join(scratch, 'next');
  cpSync(webDir, dir, { recursive: true });
  for (const name of ['index.html', 'app.js', 'audio.js', 'astrorescue.js', 'manifest.webmanifest']) {
    const file = join(dir, name);
    const mark = name.endsWith('.html') ? '<!-- next build -->' : name.endsWith('.js') ? '// next build' : '';
    if (mark) writeFileSync(file, readFileSync(file, 'utf8') + `\n${mark}\n`);
  }
  const worker = join(dir, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const CACHE = '([^']+)'/, "const CACHE = '$1-next'"));
  // Its precompressed copies are its own too, as web.sh writes them.
  for (const name of readdirSync(dir).filter((name) => name.endsWith('.gz'))) {
    writeFileSync(join(dir, name), gzipSync(readFileSync(join(dir, name.slice(0, -3)))));
  }
  return dir;
}

const workerActive = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
  }
  return registration.active.scriptURL;
});

test('the new build\'s worker caches only the new build\'s files', async () => {
  const { page, errors } = await openPage(chromium.browser, server.url);
  await workerActive(page);
  const next = newBuild();
  server.serveFrom(next);
  const cacheName = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const changed = new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    await registration.update();
    await changed;
    // The old cache goes when the new worker has finished activating.
    for (let tries = 0; tries < 100 && (await caches.keys()).length > 1; ++tries) {
      await new Promise((done) => setTimeout(done, 50));
    }
    return (await caches.keys()).join(',');
  });
  assert.match(cacheName, /^[^,]+-next$/, 'only the new build\'s cache is left');
  const cached = await page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const out = {};
    for (const request of await cache.keys()) out[new URL(request.url).pathname] = await (await cache.match(request)).text();
    return out;
  }, cacheName);
  const names = readdirSync(next).filter((name) => /\.(js|html|webmanifest)$/.test(name) && name !== 'sw.js');
  for (const name of names) {
    assert.equal(cached[`/${name}`], readFileSync(join(next, name), 'utf8'), `${name} is the new build's`);
  }
  assert.equal(cached['/'], readFileSync(join(next, 'index.html'), 'utf8'), 'the start page is the new build\'s');
  assert.deepEqual(errors, []);
});
