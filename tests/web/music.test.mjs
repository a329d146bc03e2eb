// Music starts with the player's first gesture, whatever it is and whenever
// the music was asked for: a touch, a click or a key on the story (whose
// track was asked for before any gesture), and fire in a level the page
// resumed after a reload. Each case starts from a fresh profile, so its
// audio context is made inside that gesture. Tracks stream from their own
// files and are never held decoded.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, audioStatus, launch, serve, sleep, toCss, waitForState } from './support/browser.mjs';

// A store that resumes level 3-2 at once, as a player's saved game would.
const RESUME = { Initialized: true, GameOver: false, RestoreAreaA: 3, RestoreAreaB: 2, RestoreLives: 4,
                 RestoreScore: 1200 };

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

async function open(store) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.setViewport(PHONE);
  if (store) {
    await page.evaluateOnNewDocument((text) => localStorage.setItem('astrorescue.store', text), JSON.stringify(store));
  }
  await page.goto(server.url, { waitUntil: 'load' });
  return { context, page, errors };
}

async function waitForMusic(page, track) {
  const end = Date.now() + 10000;
  let status;
  while (Date.now() < end) {
    status = await audioStatus(page);
    if (status.sounding && status.track === track) return status;
    await sleep(100);
  }
  throw new Error(`no ${track} playing; last ${JSON.stringify(status)}`);
}

// The story picture's middle, well away from SKIP in the top-right corner.
const STORY = { x: PHONE.width / 2, y: PHONE.height / 2 };

const GESTURES = [
  { name: 'a touch on the story picture', act: (page) => page.touchscreen.tap(STORY.x, STORY.y) },
  { name: 'a click on the story picture', act: (page) => page.mouse.click(STORY.x, STORY.y) },
  { name: 'a key on the story', act: (page) => page.keyboard.press('Shift') },
];

for (const gesture of GESTURES) {
  test(`the story's music starts with ${gesture.name}`, async () => {
    const { context, page, errors } = await open();
    await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
    await sleep(500);
    const waiting = await audioStatus(page);
    assert.equal(waiting.track, 'bgm_story_title', 'the story asked for its track');
    assert.equal(waiting.sounding, false, 'nothing sounds before a gesture');
    await gesture.act(page);
    const playing = await waitForMusic(page, 'bgm_story_title');
    assert.equal(playing.context, 'running');
    assert.equal((await waitForState(page, (s) => s.scene)).scene, 'kStoryScene', 'the gesture did not skip');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a level resumed after a reload gets its music with the first tap on fire', async () => {
  const { context, page, errors } = await open(RESUME);
  const state = await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 3-2' });
  await sleep(500);
  const asked = await audioStatus(page);
  assert.ok(asked.track, 'the level asked for a track');
  assert.equal(asked.sounding, false);
  const fire = toCss(PHONE, state.controls.fire);
  await page.touchscreen.tap(fire.x, fire.y);
  const playing = await waitForMusic(page, asked.track);
  assert.ok(playing.decoded < 4 << 20, `decoded audio ${playing.decoded} bytes: effects only, no track`);
  assert.deepEqual(errors, []);
  await context.close();
});
