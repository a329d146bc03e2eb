// What the browser tests share: the built page served from this machine,
// Debian's chromium driven headless with a fresh profile, and the game's
// state read from the page.
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { answer } from '../../../web/serve.mjs';

export const root = resolve(import.meta.dirname, '..', '..', '..');
export const webDir = resolve(root, process.env.ASTRO_WEB_DIR || 'build/web');
export const simulator = resolve(root, process.env.ASTRO_SIM || 'build/release/bin/astrorescue-sim');
export const shotsDir = resolve(root, process.env.ASTRO_WEB_SHOTS || 'build/web-shots');
// Any test may keep a screenshot, whichever runs first on a fresh clone.
mkdirSync(shotsDir, { recursive: true });

export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const TABLET = { width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// A static server on a free loopback port, answering as web/serve.mjs does
// (precompressed copies to browsers that accept gzip). stop() closes it and
// every connection, so a page loses its network for real. `headers` are
// added to every answer (a host that lets browsers cache, say); serveFrom()
// switches the folder, as a host does when a new build is put up.
export async function serve(dir = webDir, { headers = {} } = {}) {
  let folder = dir;
  const served = [];
  const server = createServer((request, response) => {
    served.push(new URL(request.url, 'http://x').pathname);
    answer(folder, request, response, headers);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    serveFrom: (next) => { folder = next; },
    stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  };
}

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  throw new Error('chromium is not installed (scripts/install-deps.sh installs it)');
}

// A browser on a fresh profile, or on `profile` (kept when it closes, so a
// browser launched on it again finds what the last one stored). kill() ends
// the whole browser at once, as a crash or a killed session would.
export async function launch({ profile: kept } = {}) {
  const profile = kept || mkdtempSync(join(tmpdir(), 'astrorescue-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumOnPath(), headless: true, args });
  const removeProfile = () => { if (!kept) rmSync(profile, { recursive: true, force: true }); };
  return {
    browser,
    profile,
    close: async () => { await browser.close(); removeProfile(); },
    kill: async () => {
      const chromium = browser.process();
      const ended = new Promise((done) => chromium.once('exit', done));
      // Puppeteer starts it as the leader of its own process group.
      process.kill(-chromium.pid, 'SIGKILL');
      await ended;
      removeProfile();
    },
  };
}

// A page that records every console error and uncaught exception.
export async function openPage(browser, url, viewport = PHONE) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  return { page, errors };
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export function gameState(page) {
  return page.evaluate(() => (window.Module && Module.calledRun
    ? JSON.parse(Module.ccall('astro_state', 'string', [], [])) : null));
}

// Polls the game's state until `test` holds; the last state otherwise.
export async function waitForState(page, test, { timeout = 20000, what = 'state' } = {}) {
  const end = Date.now() + timeout;
  let state = null;
  while (Date.now() < end) {
    state = await gameState(page);
    if (state && test(state)) return state;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}`);
}

// Output pixels (from the game area's top-left) to the page's CSS pixels
// (the game area is the whole page where there are no safe-area insets).
export function toCss(viewport, [x, y]) {
  return { x: x / viewport.deviceScaleFactor, y: y / viewport.deviceScaleFactor };
}

// Where the page shows the frame: the canvas's own size and its box on the
// page, the visible rectangle, the game area and the "turn your phone" picture.
export function placement(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    };
    return {
      canvas: [Module.canvas.width, Module.canvas.height], canvasBox: box(Module.canvas),
      view: box(document.getElementById('view')), stage: box(document.getElementById('stage')),
      output: Module.engOutput, turn: !document.getElementById('turn').hidden,
      loading: !document.getElementById('loading').hidden, ratio: window.devicePixelRatio,
    };
  });
}

export function audioStatus(page) {
  return page.evaluate(() => Module.engAudio.status());
}
