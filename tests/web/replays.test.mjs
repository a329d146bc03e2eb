// Replay files in the browser: a replay recorded by the native simulator is
// opened from the page's file picker and watched to its end without
// touching the player's saved data; a run played in the browser is saved
// as a file and verifies natively.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, gameState, launch, openPage, serve, simulator, sleep, waitForState } from './support/browser.mjs';

let server;
let chromium;
let page;
let errors;
let scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'astrorescue-replays-'));
  server = await serve();
  chromium = await launch();
  ({ page, errors } = await openPage(chromium.browser, server.url));
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await sleep(3000);
  for (let tries = 0; tries < 10 && (await gameState(page)).scene !== 'kTitleScene'; ++tries) {
    await page.touchscreen.tap(PHONE.width - 40, 10); // SKIP
    await sleep(700);
  }
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
});

after(async () => {
  await chromium?.close();
  await server?.stop();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The saved store without the music last started: the title writes that in
// memory and it is saved when the watch begins (the player's own write).
// The page's saved store (web/shell/store.js keeps it in IndexedDB).
const savedData = () => page.evaluate(() => {
  const store = JSON.parse(Module.engStore.read('astrorescue.store') || '{}');
  const music = [store.CurrentBGM, store.PreviousBGM];
  delete store.CurrentBGM;
  delete store.PreviousBGM;
  return { store, music };
});

test('a replay recorded natively opens from the file picker and plays to its end', async () => {
  const input = join(scratch, 'input.txt');
  writeFileSync(input, ['0.5 thrust down', '1.5 thrust up', '2 right down', '2.5 right up', '3 fire down', '4 fire up']
    .join('\n') + '\n');
  const file = join(scratch, 'native.replay');
  const recorded = spawnSync(simulator, ['run', '--area', '2', '--level', '3', '--seconds', '5', '--seed', '7',
    '--window', '844x390', '--input', input, '--record', file], { encoding: 'utf8' });
  assert.equal(recorded.status, 0, recorded.stderr);

  await sleep(1500);
  const before = await savedData();
  const picker = await page.$('#replay-picker');
  assert.ok(picker, 'the page has the replay file picker');
  await picker.uploadFile(file);
  await waitForState(page, (s) => s.scene === 'kGameScene', { what: 'the replay playing' });
  await waitForState(page, (s) => s.scene === 'kReplaysScene', { what: 'the Replays screen after the replay',
    timeout: 30000 });
  const afterwards = await savedData();
  assert.deepEqual(afterwards.store, before.store, 'the saved data is as it was before the replay');
  assert.deepEqual(afterwards.music, ['bgm_title.mp4', 'bgm_title.mp4'], "the title's music, not the level's");
  await sleep(500);
  assert.equal(await page.$eval('#replay-files', (bar) => bar.style.display), 'flex', 'the file buttons show');
  assert.deepEqual(errors, []);
});

test('a run played in the browser is saved as a file and verifies natively', async () => {
  await page.keyboard.press('Escape'); // back to the title
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
  await sleep(1200);
  await page.keyboard.press('Enter');
  await waitForState(page, (s) => s.scene === 'kLevelSelectScene', { what: 'the level select' });
  await sleep(1200);
  await page.keyboard.press('Enter');
  await waitForState(page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 1-1' });
  await page.keyboard.down('ArrowUp');
  await sleep(800);
  await page.keyboard.down('ArrowLeft');
  await sleep(500);
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('ArrowUp');
  await sleep(1500);
  // Hidden and shown again: the run in progress is kept.
  await page.evaluate(() => { Module._eng_visibility(1); Module._eng_visibility(0); });

  const downloads = join(scratch, 'downloads');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.evaluate(() => document.getElementById('replay-save').click());
  const end = Date.now() + 10000;
  let saved = [];
  while (Date.now() < end) {
    saved = existsSync(downloads) ? readdirSync(downloads).filter((name) => name.endsWith('.replay')) : [];
    if (saved.length > 0) break;
    await sleep(100);
  }
  assert.equal(saved.length, 1, 'one replay file downloaded');
  const verified = spawnSync(simulator, ['verify', join(downloads, saved[0])], { encoding: 'utf8' });
  assert.equal(verified.status, 0, verified.stdout + verified.stderr);
  assert.match(verified.stdout, /"status":"verified"/);
  assert.deepEqual(errors, []);
});
