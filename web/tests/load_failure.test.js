// A page whose data or code cannot be fetched, or whose address asks what the game refuses,
// says so instead of loading for ever or standing black.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite, launchBrowser, phonePage } from './site.js';

for (const lost of ['game.data', 'game.wasm']) {
  test(`without ${lost} the page says it could not load`, { timeout: 60000 }, async () => {
    const site = await serveSite({ missing: [lost] });
    const browser = await launchBrowser();
    try {
      const { page } = await phonePage(browser);
      await page.goto(site.url, { waitUntil: 'domcontentloaded' });
      await page.locator('#progress.failed').waitFor({ timeout: 20000 });
      assert.match(await page.locator('#progress-text').textContent(), /could not be loaded/);
    } finally {
      await browser.close();
      await site.close();
    }
  });
}

test('an option the game refuses is named on the page', { timeout: 60000 }, async () => {
  const site = await serveSite();
  const browser = await launchBrowser();
  try {
    const { page } = await phonePage(browser);
    await page.goto(site.url + '?lang=xx', { waitUntil: 'domcontentloaded' });
    await page.locator('#progress.failed').waitFor({ timeout: 20000 });
    assert.match(await page.locator('#progress-text').textContent(),
                 /could not start \(--lang: 'xx' is not one of/);
  } finally {
    await browser.close();
    await site.close();
  }
});
