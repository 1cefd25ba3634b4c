// A stored file the game cannot use, found in the browser's storage: the game starts from the
// first-start balance with one warning, the file is kept aside as it was, and saving works
// again: the next visit shows the balance this one left.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, phonePage, toLobby, textOf, betOnce } from './site.js';

const run = servedSiteAndBrowser();
const kFirstStart = '1000';

const credit = (value) => `{"Ads_cnt": 0, "ZorUzed02_Credit": ${value}}`;

// Each file is head + open x count + close x count + tail, made in the page (50 MB need not
// cross the wire).
const kBadFiles = [
  { name: 'empty', head: '' },
  { name: 'truncated', head: '{"ZorUzed02_Credit": 43' },
  { name: 'a number too large', head: '1e999' },
  { name: 'a string', head: '"4321"' },
  { name: 'the balance as a string', head: credit('"4321"') },
  { name: 'over 1 MiB', head: '{"ZorUzed02_Credit": 4321, "pad": "', open: 'x', count: 1 << 20,
    tail: '"}' },
  { name: '50 MB', head: '{"pad": "', open: 'x', count: 50000000, tail: '", "ZorUzed02_Credit": 4321}' },
  { name: 'nested 100,000 deep', open: '[', close: ']', count: 100000 },
  // A few thousand levels once overflowed the browser's stack, far smaller than a desktop's.
  { name: 'a value nested 5,000 deep', head: '{"ZorUzed02_Credit": 4321, "x": ', open: '[',
    close: ']', count: 5000, tail: '}' },
  { name: 'a value nested 100,000 deep', head: '{"ZorUzed02_Credit": 4321, "x": ', open: '[',
    close: ']', count: 100000, tail: '}' },
];

// 'plant': writes the file where the game keeps it and into the browser's storage, as a save
// would. 'kept': whether the stored folder holds the new file and a copy of that one, byte for
// byte.
function inStore(page, file, what) {
  return page.evaluate(async ({ file: { head = '', open = '', close = '', count = 0, tail = '' }, what }) => {
    const text = head + open.repeat(count) + close.repeat(count) + tail;
    const FS = window.FS;
    if (what === 'plant') {
      FS.writeFile('/store/prefs.json', text);
      window.Module.pachinkoStore.flush();
      await new Promise((ok) => window.Module.pachinkoStore.whenStored(ok));
      return null;
    }
    const names = FS.readdir('/store').filter((n) => n.startsWith('prefs.json')).sort();
    if (names.join() !== 'prefs.json,prefs.json.corrupt') return `the folder holds ${names}`;
    const want = new TextEncoder().encode(text);
    const copy = FS.readFile('/store/prefs.json.corrupt');
    if (copy.length !== want.length) return `the copy has ${copy.length} bytes, not ${want.length}`;
    const at = want.findIndex((b, i) => copy[i] !== b);
    return at < 0 ? 'kept' : `the copy differs at byte ${at}`;
  }, { file, what });
}

// What the game said about its stored file, from `from` on, beyond where it is.
const prefsLines = (lines, from) =>
  lines.slice(from).filter((l) => l.includes('PREFS') && !l.includes('PREFS: using'));

test('a stored file the game cannot use is kept aside, and the game starts and saves again',
     { timeout: 600000 }, async (t) => {
  for (const file of kBadFiles) await t.test(file.name, async () => {
    const { context, page, problems, lines } = await phonePage(run.browser);
    const url = run.site.url + '?seed=3&ads=on';
    await toLobby(page, url);
    await inStore(page, file, 'plant');

    let from = lines.length;
    await toLobby(page);
    assert.equal(await textOf(page, 'Txt_MyCoins'), kFirstStart);
    const said = prefsLines(lines, from);
    assert.equal(said.length, 1, said.join('\n'));
    assert.match(said[0], /^\[WARN\]/);
    assert.equal(await inStore(page, file, 'kept'), 'kept', said[0]);
    const bet = await betOnce(page);

    from = lines.length;
    await toLobby(page);
    assert.equal(await textOf(page, 'Txt_MyCoins'), bet, 'the balance after the bad file was not kept');
    assert.deepEqual(prefsLines(lines, from), []);
    assert.deepEqual(problems, [], lines.join('\n'));
    await context.close();
  });
});
