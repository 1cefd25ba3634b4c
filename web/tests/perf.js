// Figures of the web build in headless chromium at a phone's viewport, beside the native
// build's, in one run:
//   node perf.js [--native BUILD_DIR]      (after scripts/web --no-serve and the native build)
// The web: bytes on the wire up to the playable lobby (the site served gzip-compressed, as a
// web server would), navigation to the first drawn frame, the main-loop callback's time in the
// middle of a play of machine 16 (median and 99th percentile), and the wasm memory. The native
// build: the same machine's frame in the middle of a play (the benchmark: rules and physics,
// nothing drawn), start to the first frame headless, and the resident memory of a headless
// play. Each figure is printed with what it measures.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync, spawnSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import { extname, join, normalize, resolve } from 'node:path';
import {
  siteDir, launchBrowser, phonePage, closeAdToLobby, tapObject, holdObject, machineState,
} from './site.js';

const nativeDir = resolve(process.argv.includes('--native')
  ? process.argv[process.argv.indexOf('--native') + 1] : join(siteDir, '../../build'));
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// The site with gzip where the browser takes it, compressed once per file.
async function serveCompressed() {
  const cache = new Map();
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(siteDir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(siteDir)) return res.writeHead(403).end();
    try {
      if (!cache.has(file)) cache.set(file, gzipSync(await readFile(file), { level: 9 }));
      const gz = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
      const body = gz ? cache.get(file) : await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                           ...(gz ? { 'Content-Encoding': 'gzip' } : {}) });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  // Compressed before the measured visit: the figures are the page's, not the compressor's.
  for (const f of ['index.html', 'page.js', 'page.css', 'game.js', 'game.wasm', 'game.data'])
    cache.set(join(siteDir, f), gzipSync(await readFile(join(siteDir, f)), { level: 9 }));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Before the page's own scripts: the first WebGL draw, and each animation-frame callback's
// time (the main loop is the page's only one).
function instrument() {
  window.__perf = { firstDraw: null, frames: [], recording: false };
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
  window.requestAnimationFrame = (cb) => raf((t) => {
    const t0 = performance.now();
    cb(t);
    if (window.__perf.recording) window.__perf.frames.push(performance.now() - t0);
  });
}

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';

async function web() {
  const site = await serveCompressed();
  const browser = await launchBrowser();
  const { context, page, lines } = await phonePage(browser);
  await page.addInitScript(instrument);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const wire = new Map();
  cdp.on('Network.responseReceived', (e) => wire.set(e.requestId, { url: e.response.url, bytes: 0 }));
  cdp.on('Network.loadingFinished', (e) => {
    if (wire.has(e.requestId)) wire.get(e.requestId).bytes = e.encodedDataLength;
  });

  await page.goto(site.url + '?seed=3&ads=on', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.__perf.firstDraw !== null, null, { timeout: 60000 });
  const firstDraw = await page.evaluate(() => window.__perf.firstDraw);
  await closeAdToLobby(page);
  const bytes = [...wire.values()];
  const lobbyMemory = await page.evaluate(() => window.HEAPU8.length);

  await tapObject(page, 'BTN_PlayPinBall_01');
  await page.waitForFunction(() => window.pachinko.shows('PinBallGame_16'), null, { timeout: 10000 });
  await tapObject(page, 'MyBTN_Start');
  for (let i = 0; i < 100 && machineState(lines) !== 'PA_Play'; ++i) await page.waitForTimeout(100);
  // The middle of a play: balls launched one after the other, frames timed over ten seconds.
  await page.evaluate(() => { window.__perf.recording = true; });
  const end = Date.now() + 10000;
  while (Date.now() < end) {
    if (machineState(lines) === 'PA_Play') await holdObject(page, 'BTN_Fire', 800);
    else await page.waitForTimeout(100);
  }
  const frames = await page.evaluate(() => {
    window.__perf.recording = false;
    return window.__perf.frames;
  });
  const playMemory = await page.evaluate(() => window.HEAPU8.length);
  await browser.close();
  site.close();
  return { firstDraw, bytes, frames, lobbyMemory, playMemory };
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

const w = await web();
const n = native();
const total = w.bytes.reduce((s, b) => s + b.bytes, 0);
console.log('web (headless chromium, 412 x 915 at 2.625, swiftshader WebGL, local server)');
for (const b of w.bytes.sort((a, c) => c.bytes - a.bytes))
  console.log(`  on the wire  ${String(b.bytes).padStart(10)}  ${b.url}`);
console.log(`  bytes to the playable lobby (gzip -9): ${total} (${mb(total)})`);
console.log(`  navigation to the first drawn frame: ${w.firstDraw.toFixed(0)} ms`);
console.log(`  main-loop callback mid-play: median ${quantile(w.frames, 0.5).toFixed(2)} ms, ` +
            `p99 ${quantile(w.frames, 0.99).toFixed(2)} ms over ${w.frames.length} frames`);
console.log(`  wasm memory: ${mb(w.lobbyMemory)} in the lobby, ${mb(w.playMemory)} after the play`);
console.log('native (this machine, same run)');
console.log(`  frame mid-play of machine 16, rules and physics (benchmark median): ${n.frameUs.toFixed(1)} us`);
console.log(`  headless start to the first frame written: ${n.firstFrameMs.toFixed(0)} ms`);
console.log(`  resident memory at most, headless autoplay of 2 plays: ${mb(n.maxRssKb * 1024)}`);
