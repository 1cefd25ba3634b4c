// The stored balance in the browser's own storage: written at each save, read back by the next
// visit; and a browser that keeps nothing (a private window) still plays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSiteAndBrowser, phonePage, toLobby, textOf } from './site.js';

const run = servedSiteAndBrowser();
const kFirstStart = '1000';

// What the page has in the stored folder, as the game last saved it.
const storedFile = (page) => page.evaluate(() => {
  try {
    return JSON.parse(window.FS.readFile('/store/prefs.json', { encoding: 'utf8' }));
  } catch {
    return null;
  }
});

test('a balance stored in one visit is the balance of the next', { timeout: 180000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=3&ads=on');
  assert.equal(await textOf(page, 'Txt_MyCoins'), kFirstStart);
  const key = Object.keys(await storedFile(page)).find((k) => k.endsWith('_Credit'));
  assert.ok(key, JSON.stringify(await storedFile(page)));
  // Two more balances, saved one right after the other, each stored the way the page stores
  // every save (the second while the first is on its way); then a new visit, which must find
  // the later one.
  await page.evaluate(async (k) => {
    const FS = window.FS;
    const doc = JSON.parse(FS.readFile('/store/prefs.json', { encoding: 'utf8' }));
    for (const coins of [4321, 4322]) {
      doc[k] = coins;
      FS.writeFile('/store/prefs.json', JSON.stringify(doc));
      window.Module.pachinkoStore.flush();
    }
    await new Promise((ok) => window.Module.pachinkoStore.whenStored(ok));
  }, key);
  await toLobby(page, run.site.url + '?seed=4&ads=on');
  assert.equal(await textOf(page, 'Txt_MyCoins'), '4322');
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});

test('without storage the game starts from the first-start balance, with one warning',
     { timeout: 180000 }, async () => {
  for (const broken of ['open throws', 'open fails', 'no IndexedDB']) {
    const { context, page, problems, lines } = await phonePage(run.browser);
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    await page.addInitScript((how) => {
      if (how === 'no IndexedDB') {
        Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
      } else if (how === 'open throws') {
        IDBFactory.prototype.open = () => { throw new DOMException('storage is off', 'SecurityError'); };
      } else {
        // As a private window answers: a request whose error comes a moment later.
        IDBFactory.prototype.open = function () {
          const req = { error: new DOMException('storage is off', 'InvalidStateError') };
          setTimeout(() => req.onerror && req.onerror.call(req, { target: req, preventDefault() {} }), 10);
          return req;
        };
      }
    }, broken);
    await toLobby(page, run.site.url + '?seed=3&ads=on');
    assert.equal(await textOf(page, 'Txt_MyCoins'), kFirstStart, broken);
    const prefs = warnings.filter((w) => w.includes('PREFS'));
    assert.equal(prefs.length, 1, `${broken}:\n${warnings.join('\n')}`);
    assert.match(prefs[0], /first-start balance/);
    assert.deepEqual(problems, [], `${broken}:\n${lines.join('\n')}`);
    await context.close();
  }
});

// A stored file the game cannot use is kept aside and the first-start balance saved in its
// place, in the browser as on the desktop: its file system has no hard links, and its stack is
// far smaller than a desktop's (a value nested a few thousand levels deep once overflowed it).
test('a broken stored file is kept aside and the balance is saved again', { timeout: 240000 },
     async () => {
  const broken = {
    'empty': '',
    'truncated': '{"ZorUzed02_Credit": 43',
    'too large a number': '1e999',
    'a string': '"4321"',
    'nested 5000 deep': '{"ZorUzed02_Credit": 4321, "x": ' + '['.repeat(5000) + ']'.repeat(5000) + '}',
    'over 1 MiB': '{"ZorUzed02_Credit": 4321, "pad": "' + 'x'.repeat(1 << 20) + '"}',
  };
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=3&ads=on');
  for (const [what, bytes] of Object.entries(broken)) {
    // The bad file in storage, as a last visit (or anything else) left it.
    await page.evaluate(async (text) => {
      const FS = window.FS;
      for (const name of FS.readdir('/store'))
        if (name.startsWith('prefs.json.')) FS.unlink('/store/' + name);  // the last row's copy
      FS.writeFile('/store/prefs.json', text);
      window.Module.pachinkoStore.flush();
      await new Promise((ok) => window.Module.pachinkoStore.whenStored(ok));
    }, bytes);
    const from = lines.length;
    await toLobby(page);
    assert.equal(await textOf(page, 'Txt_MyCoins'), kFirstStart, what);
    const kept = await page.evaluate(() => {
      const FS = window.FS;
      const names = FS.readdir('/store').filter((n) => n.startsWith('prefs.json')).sort();
      const copy = names.includes('prefs.json.corrupt')
        ? FS.readFile('/store/prefs.json.corrupt', { encoding: 'utf8' }) : null;
      return { copy, names };
    });
    const said = lines.slice(from).filter((l) => l.includes('PREFS') && !l.includes('using'));
    assert.equal(kept.copy, bytes, `${what}: the copy kept differs\n${said.join('\n')}`);
    assert.deepEqual(kept.names, ['prefs.json', 'prefs.json.corrupt'], what);
    const stored = await storedFile(page);
    assert.equal(stored?.ZorUzed02_Credit, Number(kFirstStart), `${what}: ${JSON.stringify(stored)}`);
    assert.equal(said.length, 1, `${what}:\n${said.join('\n')}`);
  }
  assert.deepEqual(problems, [], lines.join('\n'));
  await context.close();
});
