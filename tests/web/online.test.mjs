// The page on the online boards against the real site: astrorescue-server on
// 127.0.0.1 (SQLite in a temporary folder) serving the browser build at
// /play/. The page's client signs with the browser's own Ed25519 key, so a
// run it sends that the server verifies and lists proves the key, the
// signatures and the submission are what the server checks. A run made while
// the server is gone waits in the page's storage across a reload and goes
// once the server is back; a tampered run comes back refused with its reason;
// a page served by anything but such a site has no online client at all.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import { PHONE, gameState, launch, openPage, serve, shotsDir, simulator, sleep, waitForState, webDir }
  from './support/browser.mjs';

const serverBinary = process.env.ASTRO_SERVER || join(dirname(simulator), 'astrorescue-server');

let scratch;
let data;
let site; // { url, port, process }
let chromium;
let replay; // a level played by the simulator, as its bytes
let gameMs;
// Pages still open after a test: one that failed would keep the saved
// game's lock, and with it the sending, from the next test's page.
const pages = new Set();

// The server on `port` (0: a free one); resolves once it says where it listens.
function startSite(port = 0) {
  const server = spawn(serverBinary, ['--data', data, '--host', '127.0.0.1', '--port', String(port), '--web',
                                      webDir, '--time-slack', '100000'],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let said = '';
    const listening = (chunk) => {
      said += chunk;
      const found = /listening on (http:\/\/127\.0\.0\.1:(\d+))\//.exec(said);
      if (found) resolve({ url: found[1], port: Number(found[2]), process: server });
    };
    server.stdout.on('data', listening);
    server.stderr.on('data', listening);
    server.once('exit', (code) => reject(new Error(`astrorescue-server ended (${code}): ${said}`)));
  });
}

async function stopSite() {
  const ended = new Promise((done) => site.process.once('exit', done));
  site.process.kill('SIGTERM');
  await ended;
}

// The page of the site with the client's waits shortened: the server's
// --time-slack stands in for the run's own game time.
async function openGame(url = `${site.url}/play/`) {
  const opened = await openPage(chromium.browser, 'about:blank');
  pages.add(opened.page);
  await opened.page.evaluateOnNewDocument(() => { window.engOnlineWaitScale = 0; });
  await opened.page.goto(url, { waitUntil: 'load' });
  await opened.page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
  return opened;
}

const status = (page) => page.evaluate(() => Module.engOnline.status());

async function waitForStatus(page, holds, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let now = null;
  while (Date.now() < end) {
    now = await status(page);
    if (holds(now)) return now;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(now)}`);
}

// The run handed to the client as the game hands a finished level over.
function send(page, bytes) {
  return page.evaluate((bytes, gameMs) => {
    Module.engOnline.setName('Ada');
    Module.engOnline.setConsent(1);
    Module.engOnline.enqueue(0, '1-1', gameMs, new Uint8Array(bytes));
  }, Array.from(bytes), gameMs);
}

// The entries of the boards a run of 1-1 from the start may be on.
async function listed() {
  const entries = [];
  for (const board of ['game', '1-1']) {
    const answer = await fetch(`${site.url}/api/boards/${board}?period=all`);
    assert.equal(answer.status, 200);
    for (const entry of (await answer.json()).entries) entries.push({ ...entry, board });
  }
  return entries;
}

before(async () => {
  assert.ok(existsSync(serverBinary), `no ${serverBinary} (build the astrorescue-server target)`);
  scratch = mkdtempSync(join(tmpdir(), 'astrorescue-online-'));
  data = join(scratch, 'data');
  const file = join(scratch, 'run.replay');
  const run = spawnSync(simulator, ['run', '--area', '1', '--level', '1', '--seconds', '270', '--record', file],
                        { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy' } });
  assert.equal(run.status, 0, run.stderr);
  replay = readFileSync(file);
  gameMs = 270 * 1000;
  site = await startSite();
  chromium = await launch();
});

afterEach(async () => {
  for (const page of pages) if (!page.isClosed()) await page.close();
  pages.clear();
});

after(async () => {
  await chromium?.close();
  if (site && site.process.exitCode === null) await stopSite();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

test('a run from the page is verified by the server, listed under its key, and its replay downloads', async () => {
  const { page, errors } = await openGame();
  assert.equal(await page.evaluate(() => Module.engOnline.available), true);
  await send(page, replay);
  const done = await waitForStatus(page, (s) => s.verdicts.length > 0, 'the verdict');
  assert.equal(done.verdicts[0].accepted, true, JSON.stringify(done.verdicts[0]));
  assert.equal(done.queued, 0);
  const entries = await listed();
  const mine = entries.find((entry) => entry.name === 'Ada');
  assert.ok(mine, JSON.stringify(entries));
  assert.equal(mine.score, done.verdicts[0].score);
  // The page's own board view marks the entry as the player's.
  const view = await page.evaluate(async (board) => {
    Module.engOnline.requestBoard(board, false);
    while (Module.engOnline.board(board, false).state === 'loading') await new Promise((r) => setTimeout(r, 50));
    return Module.engOnline.board(board, false);
  }, mine.board);
  assert.equal(view.state, 'ready', view.error);
  assert.equal(view.entries[0].key, view.key);
  assert.equal(view.rank, 1);
  const downloaded = await page.evaluate(async (run) => {
    Module.engOnline.requestReplay(run);
    while (Module.engOnline.download(run).state === 'loading') await new Promise((r) => setTimeout(r, 50));
    const bytes = Module.engOnline.downloadBytes(run);
    return bytes ? Array.from(bytes) : Module.engOnline.download(run).error;
  }, mine.run);
  assert.deepEqual(Buffer.from(downloaded), replay);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a run made while the server is gone survives a reload and goes once the server is back', async () => {
  const { page } = await openGame();
  const port = site.port;
  const url = `${site.url}/play/`;
  await stopSite();
  // Another run of the same level: the server refuses a replay sent twice.
  const other = spawnSync(simulator, ['run', '--area', '1', '--level', '1', '--seed', '7', '--seconds', '270',
                                      '--record', join(scratch, 'other.replay')], { encoding: 'utf8' });
  assert.equal(other.status, 0, other.stderr);
  await send(page, readFileSync(join(scratch, 'other.replay')));
  const offline = await waitForStatus(page, (s) => s.queued === 1 && s.lastError !== '', 'the failed attempt');
  assert.match(offline.lastError, /cannot be reached|no ticket/);
  // Reloaded with no server: the page itself comes from its cache.
  await page.close();
  site = await startSite(port);
  const again = await openGame(url);
  const back = await waitForStatus(again.page, (s) => s.verdicts.length >= 2, 'the queued run sent');
  assert.equal(back.queued, 0);
  assert.equal(back.verdicts[0].accepted, true, JSON.stringify(back.verdicts[0]));
  await again.page.close();
});

test('a tampered run comes back refused, with the reason the World page shows', async () => {
  const { page } = await openGame();
  const tampered = Buffer.from(replay);
  tampered[tampered.length >> 1] ^= 0x5a;
  const before = (await status(page)).verdicts.length;
  await send(page, tampered);
  const done = await waitForStatus(page, (s) => s.verdicts.length > before, 'the refusal');
  assert.equal(done.verdicts[0].accepted, false);
  assert.notEqual(done.verdicts[0].reason, '');
  assert.equal(done.queued, 0);
  await page.close();
});

test('a page served by anything but a leaderboard site has no online client and asks nothing', async () => {
  const plain = await serve();
  try {
    const { page, errors } = await openPage(chromium.browser, plain.url);
    const asked = [];
    page.on('request', (request) => { if (request.url().includes('/api/')) asked.push(request.url()); });
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
    await sleep(1000);
    assert.equal(await page.evaluate(() => Module.engOnline.available), false);
    assert.deepEqual(asked, []);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await plain.stop();
  }
});

// Through the game's own screens: the title, Records, and its last page.
async function openWorld(page, viewport, board) {
  const scale = viewport.deviceScaleFactor;
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story', timeout: 30000 });
  await sleep(1500);
  const until = Date.now() + 10000;
  while ((await gameState(page)).scene === 'kStoryScene' && Date.now() < until) {
    await page.mouse.click(viewport.width - 40, 10); // SKIP
    await sleep(500);
  }
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
  await sleep(2500);
  // Records: the middle button of the row at the bottom.
  const { targets } = await gameState(page);
  const rowTop = Math.max(...targets.map((target) => target[1]));
  const row = targets.filter((target) => target[1] === rowTop).sort((a, b) => a[0] - b[0]);
  const records = row[(row.length - 1) >> 1];
  await page.mouse.click((records[0] + records[2]) / 2 / scale, (records[1] + records[3]) / 2 / scale);
  await waitForState(page, (s) => s.scene === 'kRecordsScene', { what: 'the Records screen' });
  await sleep(1000);
  // Right turns the page once the focus is at a page's right edge: the
  // World page comes after 7, on its first board (the whole games'); one
  // more shows the first level's.
  for (let i = 0; i < (board === 'game' ? 7 : 8); i++) {
    await page.keyboard.press('ArrowRight');
    await sleep(150);
  }
  await sleep(2000);
}

test('the World tab shows the board with the player\'s run, on a phone and on a desktop, and its entry plays', async () => {
  mkdirSync(shotsDir, { recursive: true });
  const [entry] = await listed();
  assert.ok(entry, 'a run on the boards');
  for (const [name, viewport] of [['phone', PHONE], ['desktop', { width: 1280, height: 720, deviceScaleFactor: 1 }]]) {
    const { page } = await openPage(chromium.browser, `${site.url}/play/`, viewport);
    try {
      await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
      await openWorld(page, viewport, entry.board);
      await page.screenshot({ path: join(shotsDir, `${name}-world.png`) });
      // The first entry, downloaded from the site and watched.
      await page.keyboard.press('ArrowDown');
      await sleep(300);
      await page.keyboard.press('Enter');
      await waitForState(page, (s) => s.scene === 'kGameScene' && s.watching, { what: 'the entry watched' });
    } finally {
      await page.close();
    }
  }
});
