// Beside the title's options panel, and only there, the page offers full
// screen and a download that keeps the whole game for offline play: every
// track and every language's pictures end up in the service worker's cache,
// and the button says so.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, gameState, launch, openPage, serve, sleep, waitForState } from './support/browser.mjs';

const MM_PER_CSS_PIXEL = 3 * 25.4 / 460; // an 844 x 390 phone at 3x, about 460 pixels per inch

let server;
let chromium;
let page;
let errors;

before(async () => {
  server = await serve();
  chromium = await launch();
  ({ page, errors } = await openPage(chromium.browser, server.url));
});

after(async () => {
  await chromium?.close();
  await server?.stop();
});

const extrasShown = () => page.evaluate(() => !document.getElementById('extras').hidden);
const button = (id) => page.evaluate((id) => {
  const element = document.getElementById(id);
  const box = element.getBoundingClientRect();
  return { text: element.textContent, hidden: element.hidden, disabled: element.disabled, width: box.width,
           height: box.height, x: box.left + box.width / 2, y: box.top + box.height / 2 };
}, id);

test('full screen and the offline download show beside the title options only, and the download keeps everything', async () => {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    }
  });
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await page.touchscreen.tap(PHONE.width - 40, 10);
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
  await sleep(2500);
  assert.equal(await extrasShown(), false, 'not on the title itself');
  // Options: the rightmost button of the row at the bottom (How to play sits
  // further right, in the top corner).
  const { targets } = await gameState(page);
  const rowTop = Math.max(...targets.map((target) => target[1]));
  const options = targets.filter((target) => target[1] === rowTop)
    .reduce((best, target) => (target[0] > best[0] ? target : best));
  await page.touchscreen.tap((options[0] + options[2]) / 6, (options[1] + options[3]) / 6);
  await waitForState(page, (s) => s.titleOptions === true, { what: 'the options panel' });
  await sleep(800);
  assert.equal(await extrasShown(), true, 'beside the options');

  for (const id of ['fullscreen', 'offline']) {
    const shown = await button(id);
    assert.equal(shown.hidden, false, id);
    assert.ok(shown.width * MM_PER_CSS_PIXEL >= 9 && shown.height * MM_PER_CSS_PIXEL >= 9, `${id}: ${shown.height} px`);
  }

  let offline = await button('offline');
  assert.equal(offline.text, 'Download for offline');
  await page.touchscreen.tap(offline.x, offline.y);
  const end = Date.now() + 60000;
  while ((offline = await button('offline')).text !== 'Ready to play offline' && Date.now() < end) await sleep(200);
  assert.equal(offline.text, 'Ready to play offline');
  assert.equal(offline.disabled, true);
  const missing = await page.evaluate(async () => {
    const files = [...Module.engAudio.tracks().map((track) => `music/${track}.ogg`), 'lang/sprites_ja.png',
                   'lang/sprites_ja.plist'];
    const found = await Promise.all(files.map((file) => caches.match(file)));
    return files.filter((file, i) => !found[i]);
  });
  assert.deepEqual(missing, [], 'every track and language sheet is cached');

  // The first touch asked for full screen already; the button leaves it and
  // brings it back.
  for (const inFullscreen of [false, true]) {
    const fullscreen = await button('fullscreen');
    await page.touchscreen.tap(fullscreen.x, fullscreen.y);
    await page.waitForFunction((wanted) => !!document.fullscreenElement === wanted, { timeout: 5000 }, inFullscreen);
    await sleep(200);
    assert.equal((await button('fullscreen')).text, inFullscreen ? 'Leave full screen' : 'Full screen');
  }

  // Back to the title: the buttons go.
  const back = (await gameState(page)).targets.reduce((best, target) => (target[0] < best[0] ? target : best));
  await page.touchscreen.tap((back[0] + back[2]) / 6, (back[1] + back[3]) / 6);
  await waitForState(page, (s) => s.titleOptions === false, { what: 'the title again' });
  await sleep(800);
  assert.equal(await extrasShown(), false);
  assert.deepEqual(errors, []);
});
