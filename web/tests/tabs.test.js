// Two tabs of the game in one browser: one plays, the other says the game is open elsewhere,
// and "Play here" moves the game over with every coin the first tab stored. With the
// browser's Web Locks, and without them (tabs that settle it over a BroadcastChannel).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, phonePage, recordedPage, toLobby, startedToLobby, textOf, betOnce, notices,
  shot, waitForLine,
} from './site.js';

const run = servedSiteAndBrowser();

function withoutWebLocks() {
  Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
}

// The panel's text once it shows `pattern`.
async function panelSays(page, pattern) {
  await page.waitForFunction(
    (p) => new RegExp(p).test(document.getElementById('notice-text').textContent), pattern.source,
    { timeout: 20000 });
  const n = await notices(page);
  assert.match(n.panel, pattern);
  return n;
}

const playHere = (page) => page.click('#notice-play');
const gameTime = (page) => page.evaluate(() => window.pachinko.time());

test('one tab plays; "Play here" takes the game over with the coins the other stored',
     { timeout: 400000 }, async (t) => {
  for (const locks of [true, false]) await t.test(locks ? 'Web Locks' : 'BroadcastChannel', async () => {
    const how = locks ? 'Web Locks' : 'BroadcastChannel';
    const { context, page: a, problems, lines } = await phonePage(run.browser);
    if (!locks) await context.addInitScript(withoutWebLocks);
    const url = run.site.url + '?seed=3&ads=on';
    await toLobby(a, url);
    assert.equal(await a.evaluate(() => !!navigator.locks), locks, how);
    assert.equal((await notices(a)).panel, '', how);

    // A second tab waits, and says why.
    const b = await recordedPage(context);
    await b.page.goto(url, { waitUntil: 'domcontentloaded' });
    const waiting = await panelSays(b.page, /open in another tab/);
    assert.equal(waiting.button, 'Play here', how);
    assert.ok(!(await b.page.evaluate(() => window.pachinko)), `${how}: the waiting tab started`);
    if (locks) await shot(b.page, 'tab-elsewhere.png');

    // The first tab plays on, then the second takes over: it loads what the first stored.
    await a.bringToFront();
    const bet = await betOnce(a);
    const stopLine = lines.length;
    await b.page.bringToFront();
    await playHere(b.page);
    await startedToLobby(b.page);
    assert.equal(await textOf(b.page, 'Txt_MyCoins'), bet, `${how}: coins lost on the way`);
    assert.equal((await notices(b.page)).panel, '', how);
    await waitForLine(lines, /APP: the game has stopped/, { from: stopLine });
    await panelSays(a, /moved to another tab/);
    if (locks) await shot(a, 'tab-moved.png');
    const stoppedAt = await gameTime(a);

    // The second tab's coins go back the same way, to the first tab's "Play here".
    const secondBet = await betOnce(b.page);
    assert.equal(await gameTime(a), stoppedAt, `${how}: the stopped tab ran on`);
    await a.bringToFront();
    await Promise.all([a.waitForEvent('domcontentloaded'), playHere(a)]);  // a reload
    await startedToLobby(a);
    assert.equal(await textOf(a, 'Txt_MyCoins'), secondBet, how);
    await panelSays(b.page, /moved to another tab/);

    // A tab that waits starts by itself when the playing tab closes, with its coins.
    const thirdBet = await betOnce(a);
    const c = await recordedPage(context);
    await c.page.goto(url, { waitUntil: 'domcontentloaded' });
    await panelSays(c.page, /open in another tab/);
    await a.close();
    await c.page.bringToFront();
    await startedToLobby(c.page);
    assert.equal(await textOf(c.page, 'Txt_MyCoins'), thirdBet, how);

    assert.deepEqual([...problems, ...b.problems, ...c.problems], [], how);
    await context.close();
  });
});
