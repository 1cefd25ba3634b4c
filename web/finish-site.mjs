// The last step of the web build, over whatever files the build put in the site folder:
//   node web/finish-site.mjs SITE_DIR
// - the build's version: a hash of every file's content, the page's and the worker's;
// - the build's files (all but the page, the worker, the manifest and its icons) under
//   v/VERSION/, where a browser may keep them for good; the page is written from
//   web/index.html pointing there, with the page's policy of headers.json and the version;
// - sw.js, the worker of web/sw.js with the version and the list of files it keeps;
// - beside each file worth it, its .br and .gz, which web/serve.mjs (or any static host) sends
//   to browsers that take them.
import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import {
  readFileSync, writeFileSync, readdirSync, statSync, mkdirSync, rmSync, copyFileSync,
  renameSync, existsSync,
} from 'node:fs';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { kRules } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
// Where a phone looks for them, so they keep their addresses from build to build; the
// credits page, which the game opens by its name.
const kFixed = (path) => path === 'manifest.webmanifest' || path.startsWith('icons/') ||
  path === 'credits.html';
// Written here, from the sources beside this script.
const kMade = new Set(['index.html', 'sw.js']);

function fail(message) {
  console.error(`finish-site: ${message}`);
  process.exit(1);
}

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');

/** Every file under `dir`, as paths relative to it with '/'. */
function walk(dir, prefix = '') {
  const out = [];
  for (const entry of readdirSync(join(dir, prefix), { withFileTypes: true })) {
    const path = prefix + entry.name;
    if (entry.isDirectory()) out.push(...walk(dir, path + '/'));
    else if (entry.isFile()) out.push(path);
  }
  return out;
}

/** Writes `file` whole or not at all: a server may be sending the old one meanwhile. */
function writeWhole(file, text) {
  writeFileSync(file + '.part', text);
  renameSync(file + '.part', file);
}

function run(command, args, out) {
  const r = spawnSync(command, args, { stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 });
  if (r.error) fail(`${command}: ${r.error.message} (scripts/debian-packages-web.txt installs it)`);
  if (r.status !== 0) fail(`${command} ${args.join(' ')}: ${r.stderr.toString().trim()}`);
  if (out) writeFileSync(out, r.stdout);
}

if (process.argv.length !== 3) fail('usage: node finish-site.mjs SITE_DIR');
const site = process.argv[2];
if (!existsSync(join(site, 'index.html'))) fail(`${site} holds no built page (index.html)`);

const page = readFileSync(join(here, 'index.html'), 'utf8');
const worker = readFileSync(join(here, 'sw.js'), 'utf8');
const built = walk(site).filter((p) => !p.startsWith('v/') && !kMade.has(p) && !/\.(br|gz|part)$/.test(p));
const hashes = new Map(built.map((p) => [p, sha(readFileSync(join(site, p)))]));
const version = sha([page, worker, JSON.stringify(kRules.policy),
                     ...built.sort().map((p) => `${p} ${hashes.get(p)}`)].join('\n')).slice(0, 16);
const versioned = built.filter((p) => !kFixed(p));
const folder = `v/${version}/`;

// What the folders of earlier builds already compressed, by content: the same file again
// (game.data when only the code changed) is not compressed again.
const earlier = new Map();
for (const p of existsSync(join(site, 'v')) ? walk(site, 'v/') : []) {
  const m = /^v\/[^/]+\/(.+)$/.exec(p);
  if (!m || /\.(br|gz|part)$/.test(p) || !hashes.has(m[1])) continue;
  const h = sha(readFileSync(join(site, p)));
  if (h === hashes.get(m[1])) earlier.set(h, join(site, p));
}

// The new build's folder, whole, before the page points at it.
const fresh = join(site, `v/.${version}.part`);
rmSync(fresh, { recursive: true, force: true });
for (const p of versioned) {
  const to = join(fresh, p);
  mkdirSync(dirname(to), { recursive: true });
  // A copy, not a link: the build rewrites its own files in place, and this folder must not
  // change with them.
  copyFileSync(join(site, p), to);
  const before = earlier.get(hashes.get(p));
  for (const suffix of ['.br', '.gz']) {
    if (before && existsSync(before + suffix)) copyFileSync(before + suffix, to + suffix);
  }
}
rmSync(join(site, folder), { recursive: true, force: true });
renameSync(fresh, join(site, folder));

// The page: its policy (the servers send the same as headers), its version, and the build's
// files at their versioned addresses.
const policy = [
  `<meta http-equiv="Content-Security-Policy" content="${kRules.policy['Content-Security-Policy']}">`,
  `<meta name="referrer" content="${kRules.policy['Referrer-Policy']}">`,
  `<meta name="pachinko-build" content="${version}">`,
];
let html = page.replace(/<meta charset="utf-8">\n/, (m) => m + policy.join('\n') + '\n');
if (html === page) fail('web/index.html has no <meta charset="utf-8"> line to put the policy after');
html = html.replace(/\b(src|href)="([^"#?:]+)"/g,
                    (m, attr, path) => (versioned.includes(path) ? `${attr}="${folder}${path}"` : m));
writeWhole(join(site, 'index.html'), html);

const kept = ['index.html', ...built.filter(kFixed), ...versioned.map((p) => folder + p)];
const build = JSON.stringify({ version, files: kept });
if (!worker.includes("'__BUILD__'")) fail("web/sw.js has no '__BUILD__' to write the build into");
writeWhole(join(site, 'sw.js'), worker.replace("'__BUILD__'", build));

// Only the current build is served.
for (const entry of readdirSync(join(site, 'v'))) {
  if (entry !== version) rmSync(join(site, 'v', entry), { recursive: true, force: true });
}

// Brotli at its best (a phone's browsers all take it), gzip for the rest; a form that saves
// less than a twentieth is left out, and the server sends the file as it is.
const { minBytes, skip } = kRules.precompress;
let raw = 0;
let br = 0;
for (const p of [...kept, 'sw.js']) {
  const file = join(site, p);
  const size = statSync(file).size;
  raw += size;
  if (size < minBytes || skip.includes(extname(p))) {
    br += size;
    continue;
  }
  for (const [suffix, command, args] of [['.br', 'brotli', ['-q', '11', '-c']],
                                         ['.gz', 'gzip', ['-9', '-n', '-c']]]) {
    const out = file + suffix;
    if (!existsSync(out) || statSync(out).mtimeMs < statSync(file).mtimeMs) {
      run(command, [...args, file], out + '.part');
      renameSync(out + '.part', out);
    }
    if (statSync(out).size > 0.95 * size) rmSync(out);
  }
  br += existsSync(file + '.br') ? statSync(file + '.br').size : size;
}
console.log(`finish-site: build ${version}, ${kept.length} files, ` +
            `${(raw / 1048576).toFixed(2)} MB, ${(br / 1048576).toFixed(2)} MB with brotli`);
