// The static server: a request never reaches a file outside the served folder, the program and
// the pack go with the types the browser needs, compressed when asked, and revalidate.
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { gunzipSync } from 'node:zlib';
import { createStaticServer, listenOnLoopback, mimeTypeOf, resolveInside } from '../serve.mjs';

test('request paths resolve inside the folder or not at all', () => {
  const root = path.resolve('/srv/web');
  const cases = [
    ['/', '/srv/web/index.html'],
    ['/lumivara.wasm?v=2#x', '/srv/web/lumivara.wasm'],
    ['/sub/', '/srv/web/sub/index.html'],
    ['/a/../lumivara.data', '/srv/web/lumivara.data'],
    ['/../etc/passwd', '/srv/web/etc/passwd'], // normalised at the root, as a browser does
    ['/%2e%2e/%2e%2e/etc/passwd', '/srv/web/etc/passwd'],
    ['/..%2f..%2fetc/passwd', '/srv/web/etc/passwd'],
    ['/%00x', null],
    ['/%E0%A4%A', null], // not UTF-8
  ];
  for (const [asked, expected] of cases) {
    assert.equal(resolveInside(root, asked), expected, asked);
  }
});

test('the program and the pack are sent with the types the browser needs', () => {
  assert.equal(mimeTypeOf('lumivara.wasm'), 'application/wasm');
  assert.equal(mimeTypeOf('lumivara.data'), 'application/octet-stream');
  assert.equal(mimeTypeOf('index.html'), 'text/html; charset=utf-8');
  assert.equal(mimeTypeOf('lumivara.JS'), 'text/javascript; charset=utf-8');
});

function get(port, urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: urlPath, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('a served folder: gzip when taken, 304 on a known ETag, 404 outside, a taken port moves', async (t) => {
  const parent = await mkdtemp(path.join(os.tmpdir(), 'lumivara-serve-'));
  t.after(() => rm(parent, { recursive: true, force: true }));
  const root = path.join(parent, 'web');
  await mkdir(root);
  await writeFile(path.join(root, 'index.html'), '<!doctype html>'.repeat(100));
  await writeFile(path.join(root, 'lumivara.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  await writeFile(path.join(parent, 'secret.txt'), 'outside');

  const server = createStaticServer(root);
  const port = await listenOnLoopback(server, 0);
  const second = createStaticServer(root);
  const movedTo = await listenOnLoopback(second, port);
  t.after(() => { server.close(); second.close(); });
  assert.notEqual(movedTo, port);

  const page = await get(port, '/', { 'Accept-Encoding': 'gzip, br' });
  assert.equal(page.status, 200);
  assert.equal(page.headers['content-encoding'], 'gzip');
  assert.equal(gunzipSync(page.body).toString(), '<!doctype html>'.repeat(100));

  const wasm = await get(port, '/lumivara.wasm');
  assert.equal(wasm.headers['content-type'], 'application/wasm');
  assert.deepEqual([...wasm.body], [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
  const again = await get(port, '/lumivara.wasm', { 'If-None-Match': wasm.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);

  assert.equal((await get(port, '/../secret.txt')).status, 404);
  assert.equal((await get(port, '/%2e%2e/secret.txt')).status, 404);
  assert.equal((await get(port, '/missing.js')).status, 404);
});
