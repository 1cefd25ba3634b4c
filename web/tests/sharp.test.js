// Text on a phone is drawn at the glass's own pixels: across the strokes of the lobby's coin
// count the picture goes from the plate to the ink in about one device pixel, where a label
// rasterised at the design's size and stretched by the browser takes two or more.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, designArea, whereOnPage, someFrames, pngPixels } from './site.js';

const run = servedSiteAndBrowser();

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

test('the coin count is sharp at a device pixel ratio of 2', { timeout: 120000 }, async () => {
  const context = await run.browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(run.site.url + '?seed=3&ads=off', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.pachinko?.shows('GameMenu'), null, { timeout: 60000 });
  await someFrames(page);
  const at = await whereOnPage(page, 'Txt_MyCoins');
  const unit = (await designArea(page)).width / 480;  // CSS pixels a design unit
  // The digits' middle rows: the label is about 26 design units tall, its text narrower than 90.
  const clip = { x: at.x - 45 * unit, y: at.y - 5 * unit, width: 90 * unit, height: 10 * unit };
  const png = await page.screenshot({ clip, scale: 'device' });
  const { data, w, h } = await pngPixels(context, png);
  const e = edgeWidth(data, w, h);
  console.log(`coin count: ${e.edges} edges, ${e.width.toFixed(2)} grey pixels an edge (${w} x ${h} px)`);
  assert.ok(e.edges >= 20, `only ${e.edges} edges found: is the coin count on screen?`);
  assert.ok(e.width < 1.0, `${e.width.toFixed(2)} grey pixels between ink and plate: the text is stretched`);
  await context.close();
});
