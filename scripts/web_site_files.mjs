// How the built site names and lists its files (scripts/web-site.mjs builds it; the page's tests
// and benchmarks read it): a hash of each changing file's bytes in its name, the list of files
// the service worker keeps for offline use, and which files are stored compressed beside them.

import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

// The name with the first 10 hex digits of the bytes' SHA-256 before its extension:
// "main.js" → "main.3f2a9c01de.js".
export function hashedName(name, bytes) {
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
  const dot = name.lastIndexOf('.');
  return dot > 0 ? `${name.slice(0, dot)}.${hash}${name.slice(dot)}` : `${name}.${hash}`;
}

// Whether a name carries such a hash: a host may keep it for a year, unchanged.
export { isHashedName } from '../web/site_files.js';

// The kinds of file stored compressed too (gzip and brotli), when that is smaller.
const kCompressed = /\.(html|js|css|json|webmanifest|svg|txt|tsv|wasm|data)$|\/(README|COPYING)$/;
export const isCompressedKind = (name) => kCompressed.test(`/${name}`);

// Every file of the site folder, by its path from the folder ("presets/README"), sorted.
export function siteFiles(folder) {
  const out = [];
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const relative = prefix + entry.name;
      if (entry.isDirectory()) walk(path.join(dir, entry.name), `${relative}/`);
      else if (entry.isFile()) out.push(relative);
    }
  };
  walk(folder, '');
  return out.sort();
}

// What the service worker keeps for the page to open and work offline: the site's files as the
// folder holds them, less the worker itself (the browser keeps it) and the compressed copies (a
// host sends them in the plain name's place), with the folder's own address for index.html.
export function offlineList(folder, { serviceWorker = 'sw.js' } = {}) {
  const files = siteFiles(folder).filter((name) => name !== serviceWorker && !/\.(gz|br)$/.test(name));
  return files.includes('index.html') ? ['./', ...files] : files;
}
