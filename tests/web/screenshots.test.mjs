// The page at a phone's and a tablet's size: the game area has the page's
// size in device pixels, the game picks the layout for it, the canvas holds
// the frame at its own size and the page magnifies it by a whole number into
// the middle, and screenshots of the title and a level are kept in
// build/web-shots for a person to look at.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, TABLET, launch, placement, serve, shotsDir, sleep, waitForState } from './support/browser.mjs';

// A store that resumes level 3-2 at once, as a player's saved game would.
const RESUME = { Initialized: true, GameOver: false, RestoreAreaA: 3, RestoreAreaB: 2, RestoreLives: 4,
                 RestoreScore: 1200 };

const DEVICES = [
  { name: 'phone', viewport: PHONE, tablet: false },
  { name: 'tablet', viewport: TABLET, tablet: true },
];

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
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(viewport);
  if (store) {
    await page.evaluateOnNewDocument((text) => localStorage.setItem('astrorescue.store', text), JSON.stringify(store));
  }
  await page.goto(server.url, { waitUntil: 'load' });
  return { context, page, errors };
}

for (const device of DEVICES) {
  test(`${device.name}: ${device.viewport.width}x${device.viewport.height} at ratio ${device.viewport.deviceScaleFactor}`,
    async () => {
      const { width, height, deviceScaleFactor: ratio } = device.viewport;
      const title = await open(device.viewport);
      const output = await title.page.evaluate(() => Module.engOutput);
      assert.deepEqual(output, [width * ratio, height * ratio], 'the game area is the page in device pixels');
      await waitForState(title.page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
      await title.page.touchscreen.tap(width - 40, 10); // SKIP
      await waitForState(title.page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
      await sleep(3000);
      await title.page.screenshot({ path: join(shotsDir, `${device.name}-title-screen.png`) });
      assert.deepEqual(title.errors, []);
      await title.context.close();

      const level = await open(device.viewport, RESUME);
      const state = await waitForState(level.page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 3-2' });
      assert.equal(state.tablet, device.tablet, `the ${device.name} layout`);
      // A whole-number magnification of a field at least 240 x 160 points
      // that fits the canvas (a few points may fall off the edge).
      assert.ok(Number.isInteger(state.scale) && state.scale >= 1);
      assert.ok(state.field[0] >= 240 && state.field[1] >= 160, `field ${state.field}`);
      assert.ok(state.field[0] * state.scale <= width * ratio + 8 * state.scale, 'the field fits the width');
      assert.ok(state.field[1] * state.scale <= height * ratio + 8 * state.scale, 'the field fits the height');
      assert.ok(240 * (state.scale + 1) > width * ratio || 160 * (state.scale + 1) > height * ratio,
                'the largest whole-number scale');
      await sleep(2500);
      // Centred and magnified by a whole number: the canvas holds the frame
      // at its own size, the visible part has equal bars on either side.
      const shown = await placement(level.page);
      const magnified = (shown.canvasBox.width * ratio) / shown.canvas[0];
      assert.ok(Math.abs(magnified - Math.round(magnified)) < 0.01 && Math.round(magnified) === state.scale,
                `the canvas of ${shown.canvas} is shown ${magnified} times`);
      assert.ok(shown.canvas[0] < width * ratio, 'the canvas has the frame\'s size, not the page\'s');
      const left = shown.view.left * ratio;
      const right = (width - shown.view.left - shown.view.width) * ratio;
      const expectedBar = Math.max(0, Math.floor((width * ratio - state.field[0] * state.scale) / 2));
      assert.ok(Math.abs(left - expectedBar) <= 1 && Math.abs(right - left) <= 1, `bars ${left} and ${right}`);
      await level.page.screenshot({ path: join(shotsDir, `${device.name}-level-3-2.png`) });
      assert.deepEqual(level.errors, []);
      await level.context.close();
    });
}
