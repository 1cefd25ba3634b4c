// A phone's habits, by touch at a phone's viewport: one finger plays, a touch the browser
// cancels lets go of the fire button, the sound starts at the first touch, and Quit asks
// before it takes the player back to the loading screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, phonePage, shot, toLobby, tapObject, whereOnPage, touches, textOf,
  waitForLine, designToPage, closeAdToLobby, someFrames, onlyOn, keepLinksHere,
} from './site.js';

const run = servedSiteAndBrowser();

// The fire button's own lines: "Down" when pressed, "Up" when let go.
const kFire = /^\[INFO\] (Down|Up)$/;
const fireLines = (lines, from) => lines.slice(from).filter((l) => kFire.test(l));

// Machine 16 open, where its fire button is and a point of the board away from any button.
async function atFireButton(page) {
  await toLobby(page, run.site.url + '?seed=3&ads=on');
  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('BTN_Fire'), null, { timeout: 10000 });
  await page.waitForTimeout(300);
  return { fire: await whereOnPage(page, 'BTN_Fire'), elsewhere: await designToPage(page, 240, 600) };
}

test('one finger holds the fire button; a second finger does not let it go',
     { timeout: 120000, ...onlyOn(['chromium', 'firefox'],
                                  'WebKitWebDriver delivers a touch as the mouse: there is no second finger') },
     async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  const { fire, elsewhere } = await atFireButton(page);
  const t = await touches(page);

  // A second finger lands and lifts, on the fire button itself and off it, while the first
  // holds: the first finger's hold goes on until it is lifted.
  const from = lines.length;
  await t.press(1, fire);
  await t.press(2, elsewhere);
  await t.lift(2);
  await t.press(3, fire);
  await t.lift(3);
  await page.waitForTimeout(300);
  assert.deepEqual(fireLines(lines, from), ['[INFO] Down'], lines.slice(from).join('\n'));
  await t.lift(1);
  await waitForLine(lines, /^\[INFO\] Up$/, { from, timeout: 5000 });
  assert.deepEqual(fireLines(lines, from), ['[INFO] Down', '[INFO] Up']);
  await t.close();
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});

test('a touch the browser cancels lets go of the fire button',
     { timeout: 120000, ...onlyOn(['chromium'],
                                  'WebDriver and WebDriver BiDi have no cancelled touch; only Chromium\'s own protocol sends one') },
     async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  const { fire } = await atFireButton(page);
  const t = await touches(page);
  // The browser takes the touch away (a system gesture, a call): the button is let go.
  const from = lines.length;
  await t.press(1, fire);
  await page.waitForTimeout(200);
  await t.cancel();
  await waitForLine(lines, /^\[INFO\] Up$/, { from, timeout: 5000 });
  assert.deepEqual(fireLines(lines, from), ['[INFO] Down', '[INFO] Up']);
  await t.close();
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});

test('the sound starts at the first touch', { timeout: 120000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  // Headless chromium lets any page play sound; a phone's browser lets it start only from the
  // gestures the HTML standard counts as the player's (a finger lifted, a key, a mouse press),
  // not from a finger landing. The page's sound is held to that rule here, by the gestures the
  // page really heard: the drivers' `evaluate` counts as a gesture to the browser itself
  // (puppeteer's, playwright's), so the browser's own rule would let anything start the sound
  // after the test's first look. (On WebKit the tap is a mouse press: engines.js.)
  await page.addInitScript(() => {
    let activated = false;
    const grant = () => { activated = true; };
    for (const type of ['touchend', 'keydown', 'mousedown']) window.addEventListener(type, grant, true);
    window.addEventListener('pointerup', (e) => { if (e.pointerType !== 'mouse') grant(); }, true);
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.held = true;
      }
      get state() { return this.held ? 'suspended' : super.state; }
      resume() {
        if (!activated) return new Promise(() => {});  // refused: the promise never settles
        this.held = false;
        return super.resume();
      }
    };
    window.webkitAudioContext = window.AudioContext;
  });
  await page.goto(run.site.url + '?seed=3&ads=on', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.pachinko?.shows('Loading'), null, { timeout: 60000 });
  const state = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
  // The page opens its sound device at the first gesture: none before it, or a held one.
  assert.notEqual(await state(), 'running');
  const p = await designToPage(page, 240, 300);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null,
                             { timeout: 5000 }).catch(() => {});
  assert.equal(await state(), 'running', 'a tap did not start the sound');
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});

test('Quit asks first, and a yes goes back to the loading screen with the balance kept',
     { timeout: 180000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=3&ads=on');
  const balance = await textOf(page, 'Txt_MyCoins');
  const questions = [];

  // No: the lobby stays and the game runs on.
  page.once('dialog', (d) => { questions.push(d.message()); d.dismiss(); });
  await tapObject(page, 'BTN_QUIT');
  await page.waitForTimeout(500);
  const t0 = await page.evaluate(() => window.pachinko.time());
  await page.waitForTimeout(300);
  assert.ok((await page.evaluate(() => window.pachinko.time())) > t0, 'the game stopped');
  assert.ok(await page.evaluate(() => window.pachinko.shows('GameMenu')));

  // Yes: the page starts again from its loading screen.
  page.once('dialog', (d) => { questions.push(d.message()); d.accept(); });
  await tapObject(page, 'BTN_QUIT');
  await page.waitForEvent('load', { timeout: 10000 });
  await page.waitForFunction(() => window.pachinko?.shows('Loading'), null, { timeout: 60000 });
  await shot(page, 'quit-back-to-loading.png');
  assert.equal(questions.length, 2);
  assert.match(questions[0], /loading screen/);
  await closeAdToLobby(page);
  await someFrames(page);
  assert.equal(await textOf(page, 'Txt_MyCoins'), balance);
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});

test('the lobby\'s links open in a new tab, and the game stays', { timeout: 120000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  // The addresses are the studio's pages out on the web: answered here instead.
  await keepLinksHere(context, /^https:\/\/example\.com\//);
  await toLobby(page, run.site.url + '?seed=3&ads=on');
  for (const [button, address] of [['BTN_Policy', /\/privacy-policy\.html$/],
                                    ['BTN_MoreGame', /\/more-games$/],
                                    ['BTN_Credits', /\/credits\.html$/]]) {
    const opened = context.waitForEvent('page', { timeout: 10000 });
    await tapObject(page, button);
    const tab = await opened;
    await tab.waitForLoadState();
    assert.match(tab.url(), address);
    // The site's own page: the notices of what it is built with, and the version.
    if (button === 'BTN_Credits') {
      // (WebKit's driver may give the new window's address while its blank first document is
      // still the one it holds.)
      await tab.waitForFunction(() => document.querySelector('h1'));
      const title = await tab.evaluate(() => document.querySelector('h1').textContent);
      assert.match(title, /^Pachinko \d+\.\d+\.\d+$/);
    }
    assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab must not reach ours');
    await tab.close();
  }
  assert.equal(context.pages().length, 1);
  assert.ok(await page.evaluate(() => window.pachinko.shows('GameMenu')));
  // A browser that shows the new tab in front hides the game's (headless chromium does not):
  // back in front, the app-open flow finds its next ad still loading, its designed line.
  assert.deepEqual(problems.filter((p) => !/App open ad is not ready yet/.test(p)), [],
                   lines.join('\n'));
  await context.close();
});
