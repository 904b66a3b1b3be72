// What the page's browser tests share: the built site on a local server, Debian's chromium driven
// by playwright-core, the native nanakamado-cli to compare with, and steps a person takes.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { startServer } from './static_server.mjs';

export const repo = path.resolve(import.meta.dirname, '../..');
export const webRoot = process.env.NANAKAMADO_WEB_ROOT ?? path.join(repo, 'build/web');
export const cliPath = process.env.NANAKAMADO_CLI ?? path.join(repo, 'build/gcc/src/nanakamado-cli');
const chromiumPath = process.env.NANAKAMADO_CHROMIUM ?? '/usr/bin/chromium';

// Debian's chromium as the machine allows it (root, no GPU, no network but the local server);
// playwright adds --headless. A fresh profile every time.
const kChromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function temporaryFolder(prefix = 'nanakamado-web-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// The site on 127.0.0.1 and a browser (playwright gives it a fresh profile folder); close() ends
// both.
export async function startSite({ root = webRoot } = {}) {
  if (!fs.existsSync(path.join(root, 'index.html'))) throw new Error(`no page in ${root}: run scripts/web-build.sh`);
  const server = await startServer(root);
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: kChromiumFlags });
  return {
    server,
    browser,
    url: server.url,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}

// A page of the site in a browser context of its own (its own storage), once the core is ready.
// Errors the page throws or writes to its console are kept in page.problems. Close it with
// closePage.
export async function openPage(
  site,
  { hash = '', viewport = { width: 1280, height: 800 }, url = site.url, context } = {},
) {
  context ??= await site.browser.newContext({ acceptDownloads: true, viewport });
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  await page.goto(url + hash);
  await page.locator('body[data-ready="true"]').waitFor({ timeout: 30_000 });
  return page;
}

export const closePage = (page) => page.context().close();

// nanakamado-cli as a terminal runs it.
export function runCli(args, { stdin, cwd } = {}) {
  if (!fs.existsSync(cliPath)) throw new Error(`no nanakamado-cli at ${cliPath}: build it (or set NANAKAMADO_CLI)`);
  const run = spawnSync(cliPath, args, { input: stdin ?? Buffer.alloc(0), cwd, maxBuffer: 1 << 30 });
  return { status: run.status, out: run.stdout, err: run.stderr.toString('utf8') };
}

// The message the page shows for the CLI's standard error: its first paragraph, without the
// program's name.
export function cliMessage(err) {
  return err
    .split('\n\n')[0]
    .trim()
    .replace(/^nanakamado-cli: /gm, '');
}

// A text in another encoding, through iconv; omitMissing leaves out what the encoding lacks.
export function encodeText(text, encoding, { omitMissing = false } = {}) {
  const run = spawnSync('iconv', [...(omitMissing ? ['-c'] : []), '-f', 'UTF-8', '-t', encoding], { input: text });
  if (run.status !== 0 && !(omitMissing && run.stdout.length > 0))
    throw new Error(`iconv to ${encoding}: ${run.stderr}`);
  return run.stdout;
}

// ---------------------------------------------------------------- steps a person takes

export const button = (page, name) => page.getByRole('button', { name, exact: true });
export const field = (page, label) => page.getByLabel(label, { exact: true });

// Clicks a command's button and waits until the command has finished (successful or not).
export async function runCommand(page, name) {
  const before = Number((await page.locator('body').getAttribute('data-finished')) ?? 0);
  await button(page, name).click();
  await page.locator(`body[data-finished="${before + 1}"]`).waitFor({ timeout: 120_000 });
}

export async function chooseFiles(page, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), button(page, 'ファイルを開く...').click()]);
  await chooser.setFiles(files);
}

// Opens a folded part of the page (a <details>) by its summary, when it is closed.
export async function unfold(page, summary) {
  const details = page.locator('details', { has: page.getByText(summary, { exact: true }) }).last();
  if (!(await details.evaluate((element) => element.open))) await page.getByText(summary, { exact: true }).click();
}

export async function openOptions(page, { expert = false } = {}) {
  await unfold(page, '生成の設定');
  if (expert) await unfold(page, '詳しい設定');
}

// The site's file names, as the build gave them (site.json).
export const siteNames = () => JSON.parse(fs.readFileSync(path.join(webRoot, 'site.json'), 'utf8'));

// The preset lists of the site, by name: {name, words, description}.
export const sitePresets = () =>
  Object.fromEntries(
    JSON.parse(fs.readFileSync(path.join(webRoot, 'presets/presets.json'), 'utf8')).map((preset) => [
      preset.name,
      preset,
    ]),
  );

// The bytes a button saves.
export async function savedBytes(page, name) {
  const [download] = await Promise.all([page.waitForEvent('download'), button(page, name).click()]);
  const file = await download.path();
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(file) };
}

export async function errorText(page) {
  const box = page.getByRole('alert');
  return (await box.isVisible()) ? (await box.textContent()).trim() : '';
}

export const statusText = async (page) => (await page.getByRole('status').textContent()).trim();

// Waits until the page has kept its work in the browser's storage.
export const workKept = (page) => page.locator('body[data-keeping="done"]').waitFor({ timeout: 10_000 });
