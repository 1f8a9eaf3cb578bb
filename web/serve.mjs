// Serves a web build's folder on the loopback address only:
//   node web/serve.mjs [FOLDER] [PORT]
// FOLDER defaults to build-web/web, PORT to 8750; a port in use moves to a free one the system
// picks. Prints one line saying where to open the page. Files are sent with their MIME type
// (application/wasm lets the browser compile the program while it downloads), gzip-compressed
// when the browser takes it, and revalidated by ETag, so a reload with the content cached costs
// one small request a file.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { createGzip } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
// Worth compressing: text, and the program and content pack (the pack's recordings are already
// compressed, its library text and fonts are not).
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.css', '.txt', '.svg']);

export function mimeTypeOf(file) {
  return MIME_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The file under `root` that a request path names, or null when it leaves the folder.
export function resolveInside(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const relative = decoded === '/' || decoded.endsWith('/') ? decoded + 'index.html' : decoded;
  const full = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  return full === root || full.startsWith(root + path.sep) ? full : null;
}

// Precompressed copies are made once per file version and kept in memory: the whole build is a
// few tens of megabytes, and the pack compresses once in about a second.
const gzipCache = new Map();

async function gzipped(file, stat) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  if (!gzipCache.has(key)) {
    gzipCache.set(key, new Promise((resolve, reject) => {
      const chunks = [];
      createReadStream(file).pipe(createGzip({ level: 6 }))
        .on('data', (c) => chunks.push(c))
        .on('end', () => resolve(Buffer.concat(chunks)))
        .on('error', reject);
    }));
  }
  return gzipCache.get(key);
}

export function createStaticServer(folder, { log = () => {} } = {}) {
  const root = path.resolve(folder);
  return createServer(async (req, res) => {
    const reply = (status, text) => {
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(text + '\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return reply(405, 'only GET and HEAD');
    const file = resolveInside(root, req.url ?? '/');
    if (file === null) return reply(400, 'bad path');
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      log(`serve: 404 ${req.url}`);
      return reply(404, 'not found');
    }
    if (!stat.isFile()) return reply(404, 'not found');

    const ext = path.extname(file).toLowerCase();
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': mimeTypeOf(file),
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      return res.end();
    }
    const acceptsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
    try {
      if (acceptsGzip && COMPRESSIBLE.has(ext)) {
        const body = await gzipped(file, stat);
        res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
        return res.end(req.method === 'HEAD' ? undefined : body);
      }
      res.writeHead(200, { ...headers, 'Content-Length': stat.size });
      if (req.method === 'HEAD') return res.end();
      createReadStream(file).on('error', () => res.destroy()).pipe(res);
    } catch (e) {
      log(`serve: ${req.url}: ${e.message}`);
      if (!res.headersSent) reply(500, 'cannot read');
      else res.destroy();
    }
  });
}

// Listens on 127.0.0.1 at `port`, or at a free port when that one is taken (or when port is 0).
export function listenOnLoopback(server, port) {
  return new Promise((resolve, reject) => {
    const onError = (e) => {
      if (e.code === 'EADDRINUSE' && port !== 0) {
        server.removeListener('error', onError);
        listenOnLoopback(server, 0).then(resolve, reject);
      } else {
        reject(e);
      }
    };
    server.once('error', onError);
    server.listen(port, '127.0.0.1', () => {
      server.removeListener('error', onError);
      resolve(server.address().port);
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? 'build-web/web';
  const wanted = process.argv[3] === undefined ? 8750 : Number(process.argv[3]);
  if (!Number.isInteger(wanted) || wanted < 0 || wanted > 65535) {
    console.error(`serve: '${process.argv[3]}' is not a port number`);
    process.exit(2);
  }
  try {
    const stat = await fs.stat(path.join(folder, 'index.html'));
    if (!stat.isFile()) throw new Error();
  } catch {
    console.error(`serve: ${folder} has no index.html; build the web build first (scripts/run.sh --web)`);
    process.exit(1);
  }
  const server = createStaticServer(folder, { log: (line) => console.error(line) });
  const port = await listenOnLoopback(server, wanted);
  console.log(`Lumivara is served at http://127.0.0.1:${port}/ (open it in a browser; Ctrl+C stops)`);
}
