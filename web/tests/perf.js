// Figures of the web build in headless chromium at a phone's viewport, at phone-class CPU
// speeds, beside the native build's, in one run:
//   node perf.js [--native BUILD_DIR] [--rates 1,4,6,10] [--plays 5]
// (after scripts/web --no-serve and the native build). A benchmark: it reports, it asserts
// nothing. Each run of the web is one visit with Chrome's CPU slowed by a rate (DevTools'
// Emulation.setCPUThrottlingRate: 1 this machine, 4 a mid-range phone, 6 a low-end one, 10
// below that): bytes on the wire up to the playable lobby (the site served gzip-compressed, as
// a web server would, counted as received), navigation to the first drawn frame, every
// main-loop callback of a whole play of machine 16 (percentiles, how many took longer than a
// 60 Hz frame, the longest), and the wasm memory in the lobby, after that play and after the
// last one (the memory's size, which never shrinks, with how far the allocator reached in it
// and what it holds). The native build: the same machine's frame in the middle of a play (the benchmark:
// rules and physics, nothing drawn), start to the first frame headless, and the resident
// memory of a headless play.
//   --profile N: the timed play also runs the DevTools sampling profiler, and each rate adds
//   what its N longest sampled callbacks spent their time in (the four innermost frames of each
//   sample's stack: wasm function names only in a build linked with --profiling-funcs). The
//   profiler slows every callback: a run's figures with it are not the run's figures.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync, spawnSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  siteDir, launchBrowser, phonePage, closeAdToLobby, tapObject, playOnce, someFrames,
} from './site.js';

const here = dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) =>
  process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : fallback;
const nativeDir = resolve(option('--native', join(here, '../../build')));
const rates = option('--rates', '1,4,6,10').split(',').map(Number);
const plays = Number(option('--plays', '5'));
const profiled = Number(option('--profile', '0'));
const kFrameMs = 1000 / 60;
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// The site with gzip where the browser takes it, each file compressed once, before the first
// visit: the figures are the page's, not the compressor's.
async function serveCompressed() {
  const cache = new Map();
  const compressed = async (file) => {
    if (!cache.has(file)) cache.set(file, gzipSync(await readFile(file), { level: 9 }));
    return cache.get(file);
  };
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(siteDir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(siteDir)) return res.writeHead(403).end();
    try {
      const gz = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
      const body = gz ? await compressed(file) : await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                           ...(gz ? { 'Content-Encoding': 'gzip' } : {}) });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  for (const f of ['index.html', 'page.js', 'page.css', 'game.js', 'game.wasm', 'game.data'])
    await compressed(join(siteDir, f)).catch(() => {});
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Before the page's own scripts: the first WebGL draw, and each animation-frame callback's
// time (the main loop is the page's only one).
function instrument() {
  window.__perf = { firstDraw: null, frames: [], starts: [], recording: false };
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const real = proto[name];
      proto[name] = function (...args) {
        if (window.__perf.firstDraw === null) window.__perf.firstDraw = performance.now();
        return real.apply(this, args);
      };
    }
  }
  const raf = window.requestAnimationFrame.bind(window);
  // Named: the profile tells a main-loop callback's samples by it.
  window.requestAnimationFrame = (cb) => raf(function mainLoopCallback(t) {
    const t0 = performance.now();
    cb(t);
    if (!window.__perf.recording) return;
    window.__perf.frames.push(performance.now() - t0);
    window.__perf.starts.push(t0);
  });
}

// The sampled callbacks of a CPU profile, longest first: each a run of samples inside
// mainLoopCallback, with the time its samples spent under each stack's four innermost frames.
function sampledCallbacks(profile) {
  const node = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  const stacks = new Map();
  const stackOf = (id) => {
    if (!stacks.has(id)) {
      const names = [];
      for (let i = id; i !== undefined; i = parent.get(i))
        names.push(node.get(i).callFrame.functionName || '(anonymous)');
      const inside = names.indexOf('mainLoopCallback');
      stacks.set(id, inside < 0 ? null : names.slice(0, Math.min(inside, 4)).join(' < '));
    }
    return stacks.get(id);
  };
  const runs = [];
  let run = null;
  let t = profile.startTime;
  profile.samples.forEach((id, i) => {
    t += profile.timeDeltas[i];
    const stack = stackOf(id);
    if (stack === null) {
      run = null;
      return;
    }
    if (!run) runs.push(run = { t0: t, t1: t, spent: new Map() });
    run.t1 = t;
    const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    run.spent.set(stack, (run.spent.get(stack) ?? 0) + ms);
  });
  return runs.map((r) => ({ ms: (r.t1 - r.t0) / 1000, at: (r.t0 - profile.startTime) / 1e6,
                            spent: [...r.spent].sort((a, b) => b[1] - a[1]) }))
    .sort((a, b) => b.ms - a.ms);
}

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const mb = (n) => (n / 1048576).toFixed(1) + ' MB';

// One visit at `rate`: to the lobby, then `plays` whole plays of machine 16, the first timed.
async function web(browser, url, rate) {
  const { context, page, lines } = await phonePage(browser);
  await page.addInitScript(instrument);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const wire = new Map();
  cdp.on('Network.responseReceived', (e) => wire.set(e.requestId, { url: e.response.url, bytes: 0 }));
  cdp.on('Network.loadingFinished', (e) => {
    if (wire.has(e.requestId)) wire.get(e.requestId).bytes = e.encodedDataLength;
  });
  // The wasm memory, which never shrinks, and inside it how far the allocator has ever reached
  // and what it holds now.
  const heap = async () => {
    const [top, used] = (await page.evaluate(
      () => window.pachinko.heap()).catch(() => ''))
      .split(' ').map(Number);  // NaN: a build without the question
    return { size: await page.evaluate(() => window.HEAPU8.length), top, used };
  };

  await page.goto(url + '?seed=3&ads=on', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.__perf.firstDraw !== null, null, { timeout: 120000 });
  const firstDraw = await page.evaluate(() => window.__perf.firstDraw);
  await closeAdToLobby(page);
  const bytes = [...wire.values()];
  const memory = { lobby: await heap() };

  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('PinBallGame_16'), null, { timeout: 30000 });
  await someFrames(page);  // the machine built and drawn: the play starts at its Start button
  if (profiled) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
  }
  await page.evaluate(() => { window.__perf.recording = true; });
  await playOnce(page, lines, { timeout: 600000 });
  const sampled = profiled ? sampledCallbacks((await cdp.send('Profiler.stop')).profile) : [];
  const { frames, starts } = await page.evaluate(() => {
    window.__perf.recording = false;
    return window.__perf;
  });
  memory.first = await heap();
  for (let i = 1; i < plays; ++i) await playOnce(page, lines, { timeout: 600000 });
  memory.last = await heap();
  await context.close();
  // The longest callbacks, and when in the play they came (seconds after Start).
  const longest = frames.map((ms, i) => ({ ms, at: (starts[i] - starts[0]) / 1000 }))
    .sort((a, b) => b.ms - a.ms).slice(0, 5);
  return { rate, firstDraw, bytes, frames, longest, memory, sampled: sampled.slice(0, profiled) };
}

function native() {
  const out = {};
  const bench = join(nativeDir, 'bench/game/game_bench');
  const json = execFileSync(bench, ['--benchmark_filter=BM_Machine16FrameMidPlay',
                                    '--benchmark_format=json', '--benchmark_repetitions=5',
                                    '--benchmark_report_aggregates_only=true'],
                            { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const median = JSON.parse(json).benchmarks.find((b) => b.aggregate_name === 'median');
  out.frameUs = median.real_time;
  const bin = join(nativeDir, 'app/pachinko');
  const t0 = process.hrtime.bigint();
  spawnSync(bin, ['--headless', '--ads', 'off', '--prefs', '/tmp/perf-native-prefs.json', '--frames', '1',
                  '--screenshot', '/tmp/perf-native-first.png'], { stdio: 'ignore' });
  out.firstFrameMs = Number(process.hrtime.bigint() - t0) / 1e6;
  const timed = spawnSync('/usr/bin/time', ['-f', '%M', bin, '--headless', '--autoplay',
                                             '--plays', '2', '--seed', '3', '--ads', 'off'],
                          { encoding: 'utf8' });
  out.maxRssKb = Number(timed.stderr.trim().split('\n').at(-1));
  return out;
}

const site = await serveCompressed();
const browser = await launchBrowser();
const runs = [];
for (const rate of rates) runs.push(await web(browser, site.url, rate));
await browser.close();
site.close();

console.log('web (headless chromium, 412 x 915 at 2.625, swiftshader WebGL, local server, gzip -9)');
const first = runs[0];
for (const b of first.bytes.sort((a, c) => c.bytes - a.bytes))
  console.log(`  on the wire  ${String(b.bytes).padStart(10)}  ${b.url}`);
for (const r of runs) {
  const f = r.frames;
  const total = r.bytes.reduce((s, b) => s + b.bytes, 0);
  console.log(`CPU slowed ${r.rate}x`);
  console.log(`  bytes received to the playable lobby: ${total} (${mb(total)})`);
  console.log(`  navigation to the first drawn frame: ${r.firstDraw.toFixed(0)} ms`);
  console.log(`  main-loop callback over a whole play of machine 16 (${f.length} frames): ` +
              `p50 ${quantile(f, 0.5).toFixed(2)} ms, p95 ${quantile(f, 0.95).toFixed(2)} ms, ` +
              `p99 ${quantile(f, 0.99).toFixed(2)} ms, max ${Math.max(...f).toFixed(1)} ms, ` +
              `${f.filter((t) => t > kFrameMs).length} over ${kFrameMs.toFixed(1)} ms`);
  console.log('  longest callbacks: ' +
              r.longest.map((l) => `${l.ms.toFixed(1)} ms at ${l.at.toFixed(1)} s`).join(', '));
  const m = (h) => `${mb(h.size)} (reached ${mb(h.top)}, in use ${mb(h.used)})`;
  console.log(`  wasm memory in the lobby: ${m(r.memory.lobby)}`);
  console.log(`  wasm memory after one play: ${m(r.memory.first)}`);
  console.log(`  wasm memory after ${plays} plays: ${m(r.memory.last)}`);
  for (const s of r.sampled) {
    console.log(`  sampled callback of ${s.ms.toFixed(1)} ms at ${s.at.toFixed(1)} s of the profile:`);
    for (const [stack, ms] of s.spent.slice(0, 6)) console.log(`    ${ms.toFixed(1).padStart(6)} ms  ${stack}`);
  }
}
const n = native();
console.log('native (this machine, same run)');
console.log(`  frame mid-play of machine 16, rules and physics (benchmark median): ${n.frameUs.toFixed(1)} us`);
console.log(`  headless start to the first frame written: ${n.firstFrameMs.toFixed(0)} ms`);
console.log(`  resident memory at most, headless autoplay of 2 plays: ${mb(n.maxRssKb * 1024)}`);
