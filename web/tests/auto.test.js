// The Auto switch by touch: one hold of the fire button, then Auto, and the play runs to its end
// with every ball launched by itself; the state lines are the rules' own.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import {
  servedSiteAndBrowser, phonePage, toLobby, tapObject, holdObject, waitForLine, shot, shotsDir,
  closeAd,
} from './site.js';

const run = servedSiteAndBrowser();
const kState = /\] (\w+)->(\w+)$/;

test('a whole play on Auto takes one hold of the fire button', { timeout: 240000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=3&ads=on&lang=en');
  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('MyBTN_Start'), null, { timeout: 20000 });
  const from = lines.length;
  await tapObject(page, 'MyBTN_Start');
  await waitForLine(lines, /\] PA_GoPlay1->PA_Play$/, { from, timeout: 20000 });
  await page.waitForTimeout(1500);  // ball 0 rolls onto the launcher
  await holdObject(page, 'BTN_Fire', 800);
  await waitForLine(lines, /\] PA_Play->PA_WaitNext$/, { from, timeout: 5000 });
  await tapObject(page, 'MyBTN_Auto');
  await waitForLine(lines, /AUTO: on \(Auto\)$/, { from, timeout: 5000 });
  await shot(page, 'auto-on.png');
  // No finger on the fire button from here on: the play ends by itself (an interstitial after
  // it is closed as a player would).
  const end = Date.now() + 200000;
  while (!lines.slice(from).some((l) => /\] PA_Over->PA_Init$/.test(l))) {
    assert.ok(Date.now() < end, 'the play did not end:\n' + lines.slice(from).join('\n'));
    if (await page.evaluate(() => window.pachinko.shows('HouseAd_Close'))) await closeAd(page);
    await page.waitForTimeout(200);
  }
  const play = lines.slice(from);
  const states = play.filter((l) => kState.test(l) || /AUTO:/.test(l));
  await mkdir(shotsDir, { recursive: true });
  await writeFile(join(shotsDir, 'auto-play.log'), states.join('\n') + '\n');
  assert.equal(play.filter((l) => /^\[INFO\] Down$/.test(l)).length, 1, 'more than one hold');
  const launches = play.filter((l) => /\] PA_Play->PA_WaitNext$/.test(l)).length;
  const fellBack = play.filter((l) => /AUTO: off \(a ball fell back\)/.test(l)).length;
  assert.equal(fellBack, 0, states.join('\n'));
  assert.equal(launches, 16, states.join('\n'));
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});
