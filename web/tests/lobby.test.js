// The page at a phone's viewport loads with no console error, shows its progress while the
// data comes, and gets through the loading screen and its app-open ad (closed with a tap, as a
// player would) to the lobby.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, phonePage, shot, closeAdToLobby, designArea, engine, launchBrowser,
  toLobby,
} from './site.js';

const run = servedSiteAndBrowser();

test('the page loads to the lobby with no console error', { timeout: 120000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  const start = Date.now();
  // House ads that always fill: an ad's own designed failure is logged as an error line.
  await page.goto(run.site.url + '?seed=3&ads=on', { waitUntil: 'domcontentloaded' });
  // WebKitWebDriver answers only once the page's start leaves it time, when the data served
  // from this machine is in already: there the bar is looked at only once it has gone.
  if (engine !== 'webkit') {
    assert.ok(await page.locator('#progress').isVisible(), 'no progress while the data loads');
  }
  await page.waitForFunction(() => window.pachinko?.shows('Loading'), null, { timeout: 60000 });
  await shot(page, 'loading.png');
  // The loading screen shows the app-open ad; its close box comes after the countdown.
  await page.waitForFunction(() => window.pachinko.shows('HouseAd_Close'), null, { timeout: 30000 });
  await shot(page, 'app-open-ad.png');
  await closeAdToLobby(page);
  await page.waitForTimeout(500);  // the lobby's first frames drawn
  await shot(page, 'lobby.png');
  assert.ok(!(await page.locator('#progress').isVisible()), 'progress left over the game');

  // The phone's glass; the canvas is the whole of it, at the device's pixels; the design area
  // fills its width in the view's shape.
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: r.width, h: r.height, pw: c.width, ph: c.height, dpr: window.devicePixelRatio,
             glass: [innerWidth, innerHeight] };
  });
  assert.deepEqual([box.w, box.h], box.glass);
  assert.deepEqual(box.glass, [412, 915]);
  assert.ok(box.pw >= Math.floor(box.w * box.dpr) - 1, `canvas drawn at ${box.pw} px for ${box.w}`);
  const area = await designArea(page);
  assert.ok(Math.abs(area.width - box.w) <= 1, `design area ${area.width} wide`);
  assert.ok(Math.abs(area.height / area.width - 854 / 480) < 0.01, `design area ${area.width} x ${area.height}`);

  // The page loads the browser's own ad units, not an app's.
  assert.ok(lines.some((l) => l.includes('house-unit/web-app-open')), lines.join('\n'));
  assert.ok(!lines.some((l) => /house-unit\/(android|ios)-/.test(l)), lines.join('\n'));

  assert.deepEqual(problems, [], lines.join('\n'));
  console.log(`lobby after ${Date.now() - start} ms`);
  await context.close();
});

test('without WebGL the game draws in software over the whole glass, and taps land on it',
     { timeout: 120000 }, async () => {
  const browser = await launchBrowser({ webgl: false });
  try {
    const { page, problems, lines } = await phonePage(browser);
    await toLobby(page, run.site.url + '?seed=3&ads=on');  // the ad's close box tapped
    await shot(page, 'lobby-without-webgl.png');
    assert.ok(lines.some((l) => /drawing in software/.test(l)), lines.join('\n'));
    const box = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { pw: c.width, ph: c.height, glass: [innerWidth, innerHeight] };
    });
    assert.deepEqual([box.pw, box.ph], box.glass, 'the software picture is the CSS size');
    const area = await designArea(page);
    assert.ok(Math.abs(area.width - box.glass[0]) <= 1, `design area ${area.width} wide`);
    assert.deepEqual(problems, [], lines.join('\n'));
  } finally {
    await browser.close();
  }
});
