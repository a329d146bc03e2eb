// The game re-fits the page at once whenever the page changes size, in any
// scene: the canvas keeps the frame's own size and is magnified by the
// largest whole number that fits, centred; pointers land where the player
// sees the controls after every change. A phone held upright pauses the
// game behind a picture asking to turn it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, gameState, launch, placement, serve, shotsDir, sleep, toCss, waitForState } from './support/browser.mjs';

const RESUME = { Initialized: true, GameOver: false, RestoreAreaA: 3, RestoreAreaB: 2, RestoreLives: 4,
                 RestoreScore: 1200 };
const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: false, isMobile: false };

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

async function open(viewport, store) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.setViewport(viewport);
  if (store) {
    await page.evaluateOnNewDocument((text) => localStorage.setItem('astrorescue.store', text), JSON.stringify(store));
  }
  await page.goto(server.url, { waitUntil: 'load' });
  return { context, page, errors };
}

// The shown frame: inside the game area, centred, a whole-number
// magnification of the canvas; returns that magnification.
function assertFitted(shown, what) {
  const { ratio, view, stage, canvas, canvasBox } = shown;
  const scale = (canvasBox.width * ratio) / canvas[0];
  assert.ok(Math.abs(scale - Math.round(scale)) < 0.01 && scale >= 1, `${what}: magnified ${scale} times`);
  assert.ok(Math.abs((canvasBox.height * ratio) / canvas[1] - scale) < 0.01, `${what}: square pixels`);
  assert.ok(view.left >= stage.left - 0.5 && view.top >= stage.top - 0.5 &&
            view.left + view.width <= stage.left + stage.width + 0.5 &&
            view.top + view.height <= stage.top + stage.height + 0.5, `${what}: ${JSON.stringify(view)} on the page`);
  const left = view.left - stage.left, right = stage.left + stage.width - view.left - view.width;
  const top = view.top - stage.top, bottom = stage.top + stage.height - view.top - view.height;
  assert.ok(Math.abs(left - right) <= 1 && Math.abs(top - bottom) <= 1, `${what}: centred, bars ${[left, right, top, bottom]}`);
  assert.ok(view.width >= stage.width - 2 * scale / ratio - 1 || view.height >= stage.height - 2 * scale / ratio - 1 ||
            (view.width * (scale + 1)) / scale > stage.width + 1 || (view.height * (scale + 1)) / scale > stage.height + 1,
            `${what}: the largest whole number that fits`);
  return Math.round(scale);
}

test('a phone turned upright mid-level pauses behind the turn picture, and turned back fills the screen again', async () => {
  const { context, page, errors } = await open(PHONE, RESUME);
  await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls && !s.paused, { what: 'level 3-2' });
  await sleep(500);
  const landscape = await placement(page);
  const scale = assertFitted(landscape, 'landscape');
  assert.equal(landscape.turn, false);

  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await sleep(300);
  const upright = await placement(page);
  assert.equal(upright.turn, true, 'the turn picture shows');
  assert.deepEqual(upright.output, [PHONE.height * 3, PHONE.width * 3], 'the game knows the new size at once');
  assert.ok(assertFitted(upright, 'upright') < scale, 'the whole field shows, smaller');
  await page.screenshot({ path: join(shotsDir, 'phone-upright.png') });

  await page.setViewport(PHONE);
  const resumed = await waitForState(page, (s) => s.pauseMenu === true, { what: 'the pause menu after turning back' });
  assert.equal(resumed.paused, true, 'the game waits for the player');
  const back = await placement(page);
  assert.equal(back.turn, false, 'the turn picture is gone');
  assert.deepEqual(back.view, landscape.view, 'the frame is where it was before the turn');
  assert.deepEqual(back.canvasBox, landscape.canvasBox);
  assert.deepEqual(errors, []);
  await context.close();
});

// Sizes a desktop window passes through; the level was built for the first.
const SIZES = [[900, 700], [1600, 500], [500, 330], [1280, 720]];

test('a window resized mid-level re-fits at once; the joystick and fire answer where they are shown', async () => {
  const { context, page, errors } = await open(DESKTOP, RESUME);
  const built = await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls && !s.paused,
                                   { what: 'level 3-2' });
  for (const [width, height] of SIZES) {
    const what = `${width}x${height}`;
    await page.setViewport({ ...DESKTOP, width, height });
    await sleep(300);
    const shown = await placement(page);
    assert.deepEqual(shown.output, [width, height], `${what}: the game area`);
    assertFitted(shown, what);
    const state = await gameState(page);
    assert.equal(state.scene, 'kGameScene');
    assert.deepEqual(state.field, built.field, `${what}: the level keeps its field`);
    const right = toCss(DESKTOP, state.controls.right);
    const fire = toCss(DESKTOP, state.controls.fire);
    for (const point of [right, fire]) {
      assert.ok(point.x >= shown.view.left && point.x <= shown.view.left + shown.view.width &&
                point.y >= shown.view.top && point.y <= shown.view.top + shown.view.height, `${what}: control shown`);
    }
    await page.mouse.move(right.x, right.y);
    await page.mouse.down();
    await sleep(150);
    assert.ok((await gameState(page)).turn > 0, `${what}: the joystick turns right`);
    await page.mouse.up();
    await page.mouse.move(fire.x, fire.y);
    await page.mouse.down();
    await sleep(150);
    assert.equal((await gameState(page)).firing, true, `${what}: fire`);
    await page.mouse.up();
    await sleep(100);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
