// Lighthouse's scores for the page, on Debian's chromium, from a local server that serves the
// built site as a static host would (its brotli and gzip copies, long lifetimes for hashed
// names): the mobile run (a mid-range phone on a slow 4G line, 1.6 Mbit/s, simulated) and the
// desktop one, each a first visit with an empty cache.
//
//   (cd bench/lighthouse && npm ci --ignore-scripts) && node bench/web_lighthouse.mjs [SITE_FOLDER]
//
// Lighthouse is pinned in bench/lighthouse/package-lock.json (12.2.3: later ones need a newer
// node than Debian's); it downloads no browser.

import { createRequire } from 'node:module';
import path from 'node:path';

import { startServer } from '../tests/web/static_server.mjs';

const require = createRequire(path.join(import.meta.dirname, 'lighthouse/package.json'));
const { default: lighthouse, desktopConfig } = await import(require.resolve('lighthouse'));
const chromeLauncher = await import(require.resolve('chrome-launcher'));

const root = path.resolve(process.argv[2] ?? path.join(import.meta.dirname, '../build/web'));
const server = await startServer(root);
const chrome = await chromeLauncher.launch({
  chromePath: process.env.NANAKAMADO_CHROMIUM ?? '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  for (const [form, config] of [
    ['mobile', undefined],
    ['desktop', desktopConfig],
  ]) {
    const { lhr } = await lighthouse(
      server.url,
      { port: chrome.port, output: 'json', logLevel: 'error', disableStorageReset: false },
      config,
    );
    const scores = Object.values(lhr.categories)
      .map((category) => `${category.id} ${Math.round(category.score * 100)}`)
      .join(', ');
    const metric = (id) => lhr.audits[id]?.displayValue ?? '-';
    console.log(`${form}: ${scores}`);
    console.log(
      `  FCP ${metric('first-contentful-paint')}, LCP ${metric('largest-contentful-paint')}, ` +
        `TBT ${metric('total-blocking-time')}, CLS ${metric('cumulative-layout-shift')}, ` +
        `Speed Index ${metric('speed-index')}`,
    );
    const failing = Object.values(lhr.audits)
      .filter((audit) => audit.score !== null && audit.score < 0.9 && audit.scoreDisplayMode !== 'informative')
      .map((audit) => `${audit.id} (${audit.displayValue ?? audit.score})`);
    if (failing.length > 0) console.log(`  below 0.9: ${failing.join(', ')}`);
    const element = lhr.audits['largest-contentful-paint-element']?.details?.items?.[0]?.items?.[0]?.node;
    if (element) console.log(`  largest contentful paint: ${element.snippet} (${element.nodeLabel})`);
  }
} finally {
  await chrome.kill();
  await server.close();
}
