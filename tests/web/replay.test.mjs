// The browser records what it plays in the same replay format as the
// desktop: a run played in the page verifies in the native simulator, and
// the page's determinism fingerprint equals the native one.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, openPage, serve, simulator } from './support/browser.mjs';
import { RUNS } from './support/runs.mjs';

let server;
let chromium;
let page;
let errors;
let scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'astrorescue-replay-'));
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

for (const run of RUNS) {
  test(`${run.name}: recorded in the browser, verified natively`, async () => {
    const steps = Math.round(run.shots[run.shots.length - 1] * 60);
    const hex = await page.evaluate(({ run, steps }) => {
      Module.ccall('astro_test_start', 'number', ['number', 'number', 'number', 'number', 'number', 'string'],
        [run.area, run.level, run.seed, 1280, 720, run.input.join('\n') + '\n']);
      Module.ccall('astro_test_advance', null, ['number'], [steps]);
      Module.ccall('astro_test_finish', 'string', [], []);
      return Module.ccall('astro_test_replay', 'string', [], []);
    }, { run, steps });
    assert.ok(hex.length > 0, 'the run was recorded');
    const file = join(scratch, `${run.area}-${run.level}.replay`);
    writeFileSync(file, Buffer.from(hex, 'hex'));
    const result = spawnSync(simulator, ['verify', file], { encoding: 'utf8' });
    assert.equal(result.status, 0, `${result.stdout}${result.stderr}`);
    const outcome = JSON.parse(result.stdout);
    assert.equal(outcome.status, 'verified');
    assert.equal(outcome.steps, steps);
    assert.deepEqual(errors, []);
  });
}

// The fixed set of runs (every level and the autopilot's whole game) plays to
// the same fingerprint here as natively: the game's trigonometry and powers
// are its own (engine/core/DetMath), not the platform's maths library, whose
// last bits differ between the desktop and the browser.
test('the browser plays the fixed set of runs to the native fingerprint', async () => {
  const native = spawnSync(simulator, ['fingerprint'], { encoding: 'utf8' });
  assert.equal(native.status, 0, native.stderr);
  const browser = await page.evaluate(() => Module.ccall('astro_test_fingerprint', 'string', [], []));
  assert.equal(browser, native.stdout.trim());
  assert.deepEqual(errors, []);
});
