// A stored file the game cannot use, found in the browser's storage: the game starts from the
// first-start balance with one warning, the file is kept aside as it was, and saving works
// again: the next visit shows the balance this one left.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, phonePage, toLobby, textOf, betOnce } from './site.js';

const run = servedSiteAndBrowser();
const kFirstStart = '1000';
const kStored = '/store/prefs.json';

const credit = (value) => `{"Ads_cnt": 0, "ZorUzed02_Credit": ${value}}`;

// Each file is head + open x count + close x count + tail, made in the page (50 MB need not
// cross the wire).
const kBadFiles = [
  { name: 'empty', head: '' },
  { name: 'truncated', head: '{"ZorUzed02_Credit": 43' },
  { name: 'a number too large', head: '1e999' },
  { name: 'the balance as a string', head: credit('"4321"') },
  { name: '50 MB', head: '{"pad": "', open: 'x', count: 50000000, tail: '", "ZorUzed02_Credit": 4321}' },
  { name: 'nested 100,000 deep', open: '[', close: ']', count: 100000 },
  { name: 'a value nested 100,000 deep', head: '{"ZorUzed02_Credit": 4321, "x": ', open: '[',
    close: ']', count: 100000, tail: '}' },
];

// Writes the file where the game keeps it and into the browser's storage, as a save would.
function plant(page, file) {
  return page.evaluate(async ({ head = '', open = '', close = '', count = 0, tail = '' }) => {
    const text = head + open.repeat(count) + close.repeat(count) + tail;
    window.FS.writeFile('/store/prefs.json', text);
    window.Module.pachinkoStore.flush();
    await new Promise((ok) => window.Module.pachinkoStore.whenStored(ok));
    return new TextEncoder().encode(text).length;
  }, file);
}

const sizeOf = (page, path) => page.evaluate((p) => {
  try {
    return window.FS.stat(p).size;
  } catch {
    return -1;
  }
}, path);

const prefsWarnings = (lines, from) => lines.slice(from).filter((l) => /^\[WARN\] PREFS/.test(l));

test('a stored file the game cannot use is kept aside, and the game starts and saves again',
     { timeout: 600000 }, async (t) => {
  for (const file of kBadFiles) await t.test(file.name, async () => {
    const { context, page, problems, lines } = await phonePage(run.browser);
    const url = run.site.url + '?seed=3&ads=on';
    await toLobby(page, url);
    const bytes = await plant(page, file);

    let from = lines.length;
    await toLobby(page);
    assert.equal(await textOf(page, 'Txt_MyCoins'), kFirstStart);
    const bet = await betOnce(page);
    const warned = prefsWarnings(lines, from);
    assert.equal(warned.length, 1, lines.slice(from).join('\n'));
    assert.equal(await sizeOf(page, kStored + '.corrupt'), bytes, warned[0]);

    from = lines.length;
    await toLobby(page);
    assert.equal(await textOf(page, 'Txt_MyCoins'), bet, 'the balance after the bad file was not kept');
    assert.deepEqual(prefsWarnings(lines, from), []);
    assert.deepEqual(problems, [], lines.join('\n'));
    await context.close();
  });
});
