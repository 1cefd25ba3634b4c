// The whole glass at phone, sideways and desktop sizes: the canvas covers the viewport, the
// design area keeps inside the safe area (insets set as a phone's would be: headless chromium
// has none), the screens' backdrops fill the rest with no black bar, and a phone held sideways
// is asked to be turned upright while the game stands still behind the notice.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, shot, designArea, whereOnPage, someFrames, phonePage, toLobby, tapObject,
  closeAd, pngPixels,
} from './site.js';

const run = servedSiteAndBrowser();

const kGlasses = [
  { name: '412x915', viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, touch: true,
    insets: { top: 24, right: 0, bottom: 0, left: 0 } },
  { name: '360x640', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, touch: true },
  { name: '390x844', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, touch: true,
    insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  // Sideways with a mouse: no notice, the game drawn on the wide glass, a notch at each side.
  { name: '915x412', viewport: { width: 915, height: 412 }, deviceScaleFactor: 1, touch: false,
    insets: { top: 0, right: 47, bottom: 21, left: 47 } },
  { name: '1280x800', viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, touch: false },
];

async function openAt(glass) {
  const context = await run.browser.newContext({
    viewport: glass.viewport, deviceScaleFactor: glass.deviceScaleFactor,
    isMobile: glass.touch, hasTouch: glass.touch,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    // With ads off the app-open ad's designed no-fill is an error line of the game's.
    if (m.type() === 'error' && !/No fill/.test(m.text())) problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(run.site.url + '?seed=3&ads=off', { waitUntil: 'domcontentloaded' });
  if (glass.insets) {
    // Through the root's style, which a content security policy leaves to scripts.
    await page.evaluate((i) => {
      for (const edge of ['top', 'right', 'bottom', 'left'])
        document.documentElement.style.setProperty(`--safe-${edge}`, `${i[edge]}px`);
      window.pachinkoFit();
    }, glass.insets);
  }
  return { context, page, problems };
}

async function press(page, glass, name) {
  const p = await whereOnPage(page, name);
  if (!p) throw new Error(`${name} is not on screen`);
  if (glass.touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// Colours of the screenshot at CSS points.
async function colours(page, points) {
  return pngPixels(page.context(), await page.screenshot({ scale: 'css' }), points);
}

// The glass beside the design area, one point in the middle of each band that is there.
function bands(area, w, h) {
  const points = [];
  const midX = area.left + area.width / 2, midY = area.top + area.height / 2;
  if (area.top > 3) points.push([midX, area.top / 2]);
  if (h - (area.top + area.height) > 3) points.push([midX, (area.top + area.height + h) / 2]);
  if (area.left > 3) points.push([area.left / 2, midY]);
  if (w - (area.left + area.width) > 3) points.push([(area.left + area.width + w) / 2, midY]);
  return points;
}

// Checks the glass as it is now and takes its picture.
async function checkGlass(page, glass, screen) {
  const { width: w, height: h } = glass.viewport;
  await page.waitForTimeout(400);  // the screen's first frames drawn
  const canvas = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  assert.deepEqual(canvas, { left: 0, top: 0, width: w, height: h }, `${screen}: canvas`);
  const safe = await page.evaluate(() => {
    const b = document.getElementById('safe-area').getBoundingClientRect();
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom };
  });
  const i = glass.insets ?? { top: 0, right: 0, bottom: 0, left: 0 };
  assert.deepEqual(safe, { left: i.left, top: i.top, right: w - i.right, bottom: h - i.bottom },
                   'the safe area follows the env() insets');
  const area = await designArea(page);
  const tag = `${glass.name} ${screen}: design area ${JSON.stringify(area)} in ${JSON.stringify(safe)}`;
  const kPixel = 1;  // a device pixel's rounding, in CSS pixels
  assert.ok(area.left >= safe.left - 0.01 && area.top >= safe.top - 0.01, tag);
  assert.ok(area.left + area.width <= safe.right + 0.01 && area.top + area.height <= safe.bottom + 0.01, tag);
  // As large as fits: it spans the safe area's width or its height, centred in the other.
  const fillsWidth = Math.abs(area.width - (safe.right - safe.left)) <= kPixel;
  const fillsHeight = Math.abs(area.height - (safe.bottom - safe.top)) <= kPixel;
  assert.ok(fillsWidth || fillsHeight, tag);
  assert.ok(Math.abs(area.height / area.width - 854 / 480) < 0.01, tag);
  const centre = [area.left + area.width / 2 - (safe.left + safe.right) / 2,
                  area.top + area.height / 2 - (safe.top + safe.bottom) / 2];
  assert.ok(Math.abs(centre[0]) <= kPixel && Math.abs(centre[1]) <= kPixel, tag);
  // No black bar: the backdrop goes on beside the design area.
  const points = bands(area, w, h);
  for (const [k, c] of (await colours(page, points)).entries())
    assert.ok(Math.max(c[0], c[1], c[2]) > 12, `${tag}: black at ${points[k]} (${c})`);
  await shot(page, `glass-${glass.name}-${screen}.png`);
}

for (const glass of kGlasses) {
  test(`the whole glass at ${glass.name}: loading, lobby and both machines`,
       { timeout: 180000 }, async () => {
    const { context, page, problems } = await openAt(glass);
    await page.waitForFunction(() => window.pachinko?.shows('Loading'), null, { timeout: 60000 });
    await checkGlass(page, glass, 'loading');
    await page.waitForFunction(() => window.pachinko.shows('GameMenu'), null, { timeout: 30000 });
    await someFrames(page);
    await checkGlass(page, glass, 'lobby');
    for (const [card, machine] of [['BTN_PlayPinBall_01', 'PinBallGame_16'],
                                   ['BTN_PlayPinBall_02', 'PinBallGame_15']]) {
      await press(page, glass, card);
      await page.waitForFunction((m) => window.pachinko.shows(m), machine, { timeout: 10000 });
      await checkGlass(page, glass, machine);
      await press(page, glass, 'MyBTN_Exit');
      await page.waitForFunction(() => window.pachinko.shows('GameMenu'), null, { timeout: 10000 });
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
}

test('a phone held sideways is asked to turn upright, and the game waits behind the notice',
     { timeout: 120000 }, async () => {
  const glass = { name: 'sideways', viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, touch: true };
  const { context, page, problems } = await openAt(glass);
  await page.waitForFunction(() => window.pachinko?.shows('Loading'), null, { timeout: 60000 });
  await page.waitForTimeout(300);
  assert.ok(await page.locator('#turn').isVisible(), 'no notice sideways');
  await shot(page, 'glass-915x412-phone-turn.png');
  const t0 = await page.evaluate(() => window.pachinko.time());
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.pachinko.time()), t0, 'game time ran behind the notice');
  // Turned upright: the notice goes and the game goes on.
  await page.setViewportSize({ width: 412, height: 915 });
  await page.waitForFunction(() => !document.body.classList.contains('turn'), null, { timeout: 5000 });
  assert.ok(!(await page.locator('#turn').isVisible()), 'the notice stayed upright');
  await someFrames(page);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the message dialog dims the whole glass, not only the design area', { timeout: 120000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=3&ads=on');
  const area = await designArea(page);
  const above = [[area.left + area.width / 2, area.top / 2]];
  const [before] = await colours(page, above);
  // A finished video's reward is told in the message dialog.
  await tapObject(page, 'BTN_FreeCoins');
  await closeAd(page);
  await page.waitForFunction(() => window.pachinko.shows('MsgTip'), null, { timeout: 20000 });
  await page.waitForTimeout(300);
  const [after] = await colours(page, above);
  await shot(page, 'glass-412x915-dialog.png');
  // The dialog's shade is black at 55 %: what shows through is 45 % of the backdrop.
  for (let i = 0; i < 3; ++i)
    assert.ok(Math.abs(after[i] - 0.45 * before[i]) <= 4, `above the design area ${before} -> ${after}`);
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});
