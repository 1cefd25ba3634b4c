// Another tab in front is the phone's background: game time stands still while the page is
// hidden, and on return the app-open flow runs and shows its ad over the lobby.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, phonePage, shot, closeAdToLobby, setHidden } from './site.js';

const run = servedSiteAndBrowser();

test('a hidden page pauses and runs the app-open flow on return', { timeout: 120000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await page.goto(run.site.url + '?seed=3&ads=on', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.pachinko?.shows('Loading'), null, { timeout: 60000 });
  await closeAdToLobby(page);
  // The closed ad's successor is loaded before the page goes away, so there is one to show.
  const loaded = () => lines.filter((l) => l.includes('App open ad loaded')).length;
  for (let i = 0; i < 50 && loaded() < 2; ++i) await page.waitForTimeout(100);
  assert.equal(loaded(), 2, lines.join('\n'));

  const before = lines.length;
  await setHidden(page, true);
  await page.waitForTimeout(100);  // a frame or more of the browser
  const hiddenAt = await page.evaluate(() => window.pachinko.time());
  await page.waitForTimeout(600);
  assert.equal(await page.evaluate(() => window.pachinko.time()), hiddenAt,
               'game time ran on in a hidden page');

  await setHidden(page, false);
  await page.waitForFunction(() => window.pachinko.shows('HouseAd'), null, { timeout: 10000 });
  await shot(page, 'app-open-ad-on-return.png');
  const away = lines.slice(before);
  const order = ['App State is Background', 'App State is Foreground', 'Showing app open ad.'];
  const at = order.map((l) => away.findIndex((a) => a.includes(l)));
  assert.ok(at.every((i, k) => i >= 0 && (k === 0 || i > at[k - 1])), away.join('\n'));
  assert.ok((await page.evaluate(() => window.pachinko.time())) > hiddenAt, 'game time stopped');

  await closeAdToLobby(page);
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});
