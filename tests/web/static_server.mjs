// A static file server on 127.0.0.1 for the page's tests and benchmarks, as a plain static host
// serves the site: the files of one folder, their types, Last-Modified, the brotli or gzip copy
// the build put beside a file when the browser accepts it (compressed now when there is none),
// and long lifetimes for the files whose names carry their hash. It counts what it sends, so a
// benchmark can tell the bytes transferred; `offline` makes it refuse every request.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import { isHashedName } from '../../scripts/web_site_files.mjs';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.tsv': 'text/tab-separated-values; charset=utf-8',
  '.data': 'application/octet-stream',
};

export async function startServer(root, { port = 0 } = {}) {
  const base = path.resolve(root);
  const gzipped = new Map(); // path -> gzip bytes, for files the build left plain
  const sent = { bytes: 0, requests: [] };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(base, decodeURIComponent(url.pathname));
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const ext = path.extname(file);
      const headers = {
        'Content-Type': kTypes[ext] ?? (ext === '' ? 'text/plain; charset=utf-8' : 'application/octet-stream'),
        'Last-Modified': stat.mtime.toUTCString(),
        'Cache-Control': isHashedName(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        Vary: 'Accept-Encoding',
      };
      const accepts = request.headers['accept-encoding'] ?? '';
      let body;
      if (/\bbr\b/.test(accepts) && fs.existsSync(`${file}.br`)) {
        body = fs.readFileSync(`${file}.br`);
        headers['Content-Encoding'] = 'br';
      } else if (/\bgzip\b/.test(accepts)) {
        if (fs.existsSync(`${file}.gz`)) {
          body = fs.readFileSync(`${file}.gz`);
        } else {
          const key = `${file}:${stat.mtimeMs}`;
          if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
          body = gzipped.get(key);
        }
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = fs.readFileSync(file);
      }
      headers['Content-Length'] = body.length;
      sent.bytes += body.length;
      sent.requests.push({ path: url.pathname, bytes: body.length });
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const { port: bound } = server.address();
  return {
    url: `http://127.0.0.1:${bound}/`,
    sent,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
