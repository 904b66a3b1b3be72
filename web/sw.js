// The page's service worker: it keeps a copy of every file of the site, so that the page opens and
// works offline once it has been loaded. The build writes in the site's list of files, made from
// the built site itself, and a name for the copy that changes whenever the list does.
//
// A file whose name carries its hash never changes: the copy answers it. Any other (index.html,
// the presets) comes from the network while there is one, so that a new version of the site is
// never hidden behind an old copy, and from the copy when there is none.
/* global __OFFLINE_FILES__, __CACHE_NAME__ */

import { isHashedName } from './site_files.js';

const kFiles = __OFFLINE_FILES__;
const kCache = __CACHE_NAME__;

// A file with a hash in its name is taken as the browser holds it (force-cache), so that keeping
// the copy does not load the module a second time; any other is asked of the server again
// (no-cache), since the browser may still hold the last version's page, which names files this
// version no longer has. The install fails, and is tried again on the next visit, when a file
// cannot be had: a copy with a file missing would fail offline.
async function keepSiteFiles() {
  const cache = await caches.open(kCache);
  await Promise.all(
    kFiles.map(async (path) => {
      const response = await fetch(path, { cache: isHashedName(path) ? 'force-cache' : 'no-cache' });
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      await cache.put(path, response);
    }),
  );
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepSiteFiles().then(() => self.skipWaiting()));
});

// The copies of earlier versions go.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name !== kCache) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCache);
      if (isHashedName(url.pathname)) {
        const kept = await cache.match(request, { ignoreSearch: true });
        if (kept) return kept;
      }
      try {
        const response = await fetch(request);
        if (response.ok && !request.headers.has('range')) await cache.put(request, response.clone());
        return response;
      } catch (error) {
        const kept = await cache.match(request, { ignoreSearch: true });
        if (kept) return kept;
        throw error;
      }
    })(),
  );
});
