// The browser build plays the same game as the desktop: under the page's
// test hook, the frames and the event log at fixed steps equal the native
// simulator's screenshots and events for the same level, seed and input,
// pixel for pixel and line for line.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { decodePng } from './support/png.mjs';
import { launch, openPage, serve, simulator } from './support/browser.mjs';
import { RUNS } from './support/runs.mjs';

const WIDTH = 1280;
const HEIGHT = 720;
const STEPS_PER_SECOND = 60;


let server;
let chromium;
let page;
let errors;
let scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'astrorescue-same-'));
  server = await serve();
  chromium = await launch();
  ({ page, errors } = await openPage(chromium.browser, `${server.url}?test`));
  await page.waitForFunction(() => window.astroTestReady === true, { timeout: 30000 });
});

after(async () => {
  await chromium?.close();
  await server?.stop();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The event lines of a run without the summary's step times ("..._us"),
// which are measured on the machine that ran it, not behaviour.
function eventLines(text) {
  return text.split('\n').map((line) => line.replace(/,"[a-z0-9_]+_us":[0-9.]+/g, ''));
}

function runNative(run) {
  const inputFile = join(scratch, `${run.area}-${run.level}.txt`);
  writeFileSync(inputFile, run.input.join('\n') + '\n');
  const last = run.shots[run.shots.length - 1];
  const args = ['run', '--area', String(run.area), '--level', String(run.level), '--seed', String(run.seed),
                '--seconds', String(last), '--window', `${WIDTH}x${HEIGHT}`, '--input', inputFile];
  const files = run.shots.map((seconds) => join(scratch, `${run.area}-${run.level}-${seconds}.png`));
  run.shots.forEach((seconds, i) => args.push('--screenshot', `${seconds}:${files[i]}`));
  const result = spawnSync(simulator, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(result.status, 0, `the simulator failed: ${result.stderr}`);
  return { events: result.stdout, frames: files.map((file) => decodePng(readFileSync(file))) };
}

// Runs the same game in the page, reading the frame at each checkpoint.
async function runInBrowser(run) {
  return page.evaluate(({ run, width, height, stepsPerSecond }) => {
    const warnings = Module.ccall('astro_test_start', 'number',
      ['number', 'number', 'number', 'number', 'number', 'string'],
      [run.area, run.level, run.seed, width, height, run.input.join('\n') + '\n']);
    const frames = [];
    let step = 0;
    for (const seconds of run.shots) {
      const target = Math.round(seconds * stepsPerSecond);
      Module.ccall('astro_test_advance', null, ['number'], [target - step]);
      step = target;
      const pointer = Module.ccall('astro_test_frame', 'number', [], []);
      let text = '';
      const pixels = Module.HEAPU8.subarray(pointer, pointer + width * height * 4);
      for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
      frames.push(btoa(text));
    }
    const events = Module.ccall('astro_test_events', 'string', [], []);
    const summary = Module.ccall('astro_test_finish', 'string', [], []);
    return { warnings, events: events + summary, frames };
  }, { run, width: WIDTH, height: HEIGHT, stepsPerSecond: STEPS_PER_SECOND });
}

function firstDifference(native, browser) {
  for (let i = 0; i < native.length; i += 4) {
    if (native.readUInt32BE(i) !== browser.readUInt32BE(i)) {
      const pixel = i / 4;
      return `first difference at (${pixel % WIDTH}, ${Math.floor(pixel / WIDTH)})`;
    }
  }
  return null;
}

for (const run of RUNS) {
  test(run.name, async () => {
    const native = runNative(run);
    const browser = await runInBrowser(run);
    assert.equal(browser.warnings, 0, 'the input script reads without warnings');
    assert.deepEqual(eventLines(browser.events), eventLines(native.events), 'the same events, step for step');
    run.shots.forEach((seconds, i) => {
      const frame = Buffer.from(browser.frames[i], 'base64');
      const expected = native.frames[i];
      assert.equal(expected.width, WIDTH);
      assert.equal(expected.height, HEIGHT);
      const colours = new Set();
      for (let p = 0; p < expected.rgba.length; p += 4 * 97) colours.add(expected.rgba.readUInt32BE(p));
      assert.ok(colours.size > 16, `the frame at ${seconds} s shows the level, not a blank screen`);
      assert.equal(firstDifference(expected.rgba, frame), null, `the frame at ${seconds} s`);
    });
    assert.deepEqual(errors, []);
  });
}
