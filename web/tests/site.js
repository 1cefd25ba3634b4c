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

/** A page on the phone that records its console errors and uncaught exceptions in `problems`. */
export async function phonePage(browser) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (msg) => {
    lines.push(msg.text());
    if (msg.type() === 'error') problems.push(`console: ${msg.text()}`);
  });
  page.on('pageerror', (err) => problems.push(`exception: ${err.message}`));
  return { context, page, problems, lines };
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

/** Closes the house ad on screen with a tap on its close box, once the countdown shows it, and
 *  waits for the lobby under it. */
export async function closeAdToLobby(page) {
  await page.waitForFunction(() => window.pachinko.shows('HouseAd_Close'), null, { timeout: 30000 });
  const close = await designToPage(page, 440, 797);  // the box's place in the ad's overlay
  await page.touchscreen.tap(close.x, close.y);
  await page.waitForFunction(
    () => window.pachinko.shows('GameMenu') && !window.pachinko.shows('HouseAd'), null,
    { timeout: 10000 });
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

