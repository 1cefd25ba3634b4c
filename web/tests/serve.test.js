// The site's server and the build's last step, without a browser: what each answer carries, and
// what finish-site.mjs makes of a small site.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync,
         writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));

/** One raw request (no client of ours decodes or normalises anything). */
function get(url, path, headers = {}, method = 'GET') {
  return new Promise((ok, fail) => {
    const req = request(url + path.replace(/^\//, ''), { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers,
                               body: Buffer.concat(chunks) }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('the server sends each file with its type, caching, policy and the encoding taken',
     async () => {
  const dir = mkdtempSync(join(tmpdir(), 'pachinko-serve-'));
  mkdirSync(join(dir, 'v/abc'), { recursive: true });
  writeFileSync(join(dir, 'index.html'), '<!doctype html>');
  writeFileSync(join(dir, 'v/abc/game.wasm'), 'plain');
  writeFileSync(join(dir, 'v/abc/game.wasm.br'), 'brotli');
  writeFileSync(join(dir, 'v/abc/game.wasm.gz'), 'gzip');
  writeFileSync(join(dir, 'v/abc/old.js'), 'new code');
  writeFileSync(join(dir, 'v/abc/old.js.br'), 'old code');  // from an earlier build
  utimesSync(join(dir, 'v/abc/old.js.br'), new Date(2000, 1), new Date(2000, 1));
  const site = await serveSite(dir);
  try {
    for (const [accept, body, encoding] of [
      ['gzip, deflate, br', 'brotli', 'br'],
      ['gzip', 'gzip', 'gzip'],
      ['br;q=0, gzip;q=0.5', 'gzip', 'gzip'],
      ['identity', 'plain', undefined],
      [undefined, 'plain', undefined],
    ]) {
      const r = await get(site.url, '/v/abc/game.wasm', accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(r.body.toString(), body, accept);
      assert.equal(r.headers['content-encoding'], encoding, accept);
      assert.equal(r.headers['content-type'], 'application/wasm');
      assert.equal(r.headers.vary, 'Accept-Encoding');
      assert.equal(r.headers['cache-control'], 'public, max-age=31536000, immutable');
    }
    const stale = await get(site.url, '/v/abc/old.js', { 'Accept-Encoding': 'br' });
    assert.equal(stale.body.toString(), 'new code');

    const page = await get(site.url, '/', { 'Accept-Encoding': 'br' });
    assert.equal(page.status, 200);
    assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
    assert.equal(page.headers['cache-control'], 'no-cache');
    assert.equal(page.headers.vary, undefined);
    assert.match(page.headers['content-security-policy'],
                 /^default-src 'self'; script-src 'self' 'wasm-unsafe-eval';.*; frame-ancestors 'none'$/);
    assert.equal(page.headers['referrer-policy'], 'no-referrer');
    assert.equal((await get(site.url, '/', { 'If-None-Match': page.headers.etag })).status, 304);
    assert.equal((await get(site.url, '/', {}, 'HEAD')).body.length, 0);

    for (const [path, status, method] of [
      ['/nothing.js', 404], ['/v/', 404], ['/%2e%2e/%2e%2e/etc/passwd', 404], ['/%zz', 400],
      ['/', 405, 'POST'],
    ]) {
      assert.equal((await get(site.url, path, {}, method)).status, status, `${method} ${path}`);
    }
  } finally {
    await site.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('finish-site versions a site by its content and compresses what is worth it', () => {
  const dir = mkdtempSync(join(tmpdir(), 'pachinko-finish-'));
  const finish = () => execFileSync(process.execPath, [join(here, '../finish-site.mjs'), dir],
                                    { encoding: 'utf8' });
  const versionOf = () => /content="([0-9a-f]{16})"/.exec(
    readFileSync(join(dir, 'index.html'), 'utf8'))[1];
  try {
    mkdirSync(join(dir, 'icons'));
    writeFileSync(join(dir, 'index.html'), 'as the build copied it');
    writeFileSync(join(dir, 'game.js'), 'let frame = 0;\n'.repeat(400));
    writeFileSync(join(dir, 'page.css'), 'body {}');
    writeFileSync(join(dir, 'icons/icon-192.png'), Buffer.alloc(4096));
    finish();
    const first = versionOf();
    const page = readFileSync(join(dir, 'index.html'), 'utf8');
    assert.match(page, new RegExp(`src="v/${first}/game.js"`));
    assert.match(page, /<meta http-equiv="Content-Security-Policy" content="default-src 'self';/);
    // page.css is too small to be worth compressing.
    assert.deepEqual(readdirSync(join(dir, 'v', first)).sort(),
                     ['game.js', 'game.js.br', 'game.js.gz', 'page.css']);
    assert.ok(!existsSync(join(dir, 'icons/icon-192.png.br')), 'a PNG compressed again');
    const worker = readFileSync(join(dir, 'sw.js'), 'utf8');
    assert.ok(worker.includes(`"version":"${first}"`) &&
              worker.includes(`"v/${first}/game.js"`) && worker.includes('"icons/icon-192.png"'));

    finish();
    assert.equal(versionOf(), first, 'the same files made another version');
    writeFileSync(join(dir, 'page.css'), 'body { margin: 0 }');
    finish();
    const second = versionOf();
    assert.notEqual(second, first);
    assert.deepEqual(readdirSync(join(dir, 'v')), [second]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
