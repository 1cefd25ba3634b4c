// Not a test: full-resolution pictures of the lobby and a machine at two phones' glasses, for
// looking at a build's sharpness (WEB_SITE names the site, OUT the folder).
import { serveSite, launchBrowser, tapObject, someFrames } from './site.js';
import { mkdir } from 'node:fs/promises';

const out = process.env.OUT;
await mkdir(out, { recursive: true });
const site = await serveSite();
const browser = await launchBrowser();
for (const g of [{ name: '412x915', w: 412, h: 915, dpr: 2.625 }, { name: '360x640', w: 360, h: 640, dpr: 2 }]) {
  const context = await browser.newContext({
    viewport: { width: g.w, height: g.h }, deviceScaleFactor: g.dpr, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(site.url + '?seed=3&ads=off', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.pachinko?.shows('GameMenu'), null, { timeout: 60000 });
  await page.waitForTimeout(800);
  const box = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
  console.log(g.name, 'canvas', box.join('x'));
  await page.screenshot({ path: `${out}/${g.name}-lobby.png`, scale: 'device' });
  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('BTN_Fire'), null, { timeout: 30000 });
  await page.waitForTimeout(2500);
  await someFrames(page);
  await page.screenshot({ path: `${out}/${g.name}-machine.png`, scale: 'device' });
  await context.close();
}
await browser.close();
await site.close();
