// The stored balance in the browser's own storage: written at each save, read back by the next
// visit; and a browser that keeps nothing (a private window) or does not answer still plays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  servedSiteAndBrowser, phonePage, recordedPage, toLobby, textOf, tapObject, waitForLine, betOnce, notices,
  shot, leaveMachine, engine, launchBrowser,
} from './site.js';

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

// A page's storage broken from inside, by a script in the page before the page's own; where a
// driver can put none there (WebKitWebDriver), the browser is started without IndexedDB (a
// setting of WebKit's), and the other two cases are the driver's limit.
test('without storage the game starts from the first-start balance, with one warning',
     { timeout: 180000 }, async (t) => {
  const inPage = engine !== 'webkit';
  for (const broken of ['open throws', 'open fails', 'no IndexedDB']) {
    const skip = inPage || broken === 'no IndexedDB' ? {}
      : { skip: `${engine}: no script runs in a page before the page's own` };
    await t.test(broken, skip, async () => {
      const browser = inPage ? run.browser : await launchBrowser({ indexedDB: false });
      try {
        const { context, page, problems, lines } = await phonePage(browser);
        const warnings = [];
        page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
        if (inPage) {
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
        }
        await toLobby(page, run.site.url + '?seed=3&ads=on');
        assert.equal(await textOf(page, 'Txt_MyCoins'), kFirstStart);
        assert.notEqual(await page.evaluate(() => window.Module.pachinkoStore.problem), '',
                        'the storage was not broken');
        assert.match((await notices(page)).line, /will not be kept/);
        // WebKitWebDriver hears a page's console only once its recorder is in the parsed page,
        // which a start without storage may have warned before.
        if (engine !== 'webkit') {
          const prefs = warnings.filter((w) => w.includes('PREFS'));
          assert.equal(prefs.length, 1, warnings.join('\n'));
          assert.match(prefs[0], /first-start balance/);
        }
        assert.deepEqual(problems, [], lines.join('\n'));
        await context.close();
      } finally {
        if (!inPage) await browser.close();
      }
    });
  }
});

// Storage that does not answer, as a real browser's does: another tab of the site upgrades the
// game's database and keeps its upgrade going, so the game's own request to open it waits in
// the database's queue, with no script of the test in the game's page (every engine's driver
// can do this; not every one can put a script in a page before the page's own). `answer()`
// drops the upgrade, the database is as it was, and the game's request goes through.
async function holdStorage(context, url) {
  const page = await context.newPage();
  await page.goto(url + 'credits.html');
  await page.evaluate(() => new Promise((ok, fail) => {
    const name = '/store';  // the game's stored folder, named after it
    const look = indexedDB.open(name);
    look.onerror = () => fail(look.error);
    look.onsuccess = () => {
      const version = look.result.version;
      look.result.close();
      const upgrade = indexedDB.open(name, version + 1);
      let held = true;
      window.answerStorage = () => { held = false; };
      upgrade.onupgradeneeded = () => {
        // A transaction stays open while it has a request pending: one after another, until
        // the test answers, and then the whole upgrade undone.
        const tx = upgrade.transaction;
        const stores = tx.objectStoreNames;
        const table = stores.length ? tx.objectStore(stores[0]) : upgrade.result.createObjectStore('held');
        const spin = () => {
          if (!held) return tx.abort();
          table.count().onsuccess = spin;
        };
        spin();
        ok();
      };
      upgrade.onsuccess = () => fail(new Error('the upgrade was not held'));
      upgrade.onerror = (e) => e.preventDefault();  // the abort: as the test meant
    };
  }));
  return { answer: () => page.evaluate(() => window.answerStorage()), close: () => page.close() };
}

test('storage that does not answer: the game plays from memory, says so, and a late answer ' +
     'changes neither the game nor what was stored', { timeout: 180000 }, async () => {
  const { context, page, problems, lines } = await phonePage(run.browser);
  await toLobby(page, run.site.url + '?seed=3&ads=on');
  const stored = await betOnce(page);
  assert.notEqual(stored, kFirstStart);
  await page.close();  // the tab that plays: the next one would wait for it

  const storage = await holdStorage(context, run.site.url);
  const held = await recordedPage(context);
  const started = Date.now();
  await toLobby(held.page, run.site.url + '?seed=3&ads=on');
  const waited = Date.now() - started;
  await shot(held.page, 'storage-unanswered.png');
  assert.equal(await textOf(held.page, 'Txt_MyCoins'), kFirstStart);
  const prefs = held.lines.filter((l) => /^\[WARN\] PREFS/.test(l));
  assert.equal(prefs.length, 1, held.lines.join('\n'));
  assert.match(prefs[0], /did not answer.*first-start balance/);
  assert.match((await notices(held.page)).line, /will not be kept/);
  const played = await betOnce(held.page);

  // The answer comes: the game goes on with its own balance, and its next save stores nothing.
  const from = held.lines.length;
  await storage.answer();
  await waitForLine(held.lines, /storage answered late \(ok\)/, { from });
  assert.equal(await textOf(held.page, 'Txt_MyCoins'), played);
  await leaveMachine(held.page);
  const second = await betOnce(held.page);
  assert.notEqual(second, played);
  await held.page.close();
  await storage.close();

  // The next visit that storage answers finds the balance of the last one it kept.
  const next = await recordedPage(context);
  await toLobby(next.page, run.site.url + '?seed=4&ads=on');
  assert.equal(await textOf(next.page, 'Txt_MyCoins'), stored);
  assert.deepEqual([...problems, ...held.problems, ...next.problems], [], lines.join('\n'));
  console.log(`# storage unanswered: the lobby ${waited} ms after the page opened`);
  await context.close();
});
