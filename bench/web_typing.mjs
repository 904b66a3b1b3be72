// How long a key takes on the page with a large text in it: a text of 10 MB (the sample text
// repeated) is pasted into the input pane, which shows it read-only in a view of the lines in
// sight, its words are extracted (the word list shows them in a view too), then keys are typed
// into the number of names and into a filter field. Each key's time is the
// browser's own Event Timing figure (from the key to the next paint, as its "interaction to next
// paint" counts it). For comparison, a text just within what the text area holds (200,000
// characters) and one of 1,000,000 characters taken into it.
//
//   node bench/web_typing.mjs [SITE_FOLDER] [MEGABYTES]     (build/web, 10)
//
// Needs the root's npm packages (scripts/node-tools.sh installs them) and /usr/bin/chromium.

import fs from 'node:fs';
import path from 'node:path';

import { closePage, field, openPage, repo, runCommand, startSite } from '../tests/web/harness.mjs';

const root = path.resolve(process.argv[2] ?? path.join(repo, 'build/web'));
const megabytes = Number(process.argv[3] ?? 10);
const sample = fs.readFileSync(path.join(repo, 'examples/sample-utf8.txt'), 'utf8');
const sized = (bytes) => sample.repeat(Math.ceil(bytes / Buffer.byteLength(sample)));

// Pastes text where the focus is, as a person's paste does.
const paste = (page, text) =>
  page.evaluate((pasted) => {
    const event = new ClipboardEvent('paste', { clipboardData: new DataTransfer(), bubbles: true, cancelable: true });
    event.clipboardData.setData('text/plain', pasted);
    if (document.activeElement.dispatchEvent(event)) {
      // Not taken by the page: the browser's own paste into the text area.
      document.activeElement.setRangeText(pasted);
      document.activeElement.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }, text);

// Types keys into a field; the durations the browser measured for them, in ms.
async function keyTimes(page, label, keys) {
  await page.evaluate(() => {
    window.keyTimes = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (entry.name === 'keydown') window.keyTimes.push(entry.duration);
    }).observe({ type: 'event', durationThreshold: 16, buffered: false });
  });
  const target = field(page, label);
  await target.focus();
  const started = Date.now();
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForTimeout(500); // the last entries come after their paint
  const wall = (Date.now() - started) / keys.length;
  const times = await page.evaluate(() => window.keyTimes);
  return { times, wall };
}

function summary({ times, wall }, keys) {
  // Keys under 16 ms are not reported by the browser: they count as 16 at most.
  const all = [...times, ...Array(Math.max(0, keys - times.length)).fill(16)].sort((a, b) => a - b);
  return `median ${all[Math.floor(all.length / 2)]} ms, slowest ${all.at(-1)} ms (${keys} keys; ${wall.toFixed(0)} ms a key as driven)`;
}

const site = await startSite({ root });
try {
  const page = await openPage(site);
  await field(page, '入力文（入力・貼り付け、またはファイルをここへドロップ）').focus();
  await paste(page, sized(megabytes << 20));
  await page.locator('#input-view:not([hidden])').waitFor();
  await runCommand(page, '抽出'); // its words, hundreds of thousands, in the word list's view
  const keys = 'kanakananamae'.split('').concat(Array(7).fill('Backspace'));
  await page.getByText('生成の設定', { exact: true }).click();
  console.log(`${megabytes} MB pasted into the input pane (shown read-only) and its words extracted:`);
  const names = await keyTimes(page, '作る名前の数（1〜10000000）', [
    '1',
    '2',
    '3',
    'Backspace',
    'Backspace',
    'Backspace',
  ]);
  console.log(`  the number of names: ${summary(names, 6)}`);
  console.log(`  a filter field: ${summary(await keyTimes(page, 'で始まる', keys), keys.length)}`);
  await closePage(page);

  // The text area itself, with texts just under what it holds and more.
  for (const characters of [200_000, 1_000_000]) {
    const editing = await openPage(site);
    const area = '入力文（入力・貼り付け、またはファイルをここへドロップ）';
    await field(editing, area).focus();
    await paste(editing, sample.repeat(Math.ceil(characters / sample.length)).slice(0, characters));
    const edit = editing.getByRole('button', { name: '入力文を書き換えられるようにする（時間がかかります）' });
    if (await edit.isVisible()) await edit.click();
    await field(editing, area).press('Control+End');
    const few = ['a', 'b', 'c', 'Backspace', 'Backspace', 'Backspace'];
    console.log(
      `${characters.toLocaleString('en')} characters in the text area: ${summary(await keyTimes(editing, area, few), few.length)}`,
    );
    await closePage(editing);
  }
} finally {
  await site.close();
}
