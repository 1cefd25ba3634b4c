// The page measured as the field measures it: Lighthouse's mobile run (a mid-range phone on a
// slow 4G line, simulated) against the site served as scripts/web serves it, in Debian's
// chromium (CHROME_PATH), plus Chromium's own check that the site can be installed (Lighthouse
// 12 has no audit of its own for that):
//   node lighthouse.js [--runs N] [--json FILE] [--trace FILE]     (after scripts/web --no-serve)
// Prints each run's four scores and the median, then the five findings of the median run that
// cost the most points (the points each costs), the median run's long tasks as Lighthouse
// simulates them (at its fourfold CPU slowdown) with what the trace says each one held, then
// the installability check. --trace writes the median run's trace, for DevTools to open.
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
const traceOut = option('--trace', null);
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

// The main thread's tasks of the page's renderer, as the trace has them at full speed.
function pageTasks(trace) {
  const events = trace.traceEvents;
  const start = events.find((e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame);
  const main = events.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain' &&
                           e.pid === start.pid);
  const mine = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X')
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const tasks = [];
  for (const e of mine) {
    const top = tasks.at(-1);
    if (e.name === 'RunTask' && (!top || e.ts >= top.ts + top.dur)) tasks.push({ ...e, inside: [] });
    else if (top && e.ts < top.ts + top.dur && e.name !== 'RunTask') top.inside.push(e);
  }
  return { tasks, t0: start.ts };
}

// What Lighthouse counts against Total Blocking Time (its simulated long tasks), and the
// tasks of the trace that it made them of: every task that a fourfold slowdown (twofold for a
// task that laid out the page) would take past 50 ms, with the events that filled it.
function longTasks(lhr, trace) {
  const simulated = lhr.audits['long-tasks']?.details?.items ?? [];
  console.log(`long tasks as simulated (${simulated.length}): ` + simulated.map(
    (t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} ms`).join(', '));
  const { tasks, t0 } = pageTasks(trace);
  console.log('tasks of the trace over 50 ms once slowed (observed ms -> slowed ms, at):');
  for (const t of tasks) {
    const laidOut = t.inside.some((e) => e.name === 'Layout');
    const slowed = (t.dur / 1000) * (laidOut ? 2 : 4);
    if (slowed < 50) continue;
    const byName = new Map();
    for (const e of t.inside) byName.set(e.name, (byName.get(e.name) ?? 0) + e.dur / 1000);
    const held = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 6)
      .map(([name, ms]) => `${name} ${ms.toFixed(1)}`).join(', ');
    console.log(`  ${(t.dur / 1000).toFixed(1).padStart(6)} -> ${slowed.toFixed(0).padStart(4)} ` +
                `at ${((t.ts - t0) / 1000).toFixed(0).padStart(5)} ms: ${held}`);
  }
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
    return { lhr: result.lhr, trace: result.artifacts.Trace };
  } finally {
    await chrome.kill();
  }
}

const site = await serveSite();
try {
  const reports = [];
  const traces = new Map();
  for (let i = 0; i < runs; ++i) {
    const { lhr, trace } = await oneRun(site.url);
    reports.push(lhr);
    traces.set(lhr, trace);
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
  if (traceOut) writeFileSync(traceOut, JSON.stringify(traces.get(median)));
  longTasks(median, traces.get(median));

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
