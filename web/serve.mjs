// The site as a static host sends it, for scripts/web and the browser tests: the headers of
// headers.json, and a file's .br or .gz beside it (written by finish-site.mjs) in place of the
// file where the browser takes that encoding, so what is measured here is what a phone gets.
//   node web/serve.mjs SITE_DIR [--port N]      (127.0.0.1; port 0 picks a free one)
import { createServer } from 'node:http';
import { createReadStream, readFileSync } from 'node:fs';
import { stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const kRules = JSON.parse(
  readFileSync(fileURLToPath(new URL('headers.json', import.meta.url)), 'utf8'));

/** The headers every rule of headers.json gives `path` (the URL's path, "/" for the page). */
export function headersFor(path) {
  const out = { ...kRules.policy };
  out['Content-Security-Policy'] += '; ' + kRules.headerOnlyPolicy;
  for (const rule of kRules.rules) {
    const hit = rule.path.endsWith('*') ? path.startsWith(rule.path.slice(0, -1)) : path === rule.path;
    if (hit) Object.assign(out, rule.headers);
  }
  return out;
}

/** The content codings an Accept-Encoding header takes (those it gives no q=0). */
function encodings(accept = '') {
  const taken = [];
  for (const part of accept.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    if (name && (!q || Number(q[1]) > 0)) taken.push(name.trim());
  }
  return taken;
}

async function fileStat(file) {
  try {
    const s = await stat(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

/** Serves `dir` on 127.0.0.1 (`port` 0: a free one); resolves to { url, port, close }. The paths
 *  in `missing` (as "game.data" or "v/x/game.data": a path that ends with one) answer 404, as
 *  from a server that lost those files. */
export async function serveSite(dir, { port = 0, missing = [] } = {}) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      await answer(req, res);
    } catch (e) {
      console.error(`serve: ${req.url}: ${e.message}`);
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  });

  async function answer(req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.includes('\0') || path.split('/').includes('..')) {
      res.writeHead(400).end();
      return;
    }
    if (missing.some((m) => path === '/' + m || path.endsWith('/' + m))) {
      res.writeHead(404).end();
      return;
    }
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    const plain = await fileStat(file);
    if (!plain) {
      res.writeHead(404).end();
      return;
    }
    const headers = headersFor(path);
    headers['Content-Type'] = kRules.types[extname(file)] ?? 'application/octet-stream';
    let send = file;
    let sent = plain;
    let variants = false;
    const taken = encodings(req.headers['accept-encoding']);
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      const s = await fileStat(file + suffix);
      // One older than its file is from an earlier build: never sent for the new one.
      if (!s || s.mtimeMs < plain.mtimeMs) continue;
      variants = true;
      if (send === file && taken.includes(name)) {
        send = file + suffix;
        sent = s;
        headers['Content-Encoding'] = name;
      }
    }
    if (variants) headers.Vary = 'Accept-Encoding';
    headers.ETag = `"${sent.size.toString(16)}-${Math.floor(sent.mtimeMs).toString(16)}"`;
    headers['Last-Modified'] = sent.mtime.toUTCString();
    if (req.headers['if-none-match'] === headers.ETag) {
      delete headers['Content-Type'];
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = sent.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(send).on('error', () => res.destroy()).pipe(res);
  }

  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  const at = server.address().port;
  return {
    url: `http://127.0.0.1:${at}/`,
    port: at,
    close: () => new Promise((ok) => {
      server.close(ok);
      server.closeAllConnections();
    }),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args.splice(portAt, 2)[1]) : 0;
  if (args.length !== 1 || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs SITE_DIR [--port N]');
    process.exit(2);
  }
  const site = await serveSite(args[0], { port });
  console.log(`serving ${resolve(args[0])} at ${site.url} (Ctrl-C stops)`);
}
