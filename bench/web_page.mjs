// The page's load figures: the time from navigation to the page being ready (the core loaded,
// the controls wired) and the bytes transferred, compressed as a static host sends them (the
// brotli copies), from a local server with an empty browser cache each time; then first visits
// on a slow line (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, as chromium's network
// emulation gives it): when the page first paints and when it is ready.
//
//   node bench/web_page.mjs [SITE_FOLDER] [RUNS]        (build/web, 7 runs, 3 on the slow line)
//
// Needs the root's npm packages (scripts/node-tools.sh installs them) and /usr/bin/chromium.

import path from 'node:path';

import { openPage, closePage, repo, startSite } from '../tests/web/harness.mjs';

// A first visit on a slow line: the first paint and the ready mark, in ms from navigation.
async function slowVisit(site) {
  const context = await site.browser.newContext({ viewport: { width: 412, height: 823 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 150,
    downloadThroughput: 1.6e6 / 8,
    uploadThroughput: 750e3 / 8,
  });
  await page.goto(site.url);
  await page.locator('body[data-ready="true"]').waitFor({ timeout: 120_000 });
  const times = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    ready: performance.getEntriesByName('nanakamado-ready')[0].startTime,
  }));
  await context.close();
  return times;
}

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
    // The page registers its service worker once it is ready: what came before sw.js is the page's.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const sw = site.server.sent.requests.findIndex((request) => request.path.endsWith('/sw.js'));
    requests = site.server.sent.requests.slice(0, sw < 0 ? undefined : sw);
    loaded.push(requests.reduce((sum, request) => sum + request.bytes, 0));
    // Then what the service worker keeps for offline use, once it is installed.
    afterInstall = site.server.sent.bytes;
    await closePage(page);
  }
} finally {
  await site.close();
}

const slow = [];
{
  const again = await startSite({ root });
  try {
    for (let run = 0; run < 3; ++run) slow.push(await slowVisit(again));
  } finally {
    await again.close();
  }
}

const sorted = [...ready].sort((a, b) => a - b);
const median = sorted[Math.floor(sorted.length / 2)];
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB (${bytes} bytes)`;
console.log(`site: ${root}`);
console.log(
  `ready after navigation: median ${median.toFixed(0)} ms, min ${sorted[0].toFixed(0)} ms, ` +
    `max ${sorted[sorted.length - 1].toFixed(0)} ms (${runs} runs; target at most 1500 ms)`,
);
console.log(`transferred until ready (brotli): ${mb(Math.max(...loaded))} (target at most 2.5 MB)`);
for (const { path: file, bytes } of requests)
  console.log(`  ${file.padEnd(32)} ${(bytes / 1000).toFixed(1).padStart(8)} kB`);
console.log(`transferred with the offline copy of the service worker (presets too): ${mb(afterInstall)}`);
const middle = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(
  `first visit at 1.6 Mbit/s, 150 ms: first paint ${middle(slow.map((t) => t.paint)).toFixed(0)} ms, ` +
    `ready ${middle(slow.map((t) => t.ready)).toFixed(0)} ms (median of ${slow.length}; ` +
    `${slow.map((t) => `${t.paint.toFixed(0)}/${t.ready.toFixed(0)}`).join(', ')})`,
);
