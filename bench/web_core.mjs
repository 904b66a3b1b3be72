// The browser's core against the native nanakamado-cli on the Japanese manual pages: the module
// in node, and (with --chromium) in headless chromium through the page's worker, each command
// timed best of RUNS, with every output compared byte for byte with the native tool's.
//
//   node bench/web_core.mjs CORPUS_DIR [--site build/web] [--cli build/bench/src/nanakamado-cli]
//                           [--runs 5] [--chromium /usr/bin/chromium]
//
// CORPUS_DIR holds manja.utf8 and manja.sjis (bench/manpages-corpus.sh makes them).
// The native tool is timed as a whole process; the module as one call of the loaded module on
// files already in its file system (in chromium: from the page's call to the worker's answer).
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { parseArgs } from 'node:util';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    site: { type: 'string', default: 'build/web' },
    cli: { type: 'string', default: 'build/bench/src/nanakamado-cli' },
    runs: { type: 'string', default: '5' },
    chromium: { type: 'string' },
  },
});
if (positionals.length !== 1) {
  console.error('usage: node bench/web_core.mjs CORPUS_DIR [--site DIR] [--cli PATH] [--runs N] [--chromium PATH]');
  process.exit(2);
}
const repo = path.resolve(import.meta.dirname, '..');
const corpus = path.resolve(positionals[0]);
const site = path.resolve(options.site);
const cli = path.resolve(options.cli);
const runs = Number(options.runs);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'nanakamado-web-bench-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));
for (const name of ['manja.utf8', 'manja.sjis']) fs.copyFileSync(path.join(corpus, name), path.join(work, name));

function native(args) {
  const started = performance.now();
  const result = spawnSync(cli, args, { cwd: work, maxBuffer: 1 << 30 });
  const ms = performance.now() - started;
  assert.equal(result.status, 0, `${cli} ${args.join(' ')}: ${result.stderr}`);
  return { ms, out: result.stdout };
}

// The words of the UTF-8 pages, as the generation commands read them.
fs.writeFileSync(path.join(work, 'words.utf8'), native(['extract', 'manja.utf8']).out);

const commands = [
  ['extract', 'manja.utf8'],
  ['extract', 'manja.sjis'],
  ['generate', '--words', '--count', '10000', '--seed', '1', 'words.utf8'],
  ['generate', '--words', '--names', '1000', '--order', '3', '--seed', '1', 'words.utf8'],
];
const files = ['manja.utf8', 'manja.sjis', 'words.utf8'];

// The best of `runs` times of run(), the first of them, and its output.
function best(run) {
  let fastest = Infinity;
  let first;
  let out;
  for (let i = 0; i < runs; i += 1) {
    const result = run();
    fastest = Math.min(fastest, result.ms);
    first ??= result.ms;
    out = result.out;
  }
  return { ms: fastest, first, out };
}

// The site names the module's files with hashes of their bytes: site.json says which.
const { files: names } = JSON.parse(fs.readFileSync(path.join(site, 'site.json'), 'utf8'));
const plain = { 'nanakamado.js': names.core, 'nanakamado.wasm': names.wasm, 'nanakamado.data': names.icuData };
const locateFile = (file) => path.join(site, plain[file] ?? file);
const createNanakamado = createRequire(import.meta.url)(locateFile('nanakamado.js'));
const wasmBinary = fs.readFileSync(locateFile('nanakamado.wasm')); // node's fetch takes no file path
const started = performance.now();
const core = await createNanakamado({ wasmBinary, locateFile, print: () => {}, printErr: () => {} });
const nodeStart = performance.now() - started;
core.FS.mkdirTree('/in');
for (const name of files) core.FS.writeFile(`/in/${name}`, fs.readFileSync(path.join(work, name)));
core.FS.chdir('/in');

function inNode(args) {
  const begun = performance.now();
  const result = core.run(args, new Uint8Array(0));
  const ms = performance.now() - begun;
  assert.equal(result.status, 0, `module ${args.join(' ')}: ${result.err}`);
  return { ms, out: Buffer.from(result.out) };
}

const rows = [];
for (const args of commands) {
  const n = best(() => native(args));
  const m = best(() => inNode(args));
  assert.ok(m.out.equals(n.out), `the module's output differs from the tool's: ${args.join(' ')}`);
  const digest = createHash('sha256').update(n.out).digest('hex');
  rows.push({ command: args.join(' '), native: n.ms, node: m.ms, nodeFirst: m.first, digest });
}

if (options.chromium) {
  const times = await inChromium(options.chromium);
  for (const row of rows) {
    let digest;
    [row.chromium, row.chromiumFirst, digest] = times[row.command];
    assert.equal(digest, row.digest, `the output in chromium differs from the tool's: ${row.command}`);
  }
}

const { main: mainScript } = JSON.parse(fs.readFileSync(path.join(site, 'site.json'), 'utf8'));
const sizes = [names.wasm, names.icuData, names.core, names.worker, mainScript].map((name) => {
  const bytes = fs.readFileSync(path.join(site, name));
  const gzipped = spawnSync('gzip', ['-9c'], { input: bytes, maxBuffer: 1 << 30 }).stdout.length;
  return { name, bytes: bytes.length, gzipped };
});

const ms = (value) => (value === undefined ? '' : `${value.toFixed(1)} ms`);
const ratio = (value, base) => (value === undefined ? '' : `${(value / base).toFixed(2)}×`);
console.log(`best of ${runs} (the first run in brackets); outputs equal to the native tool's byte for byte`);
console.log(`module start in node: ${ms(nodeStart)}`);
console.log('| command | native | module in node | ratio | module in chromium (worker) | ratio |');
console.log('|---|---:|---:|---:|---:|---:|');
for (const row of rows) {
  const chromium = row.chromium === undefined ? '' : `${ms(row.chromium)} (${ms(row.chromiumFirst)})`;
  console.log(
    `| \`${row.command}\` | ${ms(row.native)} | ${ms(row.node)} (${ms(row.nodeFirst)}) | ` +
      `${ratio(row.node, row.native)} | ${chromium} | ${ratio(row.chromium, row.native)} |`,
  );
}
console.log('\n| file | bytes | gzip -9 |');
console.log('|---|---:|---:|');
for (const { name, bytes, gzipped } of sizes)
  console.log(`| ${name} | ${bytes.toLocaleString('en')} | ${gzipped.toLocaleString('en')} |`);
const total = sizes.reduce((sum, size) => sum + size.gzipped, 0);
console.log(`| total | | ${total.toLocaleString('en')} |`);

// The same commands through the page's client and worker, in headless chromium: a page served
// from 127.0.0.1 times each call and posts the times back.
async function inChromium(browser) {
  const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
  };
  let report;
  const reported = new Promise((resolve) => (report = resolve));
  const page = `<!doctype html><meta charset="utf-8"><script type="module">
    import { CoreClient } from '/web-source/core_client.js';
    const post = (value) => fetch('/bench-result', { method: 'POST', body: JSON.stringify(value) });
    try {
    const commands = ${JSON.stringify(commands)};
    const files = await Promise.all(${JSON.stringify(files)}.map(async (name) =>
      ({ name, bytes: new Uint8Array(await (await fetch('/bench-files/' + name)).arrayBuffer()) })));
    const core = new CoreClient({ files: ${JSON.stringify(names)}, base: location.href });
    await core.ready;
    const times = {};
    for (const args of commands) {
      let fastest = Infinity;
      let first;
      for (let i = 0; i < ${runs}; i += 1) {
        const sent = files.filter(({ name }) => args.includes(name)).map(({ name, bytes }) => ({ name, bytes: bytes.slice() }));
        const begun = performance.now();
        const result = await core.run(args, { files: sent });
        const ms = performance.now() - begun;
        fastest = Math.min(fastest, ms);
        first ??= ms;
        if (result.status !== 0) throw new Error(result.err);
        if (i === 0) {
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', result.out));
          times[args.join(' ')] = [0, 0, Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('')];
        }
      }
      times[args.join(' ')].splice(0, 2, fastest, first);
    }
    await post({ times });
    } catch (error) {
      await post({ error: String(error?.message ?? error) });
    }
  </script>`;
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.pathname === '/bench.html') return response.end(page);
    if (request.method === 'POST' && url.pathname === '/bench-result') {
      let body = '';
      request.on('data', (chunk) => (body += chunk));
      request.on('end', () => {
        response.end();
        report(JSON.parse(body));
      });
      return undefined;
    }
    // The page's own modules as they stand in web/ (the site holds them bundled), the site's files,
    // and the corpus.
    const folders = { '/bench-files/': work, '/web-source/': path.join(repo, 'web') };
    const prefix = Object.keys(folders).find((each) => url.pathname.startsWith(each));
    const folder = prefix ? folders[prefix] : site;
    const file = path.join(folder, prefix ? url.pathname.slice(prefix.length - 1) : url.pathname);
    if (path.relative(folder, file).startsWith('..')) return response.writeHead(403).end();
    fs.readFile(file, (error, bytes) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      return response.end(bytes);
    });
    return undefined;
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nanakamado-web-bench-chromium-'));
  const chromium = spawn(
    browser,
    [
      '--headless=new',
      '--no-sandbox',
      '--disable-gpu',
      `--user-data-dir=${profile}`,
      `http://127.0.0.1:${server.address().port}/bench.html`,
    ],
    { stdio: 'ignore', detached: true },
  );
  try {
    const { times, error } = await reported;
    if (error) throw new Error(`in chromium: ${error}`);
    return times;
  } finally {
    // The browser and the processes it started, which form its own process group.
    const exited = new Promise((resolve) => chromium.once('exit', resolve));
    process.kill(-chromium.pid);
    await exited;
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}
