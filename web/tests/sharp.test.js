// Text on a phone is drawn at the glass's own pixels: across the strokes of the lobby's coin
// count the picture goes from the plate to the ink in about one device pixel, where a label
// rasterised at the design's size and stretched by the browser takes two or more. The art is
// drawn from pictures painted at twice the design's scale: the edge of the lobby's title plate
// steps from the sky to its rim within a device pixel.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, designArea, whereOnPage, someFrames, pngPixels } from './site.js';

const run = servedSiteAndBrowser();

// The lobby at 360 x 640 CSS pixels, 2 device pixels each (the design drawn 1.5 x).
async function lobbyAtTwo() {
  const context = await run.browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(run.site.url + '?seed=3&ads=off', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.pachinko?.shows('GameMenu'), null, { timeout: 60000 });
  await someFrames(page);
  return { context, page, unit: (await designArea(page)).width / 480 };  // CSS pixels a unit
}

// Per row of an RGBA picture, the largest step of brightness between two neighbouring pixels as
// a share of the row's range, averaged over the rows: 1 for an edge that jumps in one pixel.
function sharpestStep(rgba, w, h) {
  let sum = 0;
  for (let y = 0; y < h; ++y) {
    const lum = [];
    for (let x = 0; x < w; ++x) {
      const i = 4 * (y * w + x);
      lum.push(0.3 * rgba[i] + 0.59 * rgba[i + 1] + 0.11 * rgba[i + 2]);
    }
    let best = 0;
    for (let x = 1; x < w; ++x) best = Math.max(best, Math.abs(lum[x] - lum[x - 1]));
    sum += best / Math.max(1, Math.max(...lum) - Math.min(...lum));
  }
  return sum / h;
}

// The mean width, in pixels, of the grey between ink and background along the rows of an RGBA
// picture: per row, a pixel is ink or background within a fifth of the row's range of
// brightness from either end, grey otherwise, and each run of grey between the two is an edge.
function edgeWidth(rgba, w, h) {
  let greys = 0, edges = 0;
  for (let y = 0; y < h; ++y) {
    const lum = [];
    for (let x = 0; x < w; ++x) {
      const i = 4 * (y * w + x);
      lum.push(0.3 * rgba[i] + 0.59 * rgba[i + 1] + 0.11 * rgba[i + 2]);
    }
    const lo = Math.min(...lum), hi = Math.max(...lum);
    if (hi - lo < 120) continue;  // a row above or below the digits
    const kind = lum.map((v) => (v >= hi - (hi - lo) / 5 ? 1 : v <= lo + (hi - lo) / 5 ? 0 : -1));
    let last = kind[0], run = 0;
    for (let x = 1; x < w; ++x) {
      if (kind[x] === -1) { ++run; continue; }
      if (last !== -1 && kind[x] !== last) { greys += run; ++edges; }
      last = kind[x];
      run = 0;
    }
  }
  return { width: edges ? greys / edges : Infinity, edges };
}

/** The lobby at DPR 2, and the device pixels of a box around a named object (design units
 *  from its centre). */
async function lobbyCrop(name, box) {
  const { context, page, unit } = await lobbyAtTwo();
  const at = await whereOnPage(page, name);
  const clip = { x: at.x + box.dx * unit, y: at.y + box.dy * unit, width: box.w * unit, height: box.h * unit };
  const png = await page.screenshot({ clip, scale: 'device' });
  return { context, ...(await pngPixels(context, png)) };
}

test('the coin count is sharp at a device pixel ratio of 2', { timeout: 120000 }, async () => {
  // The digits' middle rows: the label is about 26 design units tall, its text narrower than 90.
  const { context, data, w, h } = await lobbyCrop('Txt_MyCoins', { dx: -45, dy: -5, w: 90, h: 10 });
  const e = edgeWidth(data, w, h);
  console.log(`coin count: ${e.edges} edges, ${e.width.toFixed(2)} grey pixels an edge (${w} x ${h} px)`);
  assert.ok(e.edges >= 20, `only ${e.edges} edges found: is the coin count on screen?`);
  assert.ok(e.width < 1.0, `${e.width.toFixed(2)} grey pixels between ink and plate: the text is stretched`);
  await context.close();
});

test('the title plate\'s edge is sharp at a device pixel ratio of 2', { timeout: 120000 }, async () => {
  // Across its left end (the plate is 440 design units wide): the sky, the shadow, the rim.
  const { context, data, w, h } = await lobbyCrop('TitlePlate', { dx: -232, dy: -12, w: 32, h: 24 });
  const step = sharpestStep(data, w, h);
  // Painted at the design's scale and stretched 1.5 x, it measured 0.43; painted at 2 x, 0.63.
  console.log(`title plate's edge: sharpest step ${step.toFixed(2)} of each row's range (${w} x ${h} px)`);
  assert.ok(step > 0.55, `sharpest step ${step.toFixed(2)}: the plate is drawn from a stretched picture`);
  await context.close();
});
