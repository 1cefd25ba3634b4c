// Whole plays at a phone's viewport, by touch as a player plays: the lobby's card opens the
// machine, Start and a held fire button launch the balls, the play reaches its result, and the
// balance it leaves is the one the next visit shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, phonePage, shot, toLobby, tapObject, holdObject, textOf, waitForLine,
  playOnce, someFrames,
} from './site.js';

const run = servedSiteAndBrowser();

// Hears a play's states and takes the picture of its result once, as it is shown.
function resultShooter(page, name) {
  const heard = { states: [], shot: null };
  heard.onState = async (s) => {
    heard.states.push(s);
    if ((s === 'PA_ShowWin' || s === 'PA_Over') && !heard.shot) {
      await page.waitForTimeout(300);
      heard.shot = await shot(page, name);
    }
  };
  return heard;
}

test('machine 16 by touch: opened, launched, played to its result, kept over a reload',
     { timeout: 400000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=5&ads=on');
  await page.waitForFunction(() => window.pachinko.shows('BTN_PlayPinBall_01'));

  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('PinBallGame_16'), null, { timeout: 10000 });
  assert.ok(!(await page.evaluate(() => window.pachinko.shows('GameMenu'))), 'the lobby stayed');
  const before = Number(await textOf(page, 'Txt_MyCoins'));

  // The first ball by hand: Start, then the fire button held for 0.8 s.
  let from = lines.length;
  await tapObject(page, 'MyBTN_Start');
  await waitForLine(lines, /->PA_Play$/, { from, timeout: 10000 });
  from = lines.length;
  await holdObject(page, 'BTN_Fire', 800);
  await waitForLine(lines, /\] PA_Play->PA_WaitNext$/, { from, timeout: 5000 });
  await page.waitForTimeout(400);  // the ball on its way up the lane
  await shot(page, 'machine16-mid-play.png');

  // The rest of the play: its state lines run on until the machine is at rest again.
  const result = resultShooter(page, 'machine16-result.png');
  await playOnce(page, lines, {
    started: true, onState: result.onState, onAd: () => shot(page, 'ad-interstitial.png'),
  });
  assert.ok(result.shot && result.states.at(-1) === 'PA_Init', result.states.join(' '));
  const after = Number(await textOf(page, 'Txt_MyCoins'));
  assert.notEqual(after, before, 'the play moved no coins');

  // Back in the lobby, and on the next visit, the same balance.
  await tapObject(page, 'MyBTN_Exit');
  await page.waitForFunction(() => window.pachinko.shows('GameMenu'), null, { timeout: 10000 });
  await someFrames(page);
  assert.equal(Number(await textOf(page, 'Txt_MyCoins')), after);
  await toLobby(page);  // a reload
  assert.equal(Number(await textOf(page, 'Txt_MyCoins')), after, 'the reload lost the balance');
  await shot(page, 'lobby-after-reload.png');
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});

test('machine 15 plays to its result', { timeout: 400000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=7&ads=on');
  await tapObject(page, 'BTN_PlayPinBall_02');
  await page.waitForFunction(() => window.pachinko.shows('PinBallGame_15'), null, { timeout: 10000 });
  const result = resultShooter(page, 'machine15-result.png');
  await playOnce(page, lines, { onState: result.onState });
  assert.ok(result.states.includes('PA_Play'), result.states.join(' '));
  assert.ok(result.shot && result.states.at(-1) === 'PA_Init', result.states.join(' '));
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});
