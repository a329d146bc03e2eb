// Measures the browser build as a phone player meets it, in headless
// chromium with phone emulation, and prints one JSON line per figure:
//   start   on an emulated 4 Mbit/s, 80 ms link: the first paint, the logo,
//           the title (SKIP tapped as soon as the story shows) and the bytes
//           downloaded before the logo
//   gaps    the longest gap between animation frames from the logo through
//           SKIP, the title and the level select into a level, at normal
//           CPU and with the CPU slowed 4x
//   idle    the share of one core the whole browser uses on the idle title
//           and on a paused level
//   memory  decoded audio and the page's memory while every track plays in
//           turn (the curve, one point a track)
// node measure/measure.mjs [--short] [--check] [start|gaps|idle|memory ...]
// --short measures briefly (CI); --check fails when a goal is missed.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { PHONE, audioStatus, gameState, launch, serve, sleep, waitForState, webDir } from '../support/browser.mjs';

const args = process.argv.slice(2);
const short = args.includes('--short');
const check = args.includes('--check');
const chosen = args.filter((arg) => !arg.startsWith('--'));
const wanted = (name) => chosen.length === 0 || chosen.includes(name);

const GOALS = { logoMs: 2500, titleMs: 5000, bytesBeforeLogo: 3e6, gapMs: 50, slowGapMs: 100, idleShare: 0.10,
                decodedBytes: 40 << 20 };
const LINK = { offline: false, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8, latency: 80 };
const RESUME = { Initialized: true, GameOver: false, RestoreAreaA: 1, RestoreAreaB: 1, RestoreLives: 4,
                 RestoreScore: 0 };

const missed = [];
function report(figure, values, goals = {}) {
  console.log(JSON.stringify({ figure, ...values }));
  for (const [key, limit] of Object.entries(goals)) {
    if (!(values[key] <= limit)) missed.push(`${figure}.${key} = ${values[key]} (goal ${limit})`);
  }
}

async function freshPage(chromium, { store, before } = {}) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  if (store) {
    await page.evaluateOnNewDocument((text) => localStorage.setItem('astrorescue.store', text), JSON.stringify(store));
  }
  const cdp = await page.createCDPSession();
  if (before) await before(page, cdp);
  return { context, page, cdp };
}

const tap = (page, x, y) => page.touchscreen.tap(x, y);
const SKIP = [PHONE.width - 40, 10];

async function measureStart(chromium, server) {
  const { context, page, cdp } = await freshPage(chromium, {
    before: async (page, cdp) => {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', LINK);
    },
  });
  let bytes = 0;
  let logoSeen = false;
  let bytesBeforeLogo = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  cdp.on('Network.dataReceived', (event) => { if (!logoSeen) bytesBeforeLogo += event.encodedDataLength; });
  const start = Date.now();
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await waitForState(page, (s) => s.scene === 'kLoadingScene', { timeout: 60000, what: 'the logo' });
  await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 60000 });
  const logoMs = Date.now() - start;
  logoSeen = true;
  const firstPaintMs = await page.evaluate(() => {
    const paint = performance.getEntriesByType('paint').find((entry) => entry.name === 'first-paint');
    return paint ? Math.round(paint.startTime) : null;
  });
  await waitForState(page, (s) => s.scene === 'kStoryScene', { timeout: 60000, what: 'the story' });
  const end = Date.now() + 60000;
  while ((await gameState(page)).scene !== 'kTitleScene' && Date.now() < end) {
    await tap(page, ...SKIP);
    await sleep(100);
  }
  const titleMs = Date.now() - start;
  report('start', { link: '4 Mbit/s, 80 ms', firstPaintMs, logoMs, titleMs, bytesBeforeLogo, bytesToTitle: bytes },
         { logoMs: GOALS.logoMs, titleMs: GOALS.titleMs, bytesBeforeLogo: GOALS.bytesBeforeLogo });
  await context.close();
}

// Every animation frame's time, kept by the page from its first script on.
function recordFrames() {
  window.astroFrames = [];
  const record = (time) => { window.astroFrames.push(time); requestAnimationFrame(record); };
  requestAnimationFrame(record);
}

async function measureGaps(chromium, server, slowdown) {
  const { context, page, cdp } = await freshPage(chromium, {
    before: async (page) => { await page.evaluateOnNewDocument(recordFrames); },
  });
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForState(page, (s) => s.scene === 'kLoadingScene', { what: 'the logo' });
  await page.waitForFunction(() => document.getElementById('loading').hidden);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  const from = await page.evaluate(() => performance.now());
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await sleep(1000);
  await tap(page, PHONE.width / 2, PHONE.height / 2); // unlocks audio: the story's music starts
  await sleep(1000);
  await tap(page, ...SKIP);
  await waitForState(page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
  await sleep(2500);
  let end = Date.now() + 20000;
  while ((await gameState(page)).scene === 'kTitleScene' && Date.now() < end) {
    await tap(page, PHONE.width * 0.47, PHONE.height * 0.61);
    await sleep(700);
  }
  await waitForState(page, (s) => s.scene === 'kLevelSelectScene', { what: 'the level select' });
  await sleep(1500);
  end = Date.now() + 20000;
  while ((await gameState(page)).scene === 'kLevelSelectScene' && Date.now() < end) {
    await tap(page, PHONE.width * 0.31, PHONE.height * 0.37);
    await sleep(700);
  }
  await waitForState(page, (s) => s.scene === 'kGameScene', { what: 'level 1-1' });
  await sleep(2000);
  const frames = await page.evaluate((from) => window.astroFrames.filter((time) => time >= from), from);
  let longest = 0;
  for (let i = 1; i < frames.length; ++i) longest = Math.max(longest, frames[i] - frames[i - 1]);
  const seconds = (frames[frames.length - 1] - frames[0]) / 1000;
  report('gaps', { cpuSlowdown: slowdown, frames: frames.length, fps: Math.round(frames.length / seconds),
                   longestGapMs: Math.round(longest) },
         { longestGapMs: slowdown > 1 ? GOALS.slowGapMs : GOALS.gapMs });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
}

// CPU seconds used so far by the browser and every process under it.
function cpuSeconds(rootPid) {
  const ticks = 100; // USER_HZ on Linux
  const stats = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = readFileSync(join('/proc', name, 'stat'), 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(name), { ppid: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  const queue = [rootPid];
  while (queue.length > 0) {
    const pid = queue.pop();
    total += stats.get(pid)?.cpu ?? 0;
    for (const [child, stat] of stats) if (stat.ppid === pid) queue.push(child);
  }
  return total / ticks;
}

async function coreShare(chromium, seconds) {
  const pid = chromium.browser.process().pid;
  const before = cpuSeconds(pid);
  const start = Date.now();
  await sleep(seconds * 1000);
  return Number(((cpuSeconds(pid) - before) / ((Date.now() - start) / 1000)).toFixed(3));
}

async function measureIdle(chromium, server) {
  const seconds = short ? 4 : 15;
  const title = await freshPage(chromium);
  await title.page.goto(server.url, { waitUntil: 'load' });
  await waitForState(title.page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await tap(title.page, ...SKIP);
  await waitForState(title.page, (s) => s.scene === 'kTitleScene', { what: 'the title' });
  await sleep(3000);
  const titleShare = await coreShare(chromium, seconds);
  await title.context.close();

  const level = await freshPage(chromium, { store: RESUME });
  await level.page.goto(server.url, { waitUntil: 'load' });
  const state = await waitForState(level.page, (s) => s.scene === 'kGameScene' && s.controls, { what: 'level 1-1' });
  await sleep(1000);
  const pause = { x: state.controls.pause[0] / PHONE.deviceScaleFactor, y: state.controls.pause[1] / PHONE.deviceScaleFactor };
  await tap(level.page, pause.x, pause.y);
  await waitForState(level.page, (s) => s.pauseMenu === true, { what: 'the pause menu' });
  await sleep(1500);
  const pausedShare = await coreShare(chromium, seconds);
  await level.context.close();
  report('idle', { seconds, titleShare, pausedShare }, { titleShare: GOALS.idleShare, pausedShare: GOALS.idleShare });
}

async function measureMemory(chromium, server) {
  const tracks = readdirSync(join(webDir, 'music')).map((name) => name.replace(/\.ogg$/, '')).sort();
  const played = short ? tracks.slice(0, 4) : tracks;
  const { context, page, cdp } = await freshPage(chromium);
  await cdp.send('Performance.enable');
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForState(page, (s) => s.scene === 'kStoryScene', { what: 'the story' });
  await tap(page, PHONE.width / 2, PHONE.height / 2);
  const curve = [];
  let decodedMax = 0;
  for (const track of played) {
    await page.evaluate((track) => Module.engAudio.music(track, true), track);
    const end = Date.now() + 15000;
    let status = await audioStatus(page);
    while (!(status.sounding && status.track === track) && Date.now() < end) {
      await sleep(100);
      status = await audioStatus(page);
    }
    await sleep(short ? 500 : 2000);
    status = await audioStatus(page);
    const { metrics } = await cdp.send('Performance.getMetrics');
    const heap = metrics.find((metric) => metric.name === 'JSHeapUsedSize').value;
    const wasm = await page.evaluate(() => Module.HEAP8.length);
    decodedMax = Math.max(decodedMax, status.decoded);
    curve.push({ track, sounding: status.sounding, decodedMB: +(status.decoded / 1e6).toFixed(2),
                 jsHeapMB: +(heap / 1e6).toFixed(1), wasmMB: +(wasm / 1e6).toFixed(1) });
  }
  report('memory', { tracks: played.length, decodedMax, curve }, { decodedMax: GOALS.decodedBytes });
  await context.close();
}

const server = await serve();
const chromium = await launch();
try {
  if (wanted('start')) await measureStart(chromium, server);
  if (wanted('gaps')) {
    await measureGaps(chromium, server, 1);
    if (!short) await measureGaps(chromium, server, 4);
  }
  if (wanted('idle')) await measureIdle(chromium, server);
  if (wanted('memory')) await measureMemory(chromium, server);
} finally {
  await chromium.close();
  await server.stop();
}
if (missed.length > 0) {
  console.log(`goals missed: ${missed.join('; ')}`);
  if (check) process.exit(1);
}
