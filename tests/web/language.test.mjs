// Another language's pictures are not in the start-up package: the page
// fetches them before the game starts, only for a player of that language,
// and a page that cannot get them (offline before they were ever fetched)
// plays in English.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, launch, serve, waitForState } from './support/browser.mjs';

let server;
let chromium;

before(async () => {
  server = await serve();
  chromium = await launch();
});

after(async () => {
  await chromium?.close();
  await server?.stop();
});

test('the language sheet is fetched for its language only, and English stands in when it cannot be', async () => {
  const cases = [
    { what: 'an English player', language: 'en-GB', blocked: false, fetched: false, lang: 'en_GB', sheet: false },
    { what: 'a Japanese player', language: 'ja-JP', blocked: false, fetched: true, lang: 'ja_JP', sheet: true },
    { what: 'a Japanese player offline', language: 'ja-JP', blocked: true, fetched: true, lang: 'en', sheet: false },
  ];
  for (const c of cases) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport(PHONE);
    await page.evaluateOnNewDocument((language) => {
      Object.defineProperty(navigator, 'language', { get: () => language });
    }, c.language);
    const asked = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      const path = new URL(request.url()).pathname;
      if (path.startsWith('/lang/')) asked.push(path);
      if (c.blocked && path.startsWith('/lang/')) request.abort();
      else request.continue();
    });
    await page.goto(server.url, { waitUntil: 'load' });
    await waitForState(page, (s) => s.scene === 'kLoadingScene', { what: `the logo for ${c.what}` });
    const seen = await page.evaluate(() => ({ lang: ENV.LANG, sheet: FS.analyzePath('/assets/sprites_ja.png').exists }));
    assert.equal(asked.length > 0, c.fetched, `${c.what}: ${asked.join(' ')}`);
    assert.deepEqual(seen, { lang: c.lang, sheet: c.sheet }, c.what);
    assert.deepEqual(errors, [], c.what);
    await context.close();
  }
});
