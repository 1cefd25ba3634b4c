// The browser's languages choose the game's: a phone set to Traditional Chinese gets its lobby
// in Chinese, one set to English in English.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, phonePage, shot, toLobby, textOf } from './site.js';

const run = servedSiteAndBrowser();
const kHan = /[\u4e00-\u9fff]/;

for (const { locale, chinese } of [{ locale: 'zh-TW', chinese: true }, { locale: 'en-US', chinese: false }]) {
  test(`a browser in ${locale} shows the lobby in ${chinese ? 'Chinese' : 'English'}`,
       { timeout: 120000 }, async () => {
    const { context, page, problems, lines } = await phonePage(run.browser, { locale });
    await toLobby(page, run.site.url + '?seed=3&ads=on');
    assert.deepEqual(await page.evaluate(() => navigator.languages[0]), locale);
    await page.waitForTimeout(500);
    await shot(page, `lobby-${locale}.png`);
    for (const name of ['Txt_Play16', 'Txt_Play15', 'Txt_FreeCoins', 'Txt_Quit']) {
      const text = await textOf(page, name);
      assert.equal(kHan.test(text), chinese, `${name}: "${text}"`);
    }
    assert.deepEqual(problems, [], lines.join('\n'));
    await context.close();
  });
}
