// Kept replays in the browser as a player relies on them: a run kept in one
// visit is listed and plays after a reload; a second tab lists the first's
// runs but never writes over them; and a storage that refuses to read or to
// write the replays is said once and never stops the game.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, gameState, launch, openPage, serve, sleep, waitForState } from './support/browser.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

const centre = ([left, top, right, bottom]) => ({ x: (left + right) / 2 / PHONE.deviceScaleFactor,
                                                  y: (top + bottom) / 2 / PHONE.deviceScaleFactor });
const tapTarget = (page, target) => page.touchscreen.tap(centre(target).x, centre(target).y);

// From the logo (and the story, skipped) to the title.
async function reachTitle(page) {
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await sleep(1500);
  const until = Date.now() + 10000;
  while ((await gameState(page)).scene === 'kStoryScene' && Date.now() < until) {
    await page.touchscreen.tap(PHONE.width - 40, 10); // SKIP
    await sleep(500);
  }
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
  await sleep(1200);
}

// From the title: level 1-1, played for a moment.
async function playLevel(page) {
  await page.keyboard.press('Enter');
  await waitForState(page, (s) => s.scene === 'kLevelSelectScene', { what: 'the level select' });
  await sleep(1200);
  await page.keyboard.press('Enter');
  await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 1-1' });
  await page.keyboard.down('ArrowUp');
  await sleep(700);
  await page.keyboard.up('ArrowUp');
  await sleep(500);
}

// The run ended from the pause menu (End Game, and End Game again to
// confirm), which keeps it.
async function endRun(page) {
  await page.keyboard.press('Escape');
  const paused = await waitForState(page, (s) => s.pauseMenu === true, { what: 'the pause menu' });
  await sleep(800);
  await tapTarget(page, paused.targets.reduce((low, t) => (t[1] > low[1] ? t : low))); // End Game, the lowest
  await sleep(800);
  const confirm = await gameState(page);
  await tapTarget(page, confirm.targets.reduce((right, t) => (t[0] > right[0] ? t : right))); // End Game, right
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title after the game' });
  await sleep(1200);
}

async function playAndEndRun(page) {
  await playLevel(page);
  await endRun(page);
}

// The Replays button keeps the title's top-left corner.
async function openReplays(page) {
  const title = await gameState(page);
  await tapTarget(page, title.targets.reduce((best, t) => (t[0] + t[1] < best[0] + best[1] ? t : best)));
  // Shown from the next frame on.
  return waitForState(page, (s) => s.scene === 'kReplaysScene' && s.replays !== undefined,
                      { what: 'the Replays screen' });
}

function replayWrites(page) {
  return page.waitForFunction(() => Module.engReplays && !Module.engReplays.pending, { timeout: 20000 });
}

function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// What the site's IndexedDB holds of the replays' folder: each file's
// modification time and size. Read from a page of the site that runs no game.
async function storedReplays(browser) {
  const page = await browser.newPage();
  await page.goto(server.url + '?test', { waitUntil: 'load' });
  const files = await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/replays');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve({});
        return;
      }
      const all = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const keys = all.getAllKeys();
      const values = all.getAll();
      values.onsuccess = () => {
        const files = {};
        keys.result.forEach((key, i) => {
          const entry = values.result[i];
          if (entry.contents) files[key] = { at: +entry.timestamp, bytes: entry.contents.length };
        });
        db.close();
        resolve(files);
      };
    };
  }));
  await page.close();
  return files;
}

test('a run in progress and a kept run are there after reloads, and the kept run plays', async () => {
  const chromium = await launch();
  try {
    const { page, errors } = await openPage(chromium.browser, server.url);
    await reachTitle(page);
    await playLevel(page);
    // Reloaded in the middle of the level: the page's hide writes the run
    // so far, which the resumed game goes on recording.
    await page.reload({ waitUntil: 'load' });
    await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'the game resumed' });
    assert.ok(await page.evaluate(() => Module.FS.readdir('/replays').includes('in-progress.replay')),
              'the run in progress was lost with the reload');
    await sleep(1000);
    await endRun(page);
    await replayWrites(page);
    const listed = (await openReplays(page)).replays;
    assert.ok(listed >= 1, `the run is listed (${listed})`);
    assert.ok(Object.keys(await storedReplays(chromium.browser)).some((path) => path.startsWith('/replays/recent-')),
              'the run is in IndexedDB');

    await page.reload({ waitUntil: 'load' });
    await reachTitle(page);
    assert.equal((await openReplays(page)).replays, listed, 'the same runs after the reload');
    await sleep(800);
    await page.keyboard.press('Enter'); // the first row
    await waitForState(page, (s) => s.scene === 'kGameScene' && s.watching, { what: 'the kept run playing' });
    // Its own pause menu opens, as it did in the run.
    await waitForState(page, (s) => s.watching && s.pauseMenu === true, { what: 'the pause menu of the run' });
    await page.keyboard.press('Escape'); // leaves the watch
    await waitForState(page, (s) => s.scene === 'kReplaysScene' && !s.watching, { what: 'the Replays screen' });
    assert.deepEqual(errors, []);
  } finally {
    await chromium.close();
  }
});

test('a second tab lists the first tab\'s runs but never writes over them', async () => {
  const chromium = await launch();
  try {
    const { page: first } = await openPage(chromium.browser, server.url);
    await reachTitle(first);
    await playAndEndRun(first);
    await replayWrites(first);
    const stored = await storedReplays(chromium.browser);
    const listed = (await openReplays(first)).replays;

    const { page: second, errors } = await openPage(chromium.browser, server.url);
    await reachTitle(second);
    assert.equal(await second.evaluate(() => Module.engStore.owner), false);
    await playAndEndRun(second);
    await setHidden(second, true); // would write the run in progress
    await sleep(1000);
    await setHidden(second, false);
    assert.equal((await openReplays(second)).replays, listed + 1, 'its own run is listed while it is open');
    assert.equal(await second.evaluate(() => Module.engReplays.writes), 0, 'the second tab wrote');
    assert.deepEqual(await storedReplays(chromium.browser), stored);
    assert.deepEqual(errors, []);
  } finally {
    await chromium.close();
  }
});

// Each storage's refusal, installed before the page's scripts run.
const REFUSALS = [
  {
    name: 'a storage that will not open the replays',
    said: /kept replays cannot be read/,
    install: () => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (name, ...rest) {
        if (name === '/replays') throw new DOMException('refused by the test', 'SecurityError');
        return open.call(this, name, ...rest);
      };
    },
  },
  {
    name: 'a full disk that aborts every write of the replays',
    said: /kept replays cannot be saved/,
    install: () => {
      window.replaysFull = true;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        if (window.replaysFull && this.transaction.db.name === '/replays') this.transaction.abort();
        return request;
      };
    },
  },
];

for (const refusal of REFUSALS) {
  test(`${refusal.name}: said once, and the game goes on`, async () => {
    const chromium = await launch();
    try {
      const page = await chromium.browser.newPage();
      const errors = [];
      const said = [];
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
        if (/kept replays/.test(message.text())) said.push(message.text());
      });
      page.on('pageerror', (error) => errors.push(error.message));
      await page.evaluateOnNewDocument(refusal.install);
      await page.setViewport(PHONE);
      await page.goto(server.url, { waitUntil: 'load' });
      await reachTitle(page);
      await playAndEndRun(page);
      await replayWrites(page);
      // Hidden and shown: one more write, which fails again.
      await setHidden(page, true);
      await setHidden(page, false);
      await replayWrites(page);
      assert.ok((await openReplays(page)).replays >= 1, 'the run is listed while the page is open');
      assert.equal(said.length, 1, `said: ${JSON.stringify(said)}`);
      assert.match(said[0], refusal.said);
      assert.deepEqual(errors, []);
    } finally {
      await chromium.close();
    }
  });
}

test('after a failed write the next one saves every kept run, and says so', async () => {
  const chromium = await launch();
  try {
    const page = await chromium.browser.newPage();
    const said = [];
    page.on('console', (message) => { if (/kept replays/.test(message.text())) said.push(message.text()); });
    await page.evaluateOnNewDocument(REFUSALS[1].install);
    await page.setViewport(PHONE);
    await page.goto(server.url, { waitUntil: 'load' });
    await reachTitle(page);
    await playAndEndRun(page);
    await replayWrites(page);
    assert.deepEqual(await storedReplays(chromium.browser), {});

    await page.evaluate(() => { window.replaysFull = false; });
    await setHidden(page, true);
    await replayWrites(page);
    assert.deepEqual(said.length, 2, `said: ${JSON.stringify(said)}`);
    assert.match(said[1], /kept replays are saved again/);
    const listed = await page.evaluate(() => Module.FS.readdir('/replays').filter((name) => name.endsWith('.replay')));
    assert.deepEqual(Object.keys(await storedReplays(chromium.browser)).map((path) => path.slice('/replays/'.length))
      .sort(), listed.sort());
  } finally {
    await chromium.close();
  }
});
