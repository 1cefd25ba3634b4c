// What every browser test stands on: the built page served from a local port, and Debian's
// chromium at a phone's viewport, with every console error and uncaught exception written down.
import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import { extname, join, normalize, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { before, after } from 'node:test';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = resolve(process.env.WEB_SITE ?? join(here, '../../build-web/site'));
export const shotsDir = resolve(process.env.WEB_SHOTS ?? join(here, '../../build-web/shots'));

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

/** Serves the site on 127.0.0.1 at a free port; resolves to { url, close }. The files named in
 *  `missing` answer 404, as from a server that lost them. */
export async function serveSite({ missing = [] } = {}) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (missing.includes(path.replace(/^\//, ''))) {
      res.writeHead(404).end();
      return;
    }
    const file = join(siteDir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(siteDir)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((ok) => server.close(ok)),
  };
}

/** A phone's portrait screen, touch first. */
export const kPhone = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
};

export async function launchBrowser() {
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox does not start as root (a CI container); a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args,
  });
}

/** A page on the phone (`options` add to the context's, a locale say) that records its console
 *  errors and uncaught exceptions in `problems`. */
export async function phonePage(browser, options = {}) {
  const context = await browser.newContext({ ...kPhone, ...options });
  return { context, ...(await pageIn(context)) };
}

/** Another page (a tab) in the context, recording as phonePage's does. */
export async function pageIn(context) {
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (msg) => {
    lines.push(msg.text());
    if (msg.type() === 'error') problems.push(`console: ${msg.text()}`);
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

/** Where a point of the game's 480 x 854 view (y up, as the engine counts) is on the page. */
export async function designToPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x * r.width) / 480, y: r.top + ((854 - y) * r.height) / 854 };
}

/** Closes the house ad on screen with a tap on its close box, once the countdown shows it. */
export async function closeAd(page) {
  await page.waitForFunction(() => window.pachinko.shows('HouseAd_Close'), null, { timeout: 30000 });
  const close = await designToPage(page, 440, 797);  // the box's place in the ad's overlay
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
  return page.evaluate((n) => window.Module.ccall('pachinko_text', 'string', ['string'], [n]), name);
}

/** Where the named object is on the page, or null when it is not in the game. */
export async function whereOnPage(page, name) {
  const at = await page.evaluate(
    (n) => window.Module.ccall('pachinko_where', 'string', ['string'], [n]), name);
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

/** Raw touches, for what a tap cannot do: a finger held, a second finger, a cancelled touch.
 *  Each finger has a number. */
export async function touches(page) {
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

/** Holds a finger on the named object for `ms` milliseconds. */
export async function holdObject(page, name, ms) {
  const p = await whereOnPage(page, name);
  if (!p) throw new Error(`${name} is not on screen`);
  const t = await touches(page);
  await t.press(1, p);
  await page.waitForTimeout(ms);
  await t.lift(1);
  await t.close();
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
    (b) => window.Module.ccall('pachinko_text', 'string', ['string'], ['Txt_MyCoins']) !== b,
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
