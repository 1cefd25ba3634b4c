// The browser's languages choose the game's: a phone set to Traditional Chinese gets its lobby
// in Chinese, one set to English in English.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, phonePage, shot, tapObject, toLobby, textOf } from './site.js';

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

// One language decision for the game and its page: the page's Quit question is the game's
// words in the game's language, also where the address asks for a language the game does not
// have (Simplified Chinese gets the English texts, and the English question).
for (const { locale, address, chinese } of [
  { locale: 'zh-TW', address: '', chinese: true },
  { locale: 'en-US', address: '&lang=zh-CN', chinese: false },
]) {
  test(`Quit asks in the game's language (${locale}${address})`, { timeout: 120000 }, async () => {
    const { context, page, problems, lines } = await phonePage(run.browser, { locale });
    await toLobby(page, run.site.url + '?seed=3&ads=on' + address);
    assert.equal(kHan.test(await textOf(page, 'Txt_Quit')), chinese);
    const asked = new Promise((resolve) => page.once('dialog', (d) => {
      resolve(d.message());
      d.dismiss();
    }));
    await tapObject(page, 'BTN_QUIT');
    const question = await asked;
    assert.equal(kHan.test(question), chinese, question);
    assert.deepEqual(problems, [], lines.join('\n'));
    await context.close();
  });
}
