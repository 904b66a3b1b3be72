// The names of the site's files that the page asks for. The build writes in the names it gave
// them (a hash of their bytes in each, so that a host can keep them for long); unbuilt, as in
// node's tests, the plain names.
/* global __SITE_FILES__ */

export const kPlainSiteFiles = Object.freeze({
  core: 'nanakamado.js',
  wasm: 'nanakamado.wasm',
  icuData: 'nanakamado.data',
  worker: 'worker.js',
  serviceWorker: 'sw.js',
  presets: 'presets/presets.json',
  presetFolder: 'presets/',
  options: 'options.json',
});

export const siteFiles = typeof __SITE_FILES__ === 'undefined' ? kPlainSiteFiles : __SITE_FILES__;

// Whether a file's name carries the hash of its bytes the build gives it ("main.3f2a9c01de.js"):
// such a file never changes, so a host and the service worker may keep it for good.
export const isHashedName = (name) => /\.[0-9a-f]{10}(\.[A-Za-z0-9]+)?$/.test(name);
