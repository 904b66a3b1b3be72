// The service worker (web/sw.js) as the build makes it, run in node against a browser of the
// test's own: an HTTP cache that still holds the files of the site's last version, and a server
// that has the new ones.

import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import vm from 'node:vm';

import * as esbuild from 'esbuild';

const kSw = path.join(import.meta.dirname, '../../web/sw.js');

// The service worker for a site of these files, bundled as scripts/web-site.mjs bundles it.
async function serviceWorker(files) {
  const result = await esbuild.build({
    entryPoints: [kSw],
    bundle: true,
    format: 'iife',
    write: false,
    define: { __OFFLINE_FILES__: JSON.stringify(files), __CACHE_NAME__: JSON.stringify('site.0123456789') },
  });
  return result.outputFiles[0].text;
}

// A browser for the worker: fetch(path, {cache}) answers from `held` (the HTTP cache) where the
// mode lets it take a copy whatever its age, and from `served` (the server) otherwise.
function browser({ held, served }) {
  const kept = new Map();
  const downloads = [];
  const listeners = {};
  const response = (body) => ({ ok: true, status: 200, body });
  const context = {
    URL,
    self: {
      location: new URL('https://example.test/'),
      addEventListener: (type, listener) => {
        listeners[type] = listener;
      },
      skipWaiting: async () => {},
    },
    caches: {
      open: async () => ({ put: async (key, value) => kept.set(key, value.body) }),
    },
    fetch: async (key, { cache } = {}) => {
      if (cache === 'force-cache' && held.has(key)) return response(held.get(key));
      downloads.push(key);
      return response(served.get(key));
    },
  };
  return { context, kept, downloads, listeners };
}

describe('the service worker', () => {
  test("its install keeps the new page, not the HTTP cache's old one, and downloads no hashed file again", async () => {
    // Last version's page names main.aaaaaaaaaa.js; the new one, main.bbbbbbbbbb.js. The module
    // came with the last visit and is the same in both.
    const held = new Map([
      ['./', 'old page'],
      ['index.html', 'old page'],
      ['presets/presets.json', 'old list'],
      ['nanakamado.0123456789.wasm', 'module'],
    ]);
    const served = new Map([
      ['./', 'new page'],
      ['index.html', 'new page'],
      ['presets/presets.json', 'new list'],
      ['main.bbbbbbbbbb.js', 'new script'],
      ['nanakamado.0123456789.wasm', 'module'],
    ]);
    const files = ['./', 'index.html', 'main.bbbbbbbbbb.js', 'nanakamado.0123456789.wasm', 'presets/presets.json'];
    const { context, kept, downloads, listeners } = browser({ held, served });
    vm.runInNewContext(await serviceWorker(files), context);
    let installed = null;
    listeners.install({ waitUntil: (promise) => (installed = promise) });
    await installed;
    assert.deepEqual(Object.fromEntries(kept), {
      './': 'new page',
      'index.html': 'new page',
      'main.bbbbbbbbbb.js': 'new script',
      'nanakamado.0123456789.wasm': 'module',
      'presets/presets.json': 'new list',
    });
    assert.ok(!downloads.includes('nanakamado.0123456789.wasm'), 'the module was downloaded again');
  });
});
