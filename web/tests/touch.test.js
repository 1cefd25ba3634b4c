// Targets a thumb can hit, at the smallest phone viewport we play on (360 x 640 CSS px): every
// button on every screen is measured through the game's own hit test, and the pay table's Close
// stands in one place on both machines. The sound settings come back after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  servedSiteAndBrowser, recordedPage, toLobby, tapObject, shot, shotsDir, someFrames,
  waitForLine, closeAd,
} from './site.js';

const run = servedSiteAndBrowser();
const kSmallPhone = {
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
};
const kMinTouch = 44;  // CSS px, each way

async function smallPhonePage(browser) {
  const context = await browser.newContext(kSmallPhone);
  return { context, ...(await recordedPage(context)) };
}

// Each button on screen, measured as the game hears a press: from its centre, how far left,
// right, down and up a press still reaches it, in CSS px. A button whose centre reaches
// another one is covered (by an open panel, say) and has no area of its own there.
const measureButtons = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const b = c.getBoundingClientRect();
  const [, , w] = window.pachinko.view();
  const cssPerUnit = (w * (b.width / c.width)) / 480;
  const step = 0.25 / cssPerUnit;  // a quarter of a CSS px, in design units
  const hit = (x, y) => window.pachinko.hit(x, y);
  const names = window.pachinko.buttons();
  return names.map((name) => {
    const [x, y] = window.pachinko.where(name).split(' ').map(Number);
    if (hit(x, y) !== name) return { name, covered: true };
    const reach = (dx, dy) => {
      let d = 0;
      while (d < 480 && hit(x + dx * (d + step), y + dy * (d + step)) === name) d += step;
      return d;
    };
    const width = (reach(-1, 0) + reach(1, 0)) * cssPerUnit;
    const height = (reach(0, -1) + reach(0, 1)) * cssPerUnit;
    return { name, covered: false, x, y, width: Math.round(width * 10) / 10,
             height: Math.round(height * 10) / 10 };
  });
});

function checkScreen(screen, buttons, rows) {
  const open = buttons.filter((m) => !m.covered);
  assert.ok(open.length > 0, `${screen}: no button to press`);
  for (const m of open) {
    rows.push(`| ${screen} | ${m.name} | ${m.width} x ${m.height} |`);
    assert.ok(m.width >= kMinTouch && m.height >= kMinTouch,
              `${screen}: ${m.name} reaches only ${m.width} x ${m.height} CSS px`);
  }
}

const shows = (page, name) => page.evaluate((n) => window.pachinko.shows(n), name);

test('every button is at least 44 x 44 CSS px of touch at 360 x 640, Close in one place',
     { timeout: 240000 }, async () => {
  const rows = ['| screen | button | touch area, CSS px |', '|---|---|---|'];
  for (const lang of ['en', 'zh-TW']) {
    const { context, page, problems, lines } = await smallPhonePage(run.browser);
    await toLobby(page, `${run.site.url}?seed=3&ads=on&lang=${lang}`);
    await shot(page, `touch-lobby-${lang}.png`);
    if (lang === 'en') checkScreen('lobby', await measureButtons(page), rows);
    const closes = {};
    for (const [card, machine] of [['BTN_PlayPinBall_01', '16'], ['BTN_PlayPinBall_02', '15']]) {
      await tapObject(page, card);
      await page.waitForFunction((m) => window.pachinko.shows(`PinBallGame_${m}`) &&
                                        window.pachinko.shows('BTN_Fire'), machine, { timeout: 20000 });
      await someFrames(page);
      await shot(page, `touch-machine${machine}-${lang}.png`);
      if (lang === 'en') checkScreen(`machine ${machine}`, await measureButtons(page), rows);
      await tapObject(page, 'MyBTN_PayTable');
      await someFrames(page);
      await shot(page, `touch-paytable${machine}-${lang}.png`);
      const panel = await measureButtons(page);
      if (lang === 'en') checkScreen(`machine ${machine} pay table`, panel, rows);
      const close = panel.filter((m) => !m.covered);
      assert.deepEqual(close.map((m) => m.name), [lang === 'en' ? 'BTN_Close_En' : 'BTN_Close']);
      closes[machine] = [close[0].x, close[0].y];
      await tapObject(page, close[0].name);
      await someFrames(page);
      assert.ok(!(await shows(page, lang === 'en' ? 'PayTableUI_En' : 'PayTableUI')));
      if (machine === '16' && lang === 'en') {
        // The message dialog, as a reward brings it.
        await tapObject(page, 'MyBTN_FreeCoins');
        await closeAd(page);
        await page.waitForFunction(() => window.pachinko.shows('Btn_OK'), null, { timeout: 10000 });
        checkScreen('message dialog', await measureButtons(page), rows);
        await tapObject(page, 'Btn_OK');
        await someFrames(page);
      }
      await tapObject(page, 'MyBTN_Exit');
      await page.waitForFunction(() => window.pachinko.shows('GameMenu'), null, { timeout: 10000 });
    }
    assert.deepEqual(closes['16'], closes['15'], 'Close stands in another place on each machine');
    assert.deepEqual(problems, [], lines.join('\n'));
    await context.close();
  }
  await writeFile(join(shotsDir, 'touch-areas.md'), rows.join('\n') + '\n');
});

test('the sound settings come back after a reload', { timeout: 180000 }, async () => {
  const { context, page, problems, lines } = await smallPhonePage(run.browser);
  await toLobby(page, `${run.site.url}?seed=3&ads=on`);
  assert.ok(await shows(page, 'Txt_MusicOn'));
  await tapObject(page, 'BTN_Music');
  await someFrames(page);
  assert.ok(await shows(page, 'Txt_MusicOff'));
  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('MyBTN_Effects'), null, { timeout: 20000 });
  await someFrames(page);
  assert.ok(await shows(page, 'Txt_MusicOff'), 'the machine shows another music setting');
  await tapObject(page, 'MyBTN_Effects');
  await tapObject(page, 'MyBTN_SoundOff');
  await someFrames(page);
  await page.evaluate(() => new Promise((ok) => window.Module.pachinkoStore.whenStored(ok)));
  const from = lines.length;
  await toLobby(page);
  await waitForLine(lines, /SOUND: all off, music off, effects off/, { from, timeout: 5000 });
  assert.ok(await shows(page, 'Txt_MusicOff'));
  assert.ok(await shows(page, 'Txt_EffectsOff'));
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});
