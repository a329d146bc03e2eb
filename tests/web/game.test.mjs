// The game played in headless chromium as a phone player would: touch
// taps through the logo, story and title into a level; one finger on the
// joystick while another taps fire; a finger sliding between fire and
// thrust; the pause button; progress that
// survives a reload; the page hidden and shown again; and the game still
// starting with the network gone.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, gameState, launch, openPage, serve, shotsDir, sleep, toCss, waitForState } from './support/browser.mjs';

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

const tap = (x, y) => page.touchscreen.tap(x, y);

// How many distinct colours the canvas shows: a black or blank page has one.
function canvasColours() {
  return page.evaluate(() => {
    const canvas = document.getElementById('game');
    const copy = document.createElement('canvas');
    copy.width = 64;
    copy.height = 32;
    copy.getContext('2d').drawImage(canvas, 0, 0, 64, 32);
    const data = copy.getContext('2d').getImageData(0, 0, 64, 32).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return colours.size;
  });
}

// Touches through CDP, so several fingers can be down at once.
async function fingers(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([id, point]) => ({ id, x: point.x, y: point.y, radiusX: 2, radiusY: 2, force: 1 })),
  });
}

test('the page opens on the logo, plays the story and reaches the title; touches start a level', async () => {
  const logo = await waitForState(page, (s) => s.scene === 'kLoadingScene', { what: 'the logo' });
  assert.equal(logo.paused, false);
  await sleep(800);
  assert.ok((await canvasColours()) > 3, 'the logo is drawn');
  await page.screenshot({ path: join(shotsDir, 'phone-logo.png') });

  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await sleep(3000);
  assert.ok((await canvasColours()) > 8, 'the story is drawn');
  await page.screenshot({ path: join(shotsDir, 'phone-story.png') });

  // SKIP sits in the top-right corner.
  await tap(PHONE.width - 40, 10);
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title after SKIP' });
  await sleep(2500);
  await page.screenshot({ path: join(shotsDir, 'phone-title.png') });

  // "Touch to start" lies between the subtitle and the Story and Options buttons.
  const start = Date.now();
  while ((await gameState(page)).scene === 'kTitleScene' && Date.now() - start < 10000) {
    await tap(PHONE.width * 0.47, PHONE.height * 0.61);
    await sleep(700);
  }
  await waitForState(page, (s) => s.scene === 'kLevelSelectScene', { what: 'the level select' });
  await sleep(1500);
  await page.screenshot({ path: join(shotsDir, 'phone-level-select.png') });
  await tap(PHONE.width * 0.31, PHONE.height * 0.37); // the 1-1 button
  const level = await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 1-1' });
  assert.equal(level.tablet, false, 'a phone in landscape gets the phone layout');
  assert.deepEqual(errors, []);
});

test('one finger holds the joystick while another taps fire', async () => {
  const state = await gameState(page);
  const right = toCss(PHONE, state.controls.right);
  const fire = toCss(PHONE, state.controls.fire);
  const cdp = await page.createCDPSession();
  await fingers(cdp, 'touchStart', [[1, right]]);
  let both = 0;
  for (let i = 0; i < 4; ++i) {
    await fingers(cdp, 'touchStart', [[1, right], [2, fire]]);
    await sleep(150);
    const held = await gameState(page);
    if (held.turn > 0 && held.firing) ++both;
    await fingers(cdp, 'touchEnd', [[2, fire]]); // CDP lists the points that lift
    await sleep(150);
    const lifted = await gameState(page);
    assert.ok(lifted.turn > 0, 'the joystick finger stays down while the fire finger lifts');
    assert.equal(lifted.firing, false, 'fire lets go with its own finger');
  }
  await fingers(cdp, 'touchEnd', [[1, right]]);
  await sleep(150);
  assert.equal(both, 4, 'turning and firing at the same time, every tap');
  assert.equal((await gameState(page)).turn, 0, 'the joystick centres when its finger lifts');
  await page.screenshot({ path: join(shotsDir, 'phone-level.png') });
  assert.deepEqual(errors, []);
});

test('a finger slides from fire onto thrust and back', async () => {
  const state = await gameState(page);
  const fire = toCss(PHONE, state.controls.fire);
  const thrust = toCss(PHONE, state.controls.thrust);
  const cdp = await page.createCDPSession();
  const held = async () => { await sleep(150); const s = await gameState(page); return [s.firing, s.thrusting]; };
  await fingers(cdp, 'touchStart', [[1, fire]]);
  assert.deepEqual(await held(), [true, false], 'on fire');
  await fingers(cdp, 'touchMove', [[1, thrust]]);
  assert.deepEqual(await held(), [false, true], 'slid onto thrust');
  await fingers(cdp, 'touchMove', [[1, fire]]);
  assert.deepEqual(await held(), [true, false], 'back onto fire');
  await fingers(cdp, 'touchEnd', [[1, fire]]);
  assert.deepEqual(await held(), [false, false], 'lifted');
  assert.deepEqual(errors, []);
});

test('the pause button pauses the game and the pause menu opens', async () => {
  const state = await gameState(page);
  assert.equal(state.pauseMenu, false);
  const pause = toCss(PHONE, state.controls.pause);
  await tap(pause.x, pause.y);
  const paused = await waitForState(page, (s) => s.pauseMenu === true, { what: 'the pause menu' });
  assert.equal(paused.paused, true);
  await sleep(500);
  await page.screenshot({ path: join(shotsDir, 'phone-paused.png') });
  assert.deepEqual(errors, []);
});

test('a game in progress survives a reload: the page resumes the level, not the story', async () => {
  const saved = await page.evaluate(() => Module.engStore.read('astrorescue.store'));
  assert.equal(JSON.parse(saved).RestoreAreaA, 1);
  await page.reload({ waitUntil: 'load' });
  const resumed = await waitForState(page, (s) => s.scene !== 'kLoadingScene', { what: 'the scene after the logo' });
  assert.equal(resumed.scene, 'kGameScene');
  assert.deepEqual(errors, []);
});

test('hiding the page stores the game and pauses it: the pause menu is up on return', async () => {
  await waitForState(page, (s) => s.scene === 'kGameScene' && s.pauseMenu === false && !s.paused, { what: 'play' });
  const savedBefore = await page.evaluate(() => Module.engStore.saved);
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction((before) => Module.engStore.pending === 0 && Module.engStore.saved > before, {},
                             savedBefore);
  const stored = await page.evaluate(() => Module.engStore.read('astrorescue.store'));
  assert.ok(stored && JSON.parse(stored).Initialized, 'the store is written whole when the page hides');
  await setHidden(false);
  const back = await waitForState(page, (s) => s.pauseMenu === true, { what: 'the pause menu after the return' });
  assert.equal(back.paused, true);
  assert.deepEqual(errors, []);
});

test('with the server gone, the cached game still starts', async () => {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    }
  });
  await server.stop();
  server = null;
  await page.reload({ waitUntil: 'load' });
  await waitForState(page, (s) => s.scene === 'kLoadingScene' || s.scene === 'kGameScene', { what: 'the game offline' });
  assert.deepEqual(errors, []);
});
