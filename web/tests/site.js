// What every browser test stands on: the built page served from a local port, and Debian's
// chromium at a phone's viewport, with every console error and uncaught exception written down.
import { mkdir } from 'node:fs/promises';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { before, after } from 'node:test';
import { serveSite as serveDir } from '../serve.mjs';
import { launchGecko, launchWebKit } from './engines.js';

/** The engine the tests run on (WEB_ENGINE): 'chromium' (the default), 'firefox' (Gecko) or
 *  'webkit'. Each test runs on every engine unless it says otherwise (onlyOn). */
export const engine = process.env.WEB_ENGINE ?? 'chromium';
const kEngines = {
  chromium: ({ webgl }) => {
    const options = browserOptions();
    if (!webgl) options.args.push('--disable-webgl');
    return chromium.launch(options);
  },
  firefox: launchGecko,
  webkit: launchWebKit,
};
if (!kEngines[engine]) throw new Error(`WEB_ENGINE: '${engine}' is not one of ${Object.keys(kEngines)}`);

/** A test's options for a test that needs what only some engines' drivers give (`why`): it is
 *  skipped on the others, saying why. */
export function onlyOn(engines, why) {
  return engines.includes(engine) ? {} : { skip: `${engine}: ${why}` };
}

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = resolve(process.env.WEB_SITE ?? join(here, '../../build-web/site'));
// Chromium's pictures where they always were; another engine's in a folder named after it.
export const shotsDir = join(resolve(process.env.WEB_SHOTS ?? join(here, '../../build-web/shots')),
                             engine === 'chromium' ? '' : engine);

/** Serves the site on 127.0.0.1 as scripts/web does (web/serve.mjs: its headers, its
 *  precompressed files); resolves to { url, port, close }. `dir` serves another site folder,
 *  `port` a given port (a worker's origin is its port: a second build at the same address);
 *  the files named in `missing` answer 404, as from a server that lost them. */
export function serveSite({ dir = siteDir, port = 0, missing = [] } = {}) {
  return serveDir(dir, { port, missing });
}

/** A phone's portrait screen, touch first. */
export const kPhone = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
};

/** How every test starts chromium. */
export function browserOptions() {
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox does not start as root (a CI container); a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args };
}

/** The engine's browser; its newContext(options) gives a context whose pages speak as
 *  playwright's do (engines.js), whatever the engine. `webgl: false` turns the browser's
 *  WebGL off, as a phone's browser may have it (a blocked driver, a setting); `indexedDB:
 *  false` (WebKit's setting alone) leaves the browser without IndexedDB. */
export async function launchBrowser({ webgl = true, indexedDB = true } = {}) {
  if (!indexedDB && engine !== 'webkit') throw new Error(`${engine} has no setting without IndexedDB`);
  return kEngines[engine]({ webgl, indexedDB });
}

/** Chromium's own check of whether the site can go on a home screen, in a profile on disk (a
 *  private window installs nothing), once the page at `url` has loaded to its lobby and its
 *  offline worker runs: resolves to { errors, manifest, problems, lines } (the errors' ids,
 *  the manifest as Chromium read it, the page's console as phonePage's records it). */
export async function installability(url, profile) {
  const context = await chromium.launchPersistentContext(profile, { ...browserOptions(), ...kPhone });
  try {
    const { page, problems, lines } = await phonePageIn(context);
    await toLobby(page, url);
    // A site with no worker is reported, not waited for.
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready,
                                            new Promise((ok) => setTimeout(ok, 10000))]));
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const { data } = await cdp.send('Page.getAppManifest');
    return { errors: installabilityErrors.map((e) => e.errorId), manifest: JSON.parse(data),
             problems, lines };
  } finally {
    await context.close();
  }
}

// Everything the page's security policy refused, in any page of a test file's tests: one fails
// the file's run, whatever the test that met it asserted. (A script such as perf.js is no test
// run: a hook would make it one.)
const violations = [];
if (process.env.NODE_TEST_CONTEXT || /\.test\.js$/.test(process.argv[1] ?? '')) {
  after(() => assert.deepEqual(violations, [], 'the security policy refused something'));
}

/** Reports each refusal of the page's security policy on the console, as an error. */
function reportViolations() {
  document.addEventListener('securitypolicyviolation', (e) => {
    console.error(`policy violation: ${e.violatedDirective} refused ${e.blockedURI || 'inline'}` +
                  ` at ${e.sourceFile}:${e.lineNumber}`);
  });
}

/** A page on the phone (`options` add to the context's, a locale say) that records its console
 *  errors (a refusal of the security policy among them) and uncaught exceptions in `problems`. */
export async function phonePage(browser, options = {}) {
  const context = await browser.newContext({ ...kPhone, ...options });
  return { context, ...(await phonePageIn(context)) };
}

/** phonePage's in a context of the caller's (a browser profile on disk, say). */
export async function phonePageIn(context) {
  await context.addInitScript(reportViolations);
  return recordedPage(context);
}

/** Another page of a phone's context (the same storage and offline worker: a later visit),
 *  recording as phonePage's does. */
export async function recordedPage(context) {
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (msg) => {
    lines.push(msg.text());
    if (msg.type() !== 'error') return;
    problems.push(`console: ${msg.text()}`);
    if (/policy violation|Content Security Policy/.test(msg.text())) violations.push(msg.text());
  });
  page.on('pageerror', (err) => problems.push(`exception: ${err.message}`));
  return { page, problems, lines };
}

export async function shot(page, name) {
  await mkdir(shotsDir, { recursive: true });
  const file = join(shotsDir, name);
  await page.screenshot({ path: file });
  return file;
}

/** Where the game's design area is on the page, in CSS pixels: the canvas is the whole glass,
 *  the design area the part of it the game placed inside the safe area. */
export async function designArea(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    const [x, y, w, h] = window.pachinko.view();
    const sx = b.width / c.width, sy = b.height / c.height;
    return { left: b.left + x * sx, top: b.top + y * sy, width: w * sx, height: h * sy };
  });
}

/** Where a point of the game's 480 x 854 view (y up, as the engine counts) is on the page. */
export async function designToPage(page, x, y) {
  const r = await designArea(page);
  return { x: r.left + (x * r.width) / 480, y: r.top + ((854 - y) * r.height) / 854 };
}

/** Closes the house ad on screen with a tap on its close box, once the countdown shows it. */
export async function closeAd(page) {
  await page.waitForFunction(() => window.pachinko.shows('HouseAd_Close'), null, { timeout: 30000 });
  const close = await whereOnPage(page, 'HouseAd_Close');
  await page.touchscreen.tap(close.x, close.y);
  await page.waitForFunction(() => !window.pachinko.shows('HouseAd'), null, { timeout: 10000 });
}

/** Closes the house ad on screen and waits for the lobby under it. */
export async function closeAdToLobby(page) {
  await closeAd(page);
  await page.waitForFunction(() => window.pachinko.shows('GameMenu'), null, { timeout: 10000 });
}

// The whole site served and one browser for every test of a file, stopped after the last one.
export function servedSiteAndBrowser() {
  const run = {};
  before(async () => {
    run.site = await serveSite();
    run.browser = await launchBrowser();
  });
  after(async () => {
    await run.browser?.close();
    await run.site?.close();
  });
  return run;
}


/** The label's text on the named object, read from the running game. */
export async function textOf(page, name) {
  return page.evaluate((n) => window.pachinko.text(n), name);
}

/** Where the named object is on the page, or null when it is not in the game. */
export async function whereOnPage(page, name) {
  const at = await page.evaluate((n) => window.pachinko.where(n), name);
  if (!at) return null;
  const [x, y] = at.split(' ').map(Number);
  return designToPage(page, x, y);
}

/** A finger's tap on the named object, where a player sees it. */
export async function tapObject(page, name) {
  const p = await whereOnPage(page, name);
  if (!p) throw new Error(`${name} is not on screen`);
  await page.touchscreen.tap(p.x, p.y);
}

/** The pixels of a PNG screenshot, read back through an image in a blank page of the same
 *  context (the game's page may forbid data: images): the RGBA of each [x, y] of `points`,
 *  or with no points the whole picture as { data, w, h }. */
export async function pngPixels(context, png, points = null) {
  const blank = await context.newPage();
  try {
    return await blank.evaluate(async ({ b64, points }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      if (points) {
        return points.map(([x, y]) => Array.from(g.getImageData(Math.floor(x), Math.floor(y), 1, 1).data));
      }
      return { data: Array.from(g.getImageData(0, 0, c.width, c.height).data), w: c.width, h: c.height };
    }, { b64: png.toString('base64'), points });
  } finally {
    await blank.close();
  }
}

/** Exit from a machine back to the lobby, answering the question a play in progress asks
 *  (its stake would be lost) with its yes, as a player who means to leave does. */
export async function leaveMachine(page) {
  await tapObject(page, 'MyBTN_Exit');
  const asked = await page.waitForFunction(
    () => window.pachinko.shows('MsgTip') || window.pachinko.shows('GameMenu'), null,
    { timeout: 10000 }).then(() => page.evaluate(() => window.pachinko.shows('MsgTip')));
  if (asked) await tapObject(page, 'Btn_OK');
  await page.waitForFunction(() => window.pachinko.shows('GameMenu'), null, { timeout: 10000 });
}

// Headless chromium keeps every page visible (another page brought to front, a minimised
// window, a frozen lifecycle state: none fires the event), so the page is told it is hidden
// the way the browser tells it: the document's visibility, then its event.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (h ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/** Raw touches, for what a tap cannot do: a finger held, a second finger, a cancelled touch
 *  (Chromium's alone). Each finger has a number. */
export async function touches(page) {
  if (page.fingers) return page.fingers();
  const cdp = await page.context().newCDPSession(page);
  const down = new Map();
  const points = () => [...down].map(([id, p]) => ({ id, x: p.x, y: p.y }));
  return {
    async press(id, p) {
      down.set(id, p);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points() });
    },
    async lift(id) {
      // The protocol's touchEnd names the fingers that lift, not the ones that stay.
      const p = down.get(id);
      down.delete(id);
      await cdp.send('Input.dispatchTouchEvent',
                     { type: 'touchEnd', touchPoints: [{ id, x: p.x, y: p.y }] });
    },
    async cancel() {
      down.clear();
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    },
    close: () => cdp.detach(),
  };
}

/** A finger held at a point of the page for `ms` milliseconds, on any engine (on WebKit the
 *  mouse button: engines.js says why). */
export async function holdAt(page, p, ms) {
  if (page.touchscreen.hold) return page.touchscreen.hold(p.x, p.y, ms);
  if (page.touchscreen.down) {
    await page.touchscreen.down(p.x, p.y);
    await page.waitForTimeout(ms);
    return page.touchscreen.up();
  }
  const t = await touches(page);
  await t.press(1, p);
  await page.waitForTimeout(ms);
  await t.lift(1);
  await t.close();
}

/** Holds a finger on the named object for `ms` milliseconds. */
export async function holdObject(page, name, ms) {
  const p = await whereOnPage(page, name);
  if (!p) throw new Error(`${name} is not on screen`);
  await holdAt(page, p, ms);
}

/** The studio's pages out on the web (`pattern`) answered here, so that no test reaches past
 *  this machine: by Chromium's routing; the other engines' launches send those addresses
 *  nowhere (engines.js), and their tabs show the browser's error page under the address. */
export async function keepLinksHere(context, pattern) {
  if (engine === 'chromium') await context.route(pattern, (r) => r.fulfill({ body: 'a page of ours' }));
}

/** Waits until a console line after index `from` matches; returns its index. */
export async function waitForLine(lines, pattern, { from = 0, timeout = 30000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const i = lines.findIndex((l, k) => k >= from && pattern.test(l));
    if (i >= 0) return i;
    if (Date.now() > end) throw new Error(`no line ${pattern} in:\n${lines.slice(from).join('\n')}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

/** Opens the address (with ads=on: ads that always fill), or reloads the page without one,
 *  and gets past the app-open ad to the lobby. */
export async function toLobby(page, url = null) {
  if (url) await page.goto(url, { waitUntil: 'domcontentloaded' });
  else await page.reload({ waitUntil: 'domcontentloaded' });
  await startedToLobby(page);
}

/** Waits for the game the page is starting (by itself) and gets past its app-open ad. */
export async function startedToLobby(page) {
  await page.waitForFunction(() => window.pachinko?.shows('Loading'), null, { timeout: 60000 });
  await closeAdToLobby(page);
  await someFrames(page);  // the lobby's Start, which writes its labels, is a frame away
}

/** Waits until the game has run a few frames (a tenth of a second of game time). */
export async function someFrames(page) {
  const t = await page.evaluate(() => window.pachinko.time());
  await page.waitForFunction((t0) => window.pachinko.time() > t0 + 0.1, t, { timeout: 10000 });
}

/** The state the machine's last state line went to ("PA_Init", "PA_Play", ...), from `from` on. */
export function machineState(lines, from = 0) {
  for (let i = lines.length - 1; i >= from; --i) {
    const m = /\] (\w+)->(\w+)$/.exec(lines[i]);
    if (m) return m[2];
  }
  return '';
}

/** One whole play of the machine on screen: Start (unless `started`), then a 0.8 s hold of the
 *  fire button each time a ball waits on the launcher, an ad closed when one comes (`onAd`
 *  first), until the machine is back at rest. `onState(state)` hears each state the play goes
 *  through, as it goes. Resolves to the console lines of the play. */
export async function playOnce(page, lines,
                               { started = false, onState = async () => {}, onAd = async () => {},
                                 timeout = 240000 } = {}) {
  const from = lines.length;
  if (!started) await tapObject(page, 'MyBTN_Start');
  const end = Date.now() + timeout;
  let seen = from;
  for (;;) {
    for (; seen < lines.length; ++seen) {
      const m = /\] (\w+)->(\w+)$/.exec(lines[seen]);
      if (!m) continue;
      await onState(m[2]);
      if (m[2] === 'PA_Init') return lines.slice(from);
    }
    if (Date.now() > end) throw new Error('the play did not end:\n' + lines.slice(from).join('\n'));
    if (await page.evaluate(() => window.pachinko.shows('HouseAd_Close'))) {
      await onAd();
      await closeAd(page);
    }
    else if (machineState(lines, from) === 'PA_Play') {
      const before = lines.length;
      await holdObject(page, 'BTN_Fire', 800);
      // The launch shows as the next state line: no second hold for the same ball.
      await waitForLine(lines, /\] \w+->\w+$/, { from: before, timeout: 3000 }).catch(() => {});
    } else await page.waitForTimeout(100);
  }
}

/** From the lobby: machine 16 opened and its Start pressed, which takes the bet from the
 *  balance and stores it. Resolves, once that is stored, to the balance after the bet. */
export async function betOnce(page) {
  const before = await textOf(page, 'Txt_MyCoins');
  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('PinBallGame_16'), null, { timeout: 10000 });
  await tapObject(page, 'MyBTN_Start');
  await page.waitForFunction(
    (b) => window.pachinko.text('Txt_MyCoins') !== b,
    before, { timeout: 10000 });
  await page.evaluate(() => new Promise((ok) => window.Module.pachinkoStore.whenStored(ok)));
  return textOf(page, 'Txt_MyCoins');
}

/** What the page's notice shows: { line, panel, button } texts, '' for what is hidden. */
export async function notices(page) {
  return page.evaluate(() => {
    const shown = (id) => {
      const e = document.getElementById(id);
      return e && e.checkVisibility() ? e.textContent : '';
    };
    return { line: shown('notice-line'), panel: shown('notice-text'), button: shown('notice-play') };
  });
}
