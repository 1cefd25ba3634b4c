// What only the machines use (machines.data) comes after the lobby: a machine chosen before it
// is here waits with the progress bar and then opens whole; one that cannot come leaves the
// player in the lobby with a word on it, and the next press fetches it again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, phonePage, toLobby, tapObject, textOf, someFrames, shot,
} from './site.js';

const run = servedSiteAndBrowser();

// The page's requests for machines.data wait until release() or fail with a network error.
async function holdMachines(page) {
  const held = { release: null, fail: false, asked: 0 };
  const gate = new Promise((ok) => { held.release = ok; });
  await page.route('**/machines.data', async (route) => {
    ++held.asked;
    if (held.fail) return route.abort('internetdisconnected');
    await gate;
    return route.continue();
  });
  return held;
}

const missingFiles = (lines) => lines.filter((l) => /\b(IMAGE|AUDIO): /.test(l));

test('a machine chosen before its files are here opens once they are, with none missing',
     { timeout: 120000 }, async () => {
  const { page, problems, lines } = await phonePage(run.browser);
  const held = await holdMachines(page);
  await toLobby(page, run.site.url + '?seed=2&ads=on');
  await page.waitForFunction(() => window.pachinko.shows('BTN_PlayPinBall_02'));

  await tapObject(page, 'BTN_PlayPinBall_02');
  await page.locator('#progress:not(.done)').waitFor({ timeout: 10000 });
  await someFrames(page);
  assert.ok(await page.evaluate(() => window.pachinko.shows('GameMenu')), 'the lobby left');
  assert.ok(!(await page.evaluate(() => window.pachinko.shows('PinBallGame_15'))));
  await shot(page, 'machine-waits-for-its-files.png');

  held.release();
  await page.waitForFunction(() => window.pachinko.shows('PinBallGame_15'), null, { timeout: 20000 });
  await page.locator('#progress.done').waitFor({ state: 'attached', timeout: 5000 });
  await someFrames(page);
  assert.equal(held.asked, 1);
  assert.deepEqual(missingFiles(lines), []);
  assert.deepEqual(problems, []);
});

test('machines that cannot be fetched leave the lobby with a word, and are fetched again',
     { timeout: 120000 }, async () => {
  const { page, problems, lines } = await phonePage(run.browser, { locale: 'en-US' });
  const held = await holdMachines(page);
  held.fail = true;
  await toLobby(page, run.site.url + '?seed=2&ads=on&lang=en');
  await page.waitForFunction(() => window.pachinko.shows('BTN_PlayPinBall_01'));

  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('MsgTip'), null, { timeout: 20000 });
  assert.match(await textOf(page, 'Tx_Note'), /could not be loaded/);
  assert.ok(await page.evaluate(() => window.pachinko.shows('GameMenu')));
  assert.ok(lines.some((l) => /\[WARN\] DATA: machines\.data could not be loaded/.test(l)));
  assert.equal(await page.locator('#progress.done').count(), 1, 'the bar stayed up');

  held.fail = false;
  held.release();
  await tapObject(page, 'Btn_OK');
  await page.waitForFunction(() => !window.pachinko.shows('MsgTip'), null, { timeout: 5000 });
  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('PinBallGame_16'), null, { timeout: 20000 });
  assert.ok(held.asked >= 2, `machines.data asked ${held.asked} times`);
  assert.deepEqual(missingFiles(lines), []);
  // A failed fetch is the network's console error, not the game's.
  assert.deepEqual(problems.filter((p) => !/machines\.data|ERR_INTERNET_DISCONNECTED/.test(p)), []);
});

// An index or a package that is not what the build wrote (a broken host, a hostile proxy):
// nothing of it reaches the assets, the lobby says so, one line a fetch, and the game goes on.
const kHostile = [
  { name: 'an index that is not JSON', index: 'not json', data: null },
  { name: 'an index that lists no files', index: '{"files": 5}', data: null },
  { name: 'an entry outside the assets',
    index: '{"files": [{"filename": "/store/prefs.json", "start": 0, "end": 4}]}', data: null },
  { name: 'a package shorter than its index',
    index: '{"files": [{"filename": "/assets/x.bin", "start": 0, "end": 100}]}', data: 'abc' },
];

test('a hostile index or package of the machines is refused with one line', { timeout: 240000 },
     async () => {
  for (const row of kHostile) {
    const { page, lines } = await phonePage(run.browser, { locale: 'en-US' });
    await page.route('**/machines.json', (route) => route.fulfill({ body: row.index }));
    if (row.data !== null) {
      await page.route('**/machines.data', (route) => route.fulfill({ body: row.data }));
    }
    await toLobby(page, run.site.url + '?seed=2&ads=on&lang=en');
    await page.waitForFunction(() => window.pachinko.shows('BTN_PlayPinBall_01'));
    await tapObject(page, 'BTN_PlayPinBall_01');
    await page.waitForFunction(() => window.pachinko.shows('MsgTip'), null, { timeout: 20000 });
    assert.match(await textOf(page, 'Tx_Note'), /could not be loaded/, row.name);
    // One line a fetch: the lobby's own, then the press's second try.
    const said = lines.filter((l) => /\[WARN\] DATA: /.test(l));
    assert.ok(said.length >= 1 && said.length <= 2 && new Set(said).size === 1,
              row.name + ': ' + said.join(' / '));
    assert.ok(await page.evaluate(() => window.pachinko.shows('GameMenu')), row.name);
    assert.ok(!(await page.evaluate(() => window.pachinko.shows('PinBallGame_16'))), row.name);
    await page.context().close();
  }
});
