// The browser's store as a player relies on it: a save is on disk once it
// completes, so a whole browser killed right after keeps it; a second tab
// reads the store but never saves over the first; a text the game cannot
// read is kept aside (the last three); a text saved in localStorage by an
// earlier version is read and moved; and storage that refuses a save is
// said once and tried again at the next save.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, gameState, launch, openPage, serve, sleep, waitForState } from './support/browser.mjs';

const KEY = 'astrorescue.store';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// The page's IndexedDB texts, read or written from a page of the site that
// runs no game (the test page), so no game saves in between.
function storedTexts(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('store', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('texts');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const all = request.result.transaction('texts').objectStore('texts');
      const keys = all.getAllKeys();
      const values = all.getAll();
      values.onsuccess = () => {
        const texts = {};
        keys.result.forEach((key, i) => { texts[key] = values.result[i]; });
        request.result.close();
        resolve(texts);
      };
    };
  }));
}

function writeTexts(page, texts) {
  return page.evaluate((texts) => new Promise((resolve, reject) => {
    const request = indexedDB.open('store', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('texts');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('texts', 'readwrite');
      const all = transaction.objectStore('texts');
      all.clear();
      for (const [key, text] of Object.entries(texts)) all.put(text, key);
      transaction.oncomplete = () => { request.result.close(); resolve(); };
    };
  }), texts);
}

// Until every save the page started has completed (and at least `count`).
function savesDone(page, count = 1) {
  return page.waitForFunction(
    (count) => Module.engStore && Module.engStore.pending === 0 && Module.engStore.saved >= count,
    { timeout: 20000 }, count);
}

function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// From the logo through the story and the title into level 1-1, by touch.
async function playIntoLevel(page) {
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await sleep(1500);
  const skipUntil = Date.now() + 10000;
  while ((await gameState(page)).scene === 'kStoryScene' && Date.now() < skipUntil) {
    await page.touchscreen.tap(PHONE.width - 40, 10);
    await sleep(500);
  }
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
  await sleep(1500);
  const startUntil = Date.now() + 10000;
  while ((await gameState(page)).scene === 'kTitleScene' && Date.now() < startUntil) {
    await page.touchscreen.tap(PHONE.width * 0.47, PHONE.height * 0.61);
    await sleep(700);
  }
  await waitForState(page, (s) => s.scene === 'kLevelSelectScene', { what: 'the level select' });
  await sleep(1500);
  await page.touchscreen.tap(PHONE.width * 0.31, PHONE.height * 0.37);
  await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 1-1' });
}

// ASTRO_WEB_STORE_KILLS rounds (1 by default; scripts/store-kill.sh runs more).
const KILLS = Math.max(1, Number(process.env.ASTRO_WEB_STORE_KILLS) || 1);

test('a game stored just before the whole browser is killed resumes in the next browser', async () => {
  for (let round = 1; round <= KILLS; ++round) await killRightAfterASave(round);
});

async function killRightAfterASave(round) {
  const profile = mkdtempSync(join(tmpdir(), 'astrorescue-kill-'));
  try {
    const first = await launch({ profile });
    try {
      const { page } = await openPage(first.browser, server.url);
      await playIntoLevel(page);
      // Hiding the page stores what the game in progress has not saved yet
      // (the level's start may have saved it all already); once every save
      // has completed the browser goes down at once, within the seconds in
      // which a lazily committed store would still lose it.
      const saved = await page.evaluate(() => Module.engStore.saved);
      await setHidden(page, true);
      await savesDone(page, Math.max(1, saved));
    } finally {
      // Also when a step above fails: a browser left running keeps the test
      // program from ending.
      await first.kill();
    }

    const second = await launch({ profile });
    try {
      const { page: again, errors } = await openPage(second.browser, server.url);
      const resumed = await waitForState(again, (s) => s.scene !== 'kLoadingScene', { what: 'the scene after the logo' });
      assert.equal(resumed.scene, 'kGameScene', `round ${round}: the game in progress was lost with the browser`);
      assert.deepEqual(errors, []);
    } finally {
      await second.kill();
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

// A page of the site that runs no game, to look at and seed the storage.
async function storagePage(browser) {
  const page = await browser.newPage();
  await page.goto(server.url + '?test', { waitUntil: 'load' });
  return page;
}

// A game page opened on what is stored, left once its first saves are done.
async function runGameOnce(browser) {
  const { page, errors } = await openPage(browser, server.url);
  await waitForState(page, (s) => s.scene === 'kLoadingScene' || s.scene === 'kStoryScene', { what: 'the game' });
  await savesDone(page);
  const state = await gameState(page);
  await page.close();
  return { state, errors };
}

test('a second tab reads the store but never saves over the first', async () => {
  const chromium = await launch();
  try {
    const { page: first } = await openPage(chromium.browser, server.url);
    await waitForState(first, (s) => s.scene === 'kLoadingScene', { what: 'the first tab' });
    await savesDone(first);
    const stored = await storedTexts(first);

    const { page: second, errors } = await openPage(chromium.browser, server.url);
    const state = await waitForState(second, (s) => s.scene === 'kLoadingScene', { what: 'the second tab' });
    assert.equal(state.saveProblem, 'anotherCopy');
    assert.equal(await second.evaluate(() => Module.engStore.owner), false);
    await setHidden(second, true); // would store everything
    await sleep(500);
    assert.equal(await second.evaluate(() => Module.engStore.saved), 0, 'the second tab saved');
    assert.deepEqual(await storedTexts(first), stored);
    assert.equal((await gameState(first)).saveProblem, 'none');
    assert.deepEqual(errors, []);
  } finally {
    await chromium.close();
  }
});

test('unreadable stored texts are kept aside, the last three, and replaced by a fresh store', async () => {
  const chromium = await launch();
  try {
    const storage = await storagePage(chromium.browser);
    const broken = ['{"Area1-1": ', 'first garbage', '[1, 2, 3]', 'last garbage'];
    let kept = {};
    for (const text of broken) {
      await writeTexts(storage, { ...kept, [KEY]: text });
      const { errors } = await runGameOnce(chromium.browser);
      assert.deepEqual(errors, []);
      kept = await storedTexts(storage);
      assert.ok(JSON.parse(kept[KEY]).Initialized, `a fresh store replaces ${text}`);
      delete kept[KEY];
    }
    assert.equal(kept[KEY + '.corrupt'], 'last garbage');
    assert.equal(kept[KEY + '.corrupt.1'], '[1, 2, 3]');
    assert.equal(kept[KEY + '.corrupt.2'], 'first garbage');
    assert.equal(Object.keys(kept).length, 3, 'only three are kept');
  } finally {
    await chromium.close();
  }
});

test('a store saved in localStorage by an earlier version is read, then moved to IndexedDB', async () => {
  const chromium = await launch();
  try {
    const storage = await storagePage(chromium.browser);
    await writeTexts(storage, {});
    const earlier = { Initialized: true, GameOver: false, RestoreAreaA: 2, RestoreAreaB: 3, 'Area1-1': 3 };
    await storage.evaluate((key, text) => localStorage.setItem(key, text), KEY, JSON.stringify(earlier));
    const { page, errors } = await openPage(chromium.browser, server.url);
    const resumed = await waitForState(page, (s) => s.scene !== 'kLoadingScene', { what: 'the scene after the logo' });
    assert.equal(resumed.scene, 'kGameScene', 'the earlier game in progress resumes');
    await savesDone(page);
    const moved = JSON.parse((await storedTexts(storage))[KEY]);
    assert.equal(moved['Area1-1'], 3);
    assert.equal(await storage.evaluate((key) => localStorage.getItem(key), KEY), null);
    assert.deepEqual(errors, []);
  } finally {
    await chromium.close();
  }
});

test('storage that refuses a save is said once, and the next save tries again', async () => {
  const chromium = await launch();
  try {
    const storage = await storagePage(chromium.browser);
    await writeTexts(storage, {});
    const page = await chromium.browser.newPage();
    const said = [];
    page.on('console', (message) => { if (message.text().includes('cannot save')) said.push(message.text()); });
    // A full disk: every transaction that writes aborts with a quota error.
    await page.evaluateOnNewDocument(() => {
      window.storageFull = true;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        if (window.storageFull) this.transaction.abort();
        return request;
      };
    });
    await page.setViewport(PHONE);
    await page.goto(server.url, { waitUntil: 'load' });
    await waitForState(page, (s) => s.saveProblem === 'cannotSave', { what: 'the failed first save' });
    await setHidden(page, false);
    await setHidden(page, true); // another save that fails
    await page.waitForFunction(() => Module.engStore.pending === 0);
    await sleep(300);
    assert.equal(said.length, 1, `said: ${JSON.stringify(said)}`);

    await page.evaluate(() => { window.storageFull = false; });
    await setHidden(page, false);
    await setHidden(page, true); // tried again, with nothing changed since
    await savesDone(page);
    await waitForState(page, (s) => s.saveProblem === 'none', { what: 'saving again' });
    assert.ok(JSON.parse((await storedTexts(storage))[KEY]).Initialized);
  } finally {
    await chromium.close();
  }
});
