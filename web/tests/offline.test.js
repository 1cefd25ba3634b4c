// The game a phone keeps: Chromium finds the page installable, a second visit plays with the
// server gone and keeps its balance, and a new build at the same address runs from the start
// after it, never under a game in progress.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, copyFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  siteDir, serveSite, launchBrowser, installability, phonePage, recordedPage, toLobby, tapObject,
  textOf, playOnce, someFrames, shot, onlyOn,
} from './site.js';

const here = dirname(fileURLToPath(import.meta.url));
const kStored = 4321;

/** The build the page runs, as its page names it. */
const buildOf = (page) => page.evaluate(
  () => document.querySelector('meta[name="pachinko-build"]').content);

/** Waits until the page's worker is active and so holds the whole build. */
const kept = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  return registration.active.state;
});

test('Chromium finds the page installable, with a maskable icon',
     { timeout: 120000, ...onlyOn(['chromium'], 'installability is asked through Chromium\'s own protocol; ' +
                                                 'no driver of this engine can ask it') },
     async () => {
  const profile = mkdtempSync(join(tmpdir(), 'pachinko-profile-'));
  const site = await serveSite();
  try {
    const { errors, manifest, problems, lines } = await installability(site.url + '?seed=3&ads=on',
                                                                       profile);
    assert.deepEqual(errors, []);
    assert.ok(manifest.icons.some((i) => i.purpose.split(' ').includes('maskable')),
              JSON.stringify(manifest.icons));
    assert.equal(manifest.display, 'fullscreen');
    assert.deepEqual(problems, [], lines.join('\n'));
  } finally {
    await site.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('a second visit with the server stopped plays a whole play and keeps its balance',
     { timeout: 400000 }, async () => {
  let site = await serveSite();
  const browser = await launchBrowser();
  try {
    // A balance of its own, stored as the game stores one, for the visit with no server to find.
    const { context, page: first } = await phonePage(browser);
    await toLobby(first, site.url + '?seed=5&ads=on');
    await first.evaluate(async (coins) => {
      const doc = JSON.parse(window.FS.readFile('/store/prefs.json', { encoding: 'utf8' }));
      doc[Object.keys(doc).find((k) => k.endsWith('_Credit'))] = coins;
      window.FS.writeFile('/store/prefs.json', JSON.stringify(doc));
      window.Module.pachinkoStore.flush();
      await new Promise((ok) => window.Module.pachinkoStore.whenStored(ok));
    }, kStored);
    await kept(first);
    const url = site.url;
    await site.close();
    site = null;
    await first.close();

    const { page, problems, lines } = await recordedPage(context);
    await toLobby(page, url + '?seed=6&ads=on');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    await tapObject(page, 'BTN_PlayPinBall_01');
    await page.waitForFunction(() => window.pachinko.shows('PinBallGame_16'), null, { timeout: 10000 });
    assert.equal(Number(await textOf(page, 'Txt_MyCoins')), kStored);
    // The coins of each state of the play: a play moves them (the bet at the least).
    const seen = new Set();
    const states = [];
    await playOnce(page, lines, { onState: async (s) => {
      states.push(s);
      seen.add(Number(await textOf(page, 'Txt_MyCoins')));
    } });
    assert.ok(states.includes('PA_Play') && states.at(-1) === 'PA_Init', states.join(' '));
    assert.ok([...seen].some((c) => c !== kStored), `the play moved no coins: ${[...seen]}`);
    const after = Number(await textOf(page, 'Txt_MyCoins'));
    await page.evaluate(() => new Promise((ok) => window.Module.pachinkoStore.whenStored(ok)));

    await toLobby(page);  // a reload, still with no server
    assert.equal(Number(await textOf(page, 'Txt_MyCoins')), after, 'the balance was not kept');
    await shot(page, 'offline-lobby.png');
    assert.deepEqual(problems, [], lines.join('\n'));
    await context.close();
  } finally {
    await browser.close();
    await site?.close();
  }
});

test('a new build at the same address runs from the next start, not in the running one',
     { timeout: 300000 }, async () => {
  // The same site with one file changed, finished as the build finishes it: a new version.
  const next = mkdtempSync(join(tmpdir(), 'pachinko-site-'));
  cpSync(siteDir, next, { recursive: true });
  appendFileSync(join(next, 'page.js'), '\n// the next build\n');
  execFileSync(process.execPath, [join(here, '../finish-site.mjs'), next], { stdio: 'pipe' });
  const mixed = mkdtempSync(join(tmpdir(), 'pachinko-site-'));
  cpSync(next, mixed, { recursive: true });
  copyFileSync(join(siteDir, 'index.html'), join(mixed, 'index.html'));
  for (const suffix of ['.br', '.gz']) rmSync(join(mixed, 'index.html' + suffix), { force: true });
  let site = await serveSite();
  const port = site.port;
  const browser = await launchBrowser();
  try {
    const { context, page: first } = await phonePage(browser);
    await toLobby(first, site.url + '?seed=3&ads=on');
    const old = await buildOf(first);
    await kept(first);
    await first.close();
    await site.close();

    // A server caught between two builds (the new worker, the old page): the new worker keeps
    // nothing, the old build goes on.
    site = await serveSite({ dir: mixed, port });
    const between = await recordedPage(context);
    await toLobby(between.page, site.url + '?seed=3&ads=on');
    assert.equal(await buildOf(between.page), old);
    const after = await between.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      // How the new worker's install ends: thrown out, or installed and waiting.
      const ended = await new Promise((ok) => {
        const watch = (w) => {
          const done = () => ['redundant', 'installed'].includes(w.state) && ok(w.state);
          done();
          w.addEventListener('statechange', done);
        };
        if (registration.waiting) ok('installed');
        if (registration.installing) watch(registration.installing);
        registration.addEventListener('updatefound', () => watch(registration.installing));
        registration.update().catch(() => {});
      });
      return { ended, caches: await caches.keys() };
    });
    assert.deepEqual(after, { ended: 'redundant', caches: ['pachinko-' + old] });
    assert.deepEqual(between.problems, [], between.lines.join('\n'));
    await between.page.close();
    await site.close();
    site = await serveSite({ dir: next, port });

    // The kept build starts; the new one arrives beside it and waits.
    const second = await recordedPage(context);
    await toLobby(second.page, site.url + '?seed=3&ads=on');
    assert.equal(await buildOf(second.page), old);
    await second.page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.waiting !== null;
    }, null, { timeout: 60000, polling: 200 });
    await someFrames(second.page);
    assert.equal(await buildOf(second.page), old, 'the new build replaced the running one');
    assert.deepEqual(second.problems, [], second.lines.join('\n'));
    await second.page.close();

    // The next start: the new build, and only its files kept.
    const third = await recordedPage(context);
    await toLobby(third.page, site.url + '?seed=3&ads=on');
    const fresh = await buildOf(third.page);
    assert.notEqual(fresh, old);
    assert.match(await third.page.evaluate(() => document.querySelector('script[src*="page.js"]').src),
                 new RegExp(`/v/${fresh}/page\\.js$`));
    await third.page.waitForFunction(async (v) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'pachinko-' + v;
    }, fresh, { timeout: 10000, polling: 200 });
    assert.deepEqual(third.problems, [], third.lines.join('\n'));
    await context.close();
  } finally {
    await browser.close();
    await site.close();
    for (const dir of [next, mixed]) rmSync(dir, { recursive: true, force: true });
  }
});
