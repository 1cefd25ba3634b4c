// The page measured as the field measures it: Lighthouse's mobile run (a mid-range phone on a
// slow 4G line, simulated) against the site served as scripts/web serves it, in Debian's
// chromium (CHROME_PATH), plus Chromium's own check that the site can be installed (Lighthouse
// 12 has no audit of its own for that):
//   node lighthouse.js [--runs N] [--json FILE]     (after scripts/web --no-serve)
// Prints each run's four scores and the median, then the five findings of the median run that
// cost the most points (the points each costs), then the installability check.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import lighthouse from 'lighthouse';
import { launch } from 'chrome-launcher';
import { serveSite, browserOptions, installability } from './site.js';

const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', '1'));
const jsonOut = option('--json', null);
const kCategories = ['performance', 'accessibility', 'best-practices', 'seo'];

/** What each failing audit of a run costs, in points of its categories' scores (a category's
 *  score is its audits' weighted mean), largest first. */
function findings(lhr) {
  const cost = new Map();
  for (const id of kCategories) {
    const category = lhr.categories[id];
    const total = category.auditRefs.reduce((sum, ref) => sum + ref.weight, 0);
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight === 0 || audit.score === null || audit.score >= 1) continue;
      const points = (100 * ref.weight * (1 - audit.score)) / total;
      const had = cost.get(ref.id);
      cost.set(ref.id, { id: ref.id, category: id, points: points + (had?.points ?? 0), audit });
    }
  }
  return [...cost.values()].sort((a, b) => b.points - a.points);
}

async function oneRun(url) {
  const { args, executablePath } = browserOptions();
  const chrome = await launch({
    chromePath: process.env.CHROME_PATH ?? executablePath,
    chromeFlags: ['--headless=new', ...args],
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
                                           formFactor: 'mobile', onlyCategories: kCategories });
    return result.lhr;
  } finally {
    await chrome.kill();
  }
}

const site = await serveSite();
try {
  const reports = [];
  for (let i = 0; i < runs; ++i) {
    const lhr = await oneRun(site.url);
    reports.push(lhr);
    const scores = kCategories.map((id) => `${id} ${lhr.categories[id].score.toFixed(2)}`);
    console.log(`run ${i + 1}: ${scores.join(', ')}`);
  }
  const byPerformance = [...reports].sort(
    (a, b) => a.categories.performance.score - b.categories.performance.score);
  const median = byPerformance[Math.floor((byPerformance.length - 1) / 2)];
  console.log('median run: ' +
              kCategories.map((id) => `${id} ${median.categories[id].score.toFixed(2)}`).join(', '));
  const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                   'cumulative-layout-shift', 'speed-index'];
  console.log('  ' + metrics.map((id) => `${id} ${median.audits[id].displayValue}`).join(', '));
  console.log('biggest findings:');
  const top = findings(median).slice(0, 5);
  if (top.length === 0) console.log('  none: every weighted audit passes');
  for (const f of top) {
    const shown = f.audit.displayValue ? ` (${f.audit.displayValue})` : '';
    console.log(`  -${f.points.toFixed(1)} ${f.category}: ${f.audit.title}${shown}`);
  }
  if (jsonOut) writeFileSync(jsonOut, JSON.stringify(median, null, 1));

  const profile = mkdtempSync(join(tmpdir(), 'pachinko-profile-'));
  try {
    const { errors } = await installability(site.url, profile);
    console.log(`installability (Chromium's check): ${errors.length ? errors.join(', ') : 'passes'}`);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
} finally {
  await site.close();
}
