// What a play feels like on a phone: a short buzz at each launch and at a win, none while the
// game's sound is off, and the screen kept on from Start to the end of the play (let go while
// the page is hidden, taken again on its return, let go when the machine is left mid-play).
// The browser's Vibration and Wake Lock APIs are stood in for, and their calls written down.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, phonePage, tapObject, holdObject, waitForLine, playOnce, setHidden,
  someFrames, leaveMachine,
} from './site.js';

const run = servedSiteAndBrowser();

function recordFeel() {
  const feel = { buzzes: [], locks: 0, held: 0 };
  window.pachinkoFeel = feel;
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true,
    value: (ms) => { feel.buzzes.push(ms); return true; },
  });
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: async (type) => {
        if (type !== 'screen') throw new TypeError('not a screen lock');
        feel.locks += 1;
        feel.held += 1;
        const listeners = [];
        let released = false;
        return {
          addEventListener: (name, fn) => { if (name === 'release') listeners.push(fn); },
          release: async () => {
            if (released) return;
            released = true;
            feel.held -= 1;
            listeners.forEach((fn) => fn());
          },
        };
      },
    },
  });
}

const feelNow = (page) => page.evaluate(() => ({ ...window.pachinkoFeel,
                                                 buzzes: [...window.pachinkoFeel.buzzes] }));

async function untilFeel(page, check, what) {
  const end = Date.now() + 5000;
  for (;;) {
    const f = await feelNow(page);
    if (check(f)) return f;
    if (Date.now() > end) throw new Error(`${what}: ${JSON.stringify(f)}`);
    await page.waitForTimeout(50);
  }
}

test('a buzz at each launch and win, the screen on through a play, and quiet with sound off',
     { timeout: 400000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await page.addInitScript(recordFeel);
  await page.goto(run.site.url + '?seed=5&ads=off', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.pachinko?.shows('GameMenu'), null, { timeout: 60000 });
  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('BTN_Fire'), null, { timeout: 10000 });
  await someFrames(page);
  assert.deepEqual(await feelNow(page), { buzzes: [], locks: 0, held: 0 }, 'felt before a play');

  // Start holds the screen on; the first launch buzzes once.
  let from = lines.length;
  await tapObject(page, 'MyBTN_Start');
  await waitForLine(lines, /->PA_Play$/, { from, timeout: 10000 });
  await untilFeel(page, (f) => f.locks === 1 && f.held === 1, 'no wake lock at Start');
  from = lines.length;
  await holdObject(page, 'BTN_Fire', 800);
  await waitForLine(lines, /\] PA_Play->PA_WaitNext$/, { from, timeout: 5000 });
  await untilFeel(page, (f) => f.buzzes.length === 1, 'no buzz at the launch');

  // The page hidden lets the lock go; shown again during the play, the lock is taken again.
  await setHidden(page, true);
  await untilFeel(page, (f) => f.held === 0, 'the lock held in a hidden page');
  await setHidden(page, false);
  await untilFeel(page, (f) => f.locks === 2 && f.held === 1, 'no lock on return');

  // The rest of the play: a buzz per launch, one longer at a win, and the lock let go at its end.
  const play = await playOnce(page, lines, { started: true });
  const launches = 1 + play.filter((l) => /\] PA_Play->PA_WaitNext$/.test(l)).length;
  const won = play.some((l) => /->PA_ShowWin$/.test(l));
  const after = await untilFeel(page, (f) => f.held === 0, 'the lock outlived the play');
  assert.deepEqual(after.buzzes, [...Array(launches).fill(20), ...(won ? [80] : [])],
                   `${launches} launches, ${won ? 'a win' : 'no win'}`);
  console.log(`${launches} launches, ${won ? 'a win' : 'no win'}: buzzes ${after.buzzes.join(' ')}`);

  // Sound off: a play keeps the screen on but never buzzes; leaving the machine during the
  // play lets the lock go.
  await tapObject(page, 'MyBTN_SoundOff');
  await someFrames(page);
  from = lines.length;
  await tapObject(page, 'MyBTN_Start');
  await waitForLine(lines, /->PA_Play$/, { from, timeout: 10000 });
  await untilFeel(page, (f) => f.locks === 3 && f.held === 1, 'no wake lock with sound off');
  from = lines.length;
  await holdObject(page, 'BTN_Fire', 800);
  await waitForLine(lines, /\] PA_Play->PA_WaitNext$/, { from, timeout: 5000 });
  await page.waitForTimeout(300);
  assert.equal((await feelNow(page)).buzzes.length, after.buzzes.length, 'a buzz with sound off');
  await leaveMachine(page);
  await untilFeel(page, (f) => f.held === 0, 'the lock outlived the machine');
  // With the ads off, the app-open ad's designed no-fill and not-ready lines are the game's errors.
  assert.deepEqual(problems.filter((p) => !/No fill|not ready/.test(p)), [], lines.join('\n'));
  await context.close();
});
