// The page's load figures: the time from navigation to the page being ready (the core loaded,
// the controls wired) and the bytes transferred, gzipped as a static host sends them, from a
// local server with an empty browser cache each time.
//
//   node bench/web_page.mjs [SITE_FOLDER] [RUNS]        (build/web, 7 runs)
//
// Needs tests/web's packages (tests/web/run.sh installs them) and /usr/bin/chromium.

import path from 'node:path';

import { openPage, closePage, repo, startSite } from '../tests/web/harness.mjs';

const root = path.resolve(process.argv[2] ?? path.join(repo, 'build/web'));
const runs = Number(process.argv[3] ?? 7);

const site = await startSite({ root });
const ready = [];
const loaded = [];
let requests = [];
let afterInstall = 0;
try {
  for (let run = 0; run < runs; ++run) {
    site.server.sent.bytes = 0;
    site.server.sent.requests = [];
    const page = await openPage(site);
    ready.push(await page.evaluate(() => performance.getEntriesByName('nanakamado-ready')[0].startTime));
    loaded.push(site.server.sent.bytes);
    requests = [...site.server.sent.requests];
    // Then what the service worker keeps for offline use, once it is installed.
    await page.evaluate(() => navigator.serviceWorker.ready);
    afterInstall = site.server.sent.bytes;
    await closePage(page);
  }
} finally {
  await site.close();
}

const sorted = [...ready].sort((a, b) => a - b);
const median = sorted[Math.floor(sorted.length / 2)];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB (${bytes} bytes)`;
console.log(`site: ${root}`);
console.log(
  `ready after navigation: median ${median.toFixed(0)} ms, min ${sorted[0].toFixed(0)} ms, ` +
    `max ${sorted[sorted.length - 1].toFixed(0)} ms (${runs} runs; target at most 1500 ms)`,
);
console.log(`transferred until ready (gzip): ${mb(Math.max(...loaded))} (target at most 2.5 MB)`);
for (const { path: file, bytes } of requests)
  console.log(`  ${file.padEnd(32)} ${(bytes / 1000).toFixed(1).padStart(8)} kB`);
console.log(`transferred with the offline copy of the service worker (presets too): ${mb(afterInstall)}`);
