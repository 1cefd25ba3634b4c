// The phone's back gesture (the browser's Back) is the game's Escape: in the lobby it asks
// before leaving, a second Back answers the question with NO, and the page stays where it is.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, phonePage, shot, closeAdToLobby } from './site.js';

const run = servedSiteAndBrowser();

test('Back asks before leaving the lobby and a second Back says no', { timeout: 120000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await page.goto(run.site.url + '?seed=3&ads=on', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.pachinko?.shows('HouseAd_Close'), null, { timeout: 60000 });
  await closeAdToLobby(page);
  await page.waitForTimeout(300);
  const address = page.url();
  assert.ok(!(await page.evaluate(() => window.pachinko.shows('MsgTip'))));
  await page.goBack({ waitUntil: 'commit' }).catch(() => {});
  await page.waitForFunction(() => window.pachinko.shows('MsgTip'), null, { timeout: 5000 });
  await shot(page, 'back-asks.png');
  assert.equal(page.url(), address, 'Back left the page');
  await page.goBack({ waitUntil: 'commit' }).catch(() => {});
  await page.waitForFunction(() => !window.pachinko.shows('MsgTip'), null, { timeout: 5000 });
  assert.equal(page.url(), address, 'Back left the page');
  assert.ok(await page.evaluate(() => window.pachinko.shows('GameMenu')), 'the lobby is gone');
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});
