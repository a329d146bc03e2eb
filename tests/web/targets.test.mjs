// Every menu target is at least 9 mm both ways on a phone (844 x 390 CSS
// pixels at 3x: 2532 x 1170 pixels at about 460 per inch), where a finger can
// reach it: SKIP, the title's buttons, Options with Back and the switches,
// the pause menu and its options. The touch areas grow, the pictures do
// not: a tap in the grown band above Resume's picture resumes the game.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, gameState, launch, placement, serve, sleep, waitForState } from './support/browser.mjs';

const MM_PER_PIXEL = 25.4 / 460;
const LEAST_MM = 9;
const RESUME = { Initialized: true, GameOver: false, RestoreAreaA: 1, RestoreAreaB: 1, RestoreLives: 4,
                 RestoreScore: 0 };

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

async function freshPage(store) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  if (store) {
    await page.evaluateOnNewDocument((text) => localStorage.setItem('astrorescue.store', text), JSON.stringify(store));
  }
  await page.goto(server.url, { waitUntil: 'load' });
  return { context, page };
}

// The targets' sizes in millimetres, as much of each as the frame shows.
async function targetSizes(page) {
  const state = await gameState(page);
  const { view, ratio } = await placement(page);
  const frame = [view.left * ratio, view.top * ratio, (view.left + view.width) * ratio,
                 (view.top + view.height) * ratio];
  return state.targets.map(([left, top, right, bottom]) => {
    const width = Math.min(right, frame[2]) - Math.max(left, frame[0]);
    const height = Math.min(bottom, frame[3]) - Math.max(top, frame[1]);
    return [+(width * MM_PER_PIXEL).toFixed(1), +(height * MM_PER_PIXEL).toFixed(1)];
  });
}

async function assertLargeEnough(page, screen, count) {
  const sizes = await targetSizes(page);
  assert.ok(sizes.length >= count, `${screen}: ${sizes.length} targets`);
  for (const [width, height] of sizes) {
    assert.ok(width >= LEAST_MM && height >= LEAST_MM, `${screen}: a target ${width} x ${height} mm`);
  }
}

const tapAt = (page, [x, y]) => page.touchscreen.tap(x / PHONE.deviceScaleFactor, y / PHONE.deviceScaleFactor);
const centre = ([left, top, right, bottom]) => [(left + right) / 2, (top + bottom) / 2];

test('SKIP, the title and its options have targets of 9 mm', async () => {
  const { context, page } = await freshPage();
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await sleep(1500);
  await assertLargeEnough(page, 'the story', 1);
  const [skip] = (await gameState(page)).targets;
  // Low in SKIP's area, well below its picture, which lies in the top 10 points.
  await tapAt(page, [(skip[0] + skip[2]) / 2, skip[3] - 6]);
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title after SKIP' });
  await sleep(2500);
  await assertLargeEnough(page, 'the title', 2);
  // Options is the right-hand one of the buttons in the row at the bottom
  // (How to play sits further right, in the top corner).
  const title = await gameState(page);
  const rowTop = Math.max(...title.targets.map((target) => target[1]));
  const options = title.targets.filter((target) => target[1] === rowTop)
    .reduce((best, target) => (target[0] > best[0] ? target : best));
  await tapAt(page, centre(options));
  await sleep(1500);
  await assertLargeEnough(page, 'the options', 3);
  await context.close();
});

test('the pause menu and its options have targets of 9 mm; the grown band takes taps', async () => {
  const { context, page } = await freshPage(RESUME);
  const state = await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 1-1' });
  await sleep(1000);
  await tapAt(page, state.controls.pause);
  await waitForState(page, (s) => s.pauseMenu === true, { what: 'the pause menu' });
  await sleep(1000);
  await assertLargeEnough(page, 'the pause menu', 4);
  const paused = await gameState(page);
  const byLeft = [...paused.targets].sort((a, b) => a[0] - b[0]);
  const resume = byLeft[0];
  const options = byLeft[byLeft.length - 1];
  await tapAt(page, centre(options));
  await sleep(800);
  await assertLargeEnough(page, 'the pause options', 3);
  // Back to the main pause screen by the left-hand title button ("Paused").
  const back = (await gameState(page)).targets.reduce((best, target) => (target[1] < best[1] ? target : best));
  await tapAt(page, centre(back));
  await sleep(800);
  // 3 pixels inside the top of Resume's area: 4 points above its picture.
  await tapAt(page, [(resume[0] + resume[2]) / 2, resume[1] + 3]);
  await waitForState(page, (s) => s.pauseMenu === false && !s.paused, { what: 'play after Resume' });
  await context.close();
});
