// The page's service worker: it keeps a copy of every file of the site, so that the page opens and
// works offline once it has been loaded. Online, the network always answers first (a new version
// of the site is never hidden behind an old copy); the copy answers only when the network cannot.

const kCache = 'nanakamado-site';

// The site's files, relative to this script. The preset lists are added from presets/index.tsv.
const kSiteFiles = [
  './',
  'index.html',
  'style.css',
  'app.js',
  'options.js',
  'results.js',
  'messages.js',
  'core_client.js',
  'worker.js',
  'nanakamado.js',
  'nanakamado.wasm',
  'nanakamado.data',
  'nanakamado.svg',
  'presets/index.tsv',
  'presets/presets.json',
  'presets/README',
  'presets/COPYING',
  'licenses/ICU.txt',
  'licenses/uchardet.txt',
];

// What the browser holds already is taken as it is (force-cache), so that keeping the copy does
// not load the module a second time.
async function keepSiteFiles() {
  const cache = await caches.open(kCache);
  const keep = async (path) => {
    try {
      const response = await fetch(path, { cache: 'force-cache' });
      if (response.ok) await cache.put(path, response);
    } catch {
      // A file this build does not have, or the network gone: the rest is still kept.
    }
  };
  await Promise.all(kSiteFiles.map(keep));
  try {
    const index = await (await fetch('presets/index.tsv', { cache: 'force-cache' })).text();
    const names = index
      .split('\n')
      .map((line) => line.split('\t')[0])
      .filter((name) => /^[A-Za-z0-9_-]+$/.test(name));
    await Promise.all(names.map((name) => keep(`presets/${name}.txt`)));
  } catch {
    // No preset index: the lists are kept as they are fetched.
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepSiteFiles().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCache);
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
