// The leaderboard's watch links against the real site: astrorescue-server on
// 127.0.0.1 serving the board, the browser build at /play/ and a run
// submitted by the simulator. A board entry's link opens the browser game
// watching that run and leaves the player's saved data as it was; a link to
// anything but a replay file of the site is refused with one line over the
// title, and nothing is fetched from anywhere else.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { gameState, launch, openPage, simulator, sleep, waitForState, webDir } from './support/browser.mjs';

const serverBinary = process.env.ASTRO_SERVER || join(dirname(simulator), 'astrorescue-server');

let scratch;
let site; // { url, process }
let elsewhere; // another origin, offering a real replay to anyone
let chromium;
let runId;

// The server on a free port; resolves once it says where it listens.
function startSite(data) {
  const server = spawn(serverBinary, ['--data', data, '--host', '127.0.0.1', '--port', '0', '--web', webDir,
                                      '--time-slack', '100000'], { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let said = '';
    const listening = (chunk) => {
      said += chunk;
      const found = /listening on (http:\/\/127\.0\.0\.1:\d+)\//.exec(said);
      if (found) resolve({ url: found[1], process: server });
    };
    server.stdout.on('data', listening);
    server.stderr.on('data', listening);
    server.once('exit', (code) => reject(new Error(`astrorescue-server ended (${code}): ${said}`)));
  });
}

function sim(args) {
  const run = spawnSync(simulator, args, { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy' } });
  assert.equal(run.status, 0, `astrorescue-sim ${args.join(' ')}: ${run.stdout}${run.stderr}`);
  return run.stdout;
}

before(async () => {
  assert.ok(existsSync(serverBinary), `no ${serverBinary} (build the astrorescue-server target)`);
  scratch = mkdtempSync(join(tmpdir(), 'astrorescue-watch-link-'));
  site = await startSite(join(scratch, 'data'));
  const replay = join(scratch, 'run.replay');
  const client = join(scratch, 'client');
  sim(['run', '--area', '1', '--level', '1', '--seconds', '270', '--record', replay]);
  sim(['ticket', '--server', site.url, '--store', client]);
  const verdict = JSON.parse(sim(['submit', '--server', site.url, '--name', 'Ada', '--store', client, replay]));
  assert.equal(verdict.status, 'accepted', JSON.stringify(verdict));
  runId = verdict.id;
  const bytes = readFileSync(replay);
  elsewhere = { hits: 0 };
  elsewhere.server = createServer((request, response) => {
    elsewhere.hits += 1;
    response.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/octet-stream' });
    response.end(bytes);
  });
  await new Promise((done) => elsewhere.server.listen(0, '127.0.0.1', done));
  elsewhere.url = `http://127.0.0.1:${elsewhere.server.address().port}`;
  chromium = await launch();
});

after(async () => {
  await chromium?.close();
  if (site) {
    const ended = new Promise((done) => site.process.once('exit', done));
    site.process.kill('SIGTERM');
    await ended;
  }
  await new Promise((done) => (elsewhere?.server ? elsewhere.server.close(done) : done()));
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The site's saved data in the browser: the store's texts and the kept
// replays' files, read from a page of the site that runs no game.
async function savedData() {
  const page = await chromium.browser.newPage();
  await page.goto(`${site.url}/play/?test`, { waitUntil: 'load' });
  const saved = await page.evaluate(async () => {
    const read = (name, store) => new Promise((resolve, reject) => {
      const request = indexedDB.open(name);
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(store)) {
          db.close();
          resolve({});
          return;
        }
        const all = db.transaction(store).objectStore(store);
        const keys = all.getAllKeys();
        const values = all.getAll();
        values.onsuccess = () => {
          const found = {};
          keys.result.forEach((key, i) => {
            const value = values.result[i];
            found[key] = typeof value === 'string' ? value : +value.timestamp;
          });
          db.close();
          resolve(found);
        };
      };
    });
    return { store: await read('store', 'texts'), replays: await read('/replays', 'FILE_DATA') };
  });
  await page.close();
  return saved;
}

test("a board entry's watch link plays the run, and the player's saved data stays as it was", async () => {
  // A player of this site, whose store the page has saved.
  const { page: player } = await openPage(chromium.browser, `${site.url}/play/`);
  await waitForState(player, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await player.waitForFunction(() => Module.engStore.pending === 0 && Module.engStore.saved > 0, { timeout: 20000 });
  await player.close();
  const before = await savedData();
  assert.ok(before.store['astrorescue.store'], 'the player has a saved store');

  const { page, errors } = await openPage(chromium.browser, `${site.url}/`);
  const link = await page.waitForSelector(`a[href="play/?replay=${encodeURIComponent(`/api/runs/${runId}/replay`)}"]`,
                                          { timeout: 10000 });
  await Promise.all([page.waitForNavigation(), link.click()]);
  errors.splice(0); // the board's own
  await waitForState(page, (s) => s.scene === 'kGameScene' && s.watching, { what: 'the run playing' });
  assert.equal(new URL(page.url()).search, '', 'a reload plays the game as usual');
  await sleep(3000);
  assert.equal((await gameState(page)).watching, true, 'still watching');
  await page.keyboard.press('Escape'); // leaves the watch
  await waitForState(page, (s) => s.scene === 'kReplaysScene' && !s.watching, { what: 'the Replays screen' });
  assert.equal(await page.$eval('#link-refused', (line) => line.hidden), true);
  await page.close();
  assert.deepEqual(await savedData(), before);
  assert.deepEqual(errors, []);
});

// Links that name no replay file of this site, and what the line says.
const REFUSED = [
  { name: 'a run the site does not have', replay: () => '/api/runs/999999/replay', said: /no such replay \(404\)/,
    fetchError: /404/ },
  { name: 'a file of the site that is no replay', replay: () => '/play/index.html', said: /not a replay file/ },
  { name: 'another origin', replay: () => `${elsewhere.url}/run.replay`, said: /names no replay file of this site/ },
  { name: 'this site in full', replay: () => `${site.url}/api/runs/${runId}/replay`, said: /names no replay file/ },
  { name: 'a host without a scheme', replay: () => `${elsewhere.url.slice(5)}/run.replay`, said: /names no replay/ },
  { name: 'a host behind a backslash', replay: () => `/\\${elsewhere.url.slice(7)}/run.replay`, said: /names no/ },
  { name: 'a host behind a tab', replay: () => `/\t/${elsewhere.url.slice(7)}/run.replay`, said: /names no/ },
  { name: 'a script', replay: () => 'javascript:alert(1)', said: /names no replay file/ },
  { name: 'nothing', replay: () => '', said: /names no replay file/ },
];

for (const refused of REFUSED) {
  test(`a link to ${refused.name} shows the title and one line saying why`, async () => {
    const address = `${site.url}/play/?replay=${encodeURIComponent(refused.replay())}`;
    const { page, errors } = await openPage(chromium.browser, address);
    let watched = false;
    const state = await waitForState(page, (s) => {
      watched ||= s.watching;
      return s.scene === 'kTitleScene';
    }, { what: 'the title' });
    assert.equal(watched || state.watching, false);
    const line = await page.$eval('#link-refused', (element) => ({ hidden: element.hidden, text: element.textContent }));
    assert.equal(line.hidden, false);
    assert.match(line.text, /^This replay cannot be watched: /);
    assert.match(line.text, refused.said);
    await sleep(500);
    assert.equal(elsewhere.hits, 0, 'fetched from another origin');
    assert.deepEqual(errors.filter((error) => !refused.fetchError || !refused.fetchError.test(error)), []);
    await page.touchscreen.tap(400, 200);
    await page.waitForFunction(() => document.getElementById('link-refused').hidden, { timeout: 5000 });
    await page.close();
  });
}
