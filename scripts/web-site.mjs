// Makes the browser page's site from web/ in a folder that holds the module's files
// (nanakamado.js, .wasm, .data), the presets and the licences (scripts/web-build.sh puts them
// there):
//   - the presets' list and nanakamado-cli's option table, asked of the module itself;
//   - the page's scripts bundled and minified (the worker into a classic worker script), the
//     module's script and the style sheet minified, and each of these and the module's files named with a hash of its
//     bytes, so that a host can keep them for a year; the page is told the names;
//   - the web app manifest and its icons, the help page;
//   - the service worker, told the list of every file of the site for offline use;
//   - a gzip and a brotli copy beside each file of text or data, for hosts that send them.
//   node scripts/web-site.mjs SITE_FOLDER
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

import * as esbuild from 'esbuild';

import { kPlainSiteFiles as plain } from '../web/site_files.js';
import { hashedName, isCompressedKind, offlineList, siteFiles } from './web_site_files.mjs';

const repo = path.resolve(import.meta.dirname, '..');
const web = path.join(repo, 'web');
const site = path.resolve(process.argv[2] ?? 'build/web');
const inSite = (name) => path.join(site, name);

// ---------------------------------------------------------------- what the module says

const createNanakamado = createRequire(import.meta.url)(inSite(plain.core));
const core = await createNanakamado({
  wasmBinary: fs.readFileSync(inSite(plain.wasm)),
  locateFile: (file) => inSite(file),
  print: () => {},
  printErr: () => {},
});
core.FS.mkdirTree(core.presetFolder);
for (const name of fs.readdirSync(inSite('presets'))) {
  core.FS.writeFile(`${core.presetFolder}/${name}`, fs.readFileSync(path.join(site, 'presets', name)));
}
const listed = core.run(['presets', '--format', 'json'], new Uint8Array(0));
if (listed.status !== 0) throw new Error(`presets: ${listed.err}`);
const presets = new TextDecoder()
  .decode(listed.out)
  .split('\n')
  .filter(Boolean)
  .map((line) => JSON.parse(line));
fs.writeFileSync(inSite(plain.presets), `${JSON.stringify(presets, null, 1)}\n`);
const optionTable = core.optionTable();
fs.writeFileSync(inSite(plain.options), `${JSON.stringify(optionTable, null, 1)}\n`);

// ---------------------------------------------------------------- names with hashes

// Renames a file of the site to its hashed name; returns the new name.
function hashInPlace(name) {
  const bytes = fs.readFileSync(inSite(name));
  const hashed = hashedName(name, bytes);
  fs.renameSync(inSite(name), inSite(hashed));
  return hashed;
}

// The module's script minified (emscripten leaves it readable); its top-level factory keeps its
// name, as a classic script's do.
const coreScript = await esbuild.transform(fs.readFileSync(inSite(plain.core), 'utf8'), {
  minify: true,
  target: 'es2020',
  legalComments: 'none',
});
fs.writeFileSync(inSite(plain.core), coreScript.code);

const sizes = {
  wasm: fs.statSync(inSite(plain.wasm)).size,
  icuData: fs.statSync(inSite(plain.icuData)).size,
};
// The page's names of its files: the plain ones, with hashes in those that change.
const files = {
  ...plain,
  core: hashInPlace(plain.core),
  wasm: hashInPlace(plain.wasm),
  icuData: hashInPlace(plain.icuData),
  sizes,
};

const bundle = async (entry, { format, define = {} }) => {
  const result = await esbuild.build({
    entryPoints: [path.join(web, entry)],
    bundle: true,
    minify: true,
    format,
    target: ['es2022'],
    define,
    write: false,
    legalComments: 'none',
  });
  return result.outputFiles[0].contents;
};
const writeHashed = (name, bytes) => {
  const hashed = hashedName(name, bytes);
  fs.writeFileSync(inSite(hashed), bytes);
  return hashed;
};

files.worker = writeHashed(plain.worker, await bundle(plain.worker, { format: 'iife' }));
const main = writeHashed(
  'main.js',
  await bundle('main.js', {
    format: 'esm',
    define: { __SITE_FILES__: JSON.stringify(files), __OPTION_TABLE__: JSON.stringify(optionTable) },
  }),
);
const css = await esbuild.transform(fs.readFileSync(path.join(web, 'style.css'), 'utf8'), {
  loader: 'css',
  minify: true,
});
const style = writeHashed('style.css', Buffer.from(css.code));

// ---------------------------------------------------------------- the pages, manifest, icons

const html = fs
  .readFileSync(path.join(web, 'index.html'), 'utf8')
  .replace('href="style.css"', `href="${style}"`)
  .replace('src="main.js"', `src="${main}"`)
  // Indents and line breaks between tags are no text of the page.
  .replace(/\n\s*/g, '\n');
for (const name of [main, style]) {
  if (!html.includes(name)) throw new Error(`index.html does not name ${name}`);
}
fs.writeFileSync(inSite('index.html'), html);
fs.copyFileSync(path.join(web, 'help.html'), inSite('help.html'));
fs.mkdirSync(inSite('icons'), { recursive: true });
for (const size of [192, 512]) {
  fs.copyFileSync(path.join(repo, `data/icons/nanakamado-${size}.png`), inSite(`icons/nanakamado-${size}.png`));
}
fs.copyFileSync(path.join(web, 'manifest.webmanifest'), inSite('manifest.webmanifest'));

// ---------------------------------------------------------------- offline, then compressed copies

const offline = offlineList(site);
const serviceWorker = await bundle('sw.js', {
  format: 'iife',
  define: {
    __OFFLINE_FILES__: JSON.stringify(offline),
    __CACHE_NAME__: JSON.stringify(hashedName('site', Buffer.from(offline.join('\n')))),
  },
});
fs.writeFileSync(inSite(files.serviceWorker), serviceWorker);

for (const name of siteFiles(site)) {
  if (!isCompressedKind(name)) continue;
  const bytes = fs.readFileSync(inSite(name));
  const gzip = zlib.gzipSync(bytes, { level: 9 });
  const brotli = zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  if (gzip.length < bytes.length) fs.writeFileSync(inSite(`${name}.gz`), gzip);
  if (brotli.length < bytes.length) fs.writeFileSync(inSite(`${name}.br`), brotli);
}

// The names, for the tests and benchmarks that load the module from the site.
fs.writeFileSync(inSite('site.json'), `${JSON.stringify({ files, main, style }, null, 1)}\n`);
