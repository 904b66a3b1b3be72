// A static file server on 127.0.0.1 for the page's tests and benchmarks, as a plain static host
// serves the site: the files of one folder, their types, Last-Modified, and gzip when the browser
// accepts it. It counts what it sends, so a benchmark can tell the bytes transferred.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.tsv': 'text/tab-separated-values; charset=utf-8',
  '.dat': 'application/octet-stream',
};

export async function startServer(root, { port = 0 } = {}) {
  const base = path.resolve(root);
  const gzipped = new Map(); // path -> gzip bytes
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
      let body = fs.readFileSync(file);
      const headers = {
        'Content-Type':
          kTypes[path.extname(file)] ??
          (path.extname(file) === '' ? 'text/plain; charset=utf-8' : 'application/octet-stream'),
        'Last-Modified': stat.mtime.toUTCString(),
      };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        const key = `${file}:${stat.mtimeMs}`;
        if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        headers['Content-Encoding'] = 'gzip';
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
