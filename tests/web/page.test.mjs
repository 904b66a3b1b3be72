// The page in Debian's chromium, driven as a person drives it (controls found by their accessible
// names), against the native nanakamado-cli on the same text, options and seed.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  button,
  chooseFiles,
  closePage,
  cliMessage,
  cliPath,
  encodeText,
  errorText,
  field,
  openOptions,
  openPage,
  repo,
  runCli,
  runCommand,
  savedBytes,
  startSite,
  statusText,
  temporaryFolder,
  webRoot,
} from './harness.mjs';
import { startServer } from './static_server.mjs';

const kInputLabel = '入力文（入力・貼り付け、またはファイルをここへドロップ）';
const sampleText = fs.readFileSync(path.join(repo, 'examples/sample-utf8.txt'), 'utf8');

let site;
let folder;
const shots = process.env.NANAKAMADO_SCREENSHOTS ?? path.join(repo, 'build/web-screenshots');

before(async () => {
  site = await startSite();
  folder = temporaryFolder();
});

after(async () => {
  await site?.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// A file of the test's own folder with these bytes.
function fixture(name, bytes) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, bytes);
  return file;
}

function assertNoProblems(page) {
  assert.deepEqual(page.problems, [], 'the page wrote errors to its console');
}

// Sets the generation options a case names, through their labels.
async function setOptions(page, ui) {
  await openOptions(page);
  if (ui.walks) {
    await field(page, '回数').check();
    await field(page, '生成回数').selectOption(ui.walks);
  }
  if (ui.names) {
    await field(page, '名前の数').check();
    await field(page, '名前の数（1〜10000000）').fill(ui.names);
  }
  if (ui.maxWalks) await field(page, '生成回数の上限').fill(ui.maxWalks);
  if (ui.seed !== undefined) await field(page, '乱数の種').fill(ui.seed);
  if (ui.smoothing) await field(page, '平滑化（まれな並びの扱い）').selectOption(ui.smoothing);
  if (ui.order) await field(page, '次数（直前の何記号を見るか）').selectOption(ui.order);
  if (ui.prior) await field(page, '事前分布（どの並びにも足す回数、0〜1000）').fill(ui.prior);
  for (const [key, name] of [
    ['min', '最短'],
    ['max', '最長'],
  ]) {
    if (ui[key] === undefined) continue;
    const fixed = /^[0-9]+$/.test(ui[key]);
    await field(page, `${name}の長さの決め方`).selectOption(fixed ? 'fixed' : ui[key]);
    if (fixed) await field(page, `${name}の字数（0〜1000）`).fill(ui[key]);
  }
  const texts = {
    startsWith: 'で始まる（いずれか、空白区切り）',
    endsWith: 'で終わる（いずれか、空白区切り）',
    contains: 'を含む（すべて、空白区切り）',
    excludes: 'を含まない（どれも、空白区切り）',
    match: '正規表現（ICU）',
    timeLimit: '時間の上限（秒、空欄でなし）',
  };
  for (const [key, label] of Object.entries(texts)) {
    if (ui[key] !== undefined) await field(page, label).fill(ui[key]);
  }
  if (ui.sort) await field(page, '並べ方').selectOption(ui.sort);
  if (ui.like) await field(page, '似ている順の基準の語').fill(ui.like);
  if (ui.romaji) await field(page, 'ローマ字').check();
  if (ui.score) await field(page, 'スコア').check();
  for (const name of ui.presets ?? []) {
    await page
      .getByRole('group', { name: 'プリセットも学習する' })
      .getByRole('checkbox', { name: new RegExp(name) })
      .check();
  }
}

// The command line the page shows, run by a shell in a folder that holds the word list the page
// saves as words.txt.
async function runShownCommand(page) {
  const line = (await page.locator('#command-line').textContent()).trim();
  const here = temporaryFolder('nanakamado-shown-');
  try {
    if (line.includes('words.txt')) {
      fs.writeFileSync(path.join(here, 'words.txt'), (await savedBytes(page, 'UTF-8 で保存')).bytes);
    }
    const run = spawnSync('bash', ['-c', line], {
      cwd: here,
      env: { ...process.env, PATH: `${path.dirname(path.resolve(cliPath))}:${process.env.PATH}` },
    });
    return { line, status: run.status, out: run.stdout, err: run.stderr.toString() };
  } finally {
    fs.rmSync(here, { recursive: true, force: true });
  }
}

const utf8Text = Buffer.from(sampleText, 'utf8');
const kEncodings = {
  'utf-8': () => utf8Text,
  'shift-jis': () => encodeText(sampleText, 'CP932'),
  'euc-jp': () => encodeText(sampleText, 'EUC-JP'),
  // The few characters that JIS X 0208 lacks are left out.
  'iso-2022-jp': () => encodeText(sampleText, 'ISO-2022-JP', { omitMissing: true }),
  'utf-16le-bom': () => Buffer.concat([Buffer.from([0xff, 0xfe]), encodeText(sampleText, 'UTF-16LE')]),
  'utf-16be-bom': () => Buffer.concat([Buffer.from([0xfe, 0xff]), encodeText(sampleText, 'UTF-16BE')]),
};

describe('the page gives the CLI its bytes', () => {
  // Each case: a text in an encoding, options set through the page, and the same options written
  // out by hand for the native tool on the original file. The model's settings are chosen on the
  // words unless a case sets them.
  const cases = [
    { encoding: 'shift-jis', ui: { seed: '7' }, cli: ['--auto', '--seed', '7'] },
    {
      encoding: 'utf-8',
      ui: { walks: '1000', order: '2', romaji: true, seed: '11' },
      cli: ['--count', '1000', '--smoothing', 'auto', '--order', '2', '--prior', 'auto', '--romaji', '--seed', '11'],
    },
    {
      encoding: 'euc-jp',
      ui: { names: '50', sort: 'dictionary', score: true, seed: '3' },
      cli: ['--auto', '--names', '50', '--sort', '--score', '--seed', '3'],
    },
    {
      encoding: 'iso-2022-jp',
      ui: { walks: '100', sort: 'like', like: 'チューリッヒ', seed: '5' },
      cli: ['--auto', '--count', '100', '--like', 'チューリッヒ', '--seed', '5'],
    },
    {
      encoding: 'utf-16le-bom',
      ui: { walks: '10000', smoothing: 'backoff', prior: '0.5', order: '3', min: '3', max: '6', seed: '9' },
      cli: ['--count', '10000', '--order', '3', '--prior', '0.5', '--min', '3', '--max', '6', '--seed', '9'],
    },
    {
      encoding: 'utf-16be-bom',
      ui: {
        names: '20',
        min: 'none',
        max: 'none',
        startsWith: 'カ ス',
        excludes: 'ン',
        sort: 'score',
        seed: '18446744073709551615',
        maxWalks: '50000',
      },
      cli: [
        '--auto',
        '--names',
        '20',
        '--max-walks',
        '50000',
        '--min',
        'none',
        '--max',
        'none',
        '--starts-with',
        'カ',
        '--starts-with',
        'ス',
        '--excludes',
        'ン',
        '--sort',
        'score',
        '--seed',
        '18446744073709551615',
      ],
    },
    // Kneser–Ney takes no prior: the field is off and gives none.
    {
      encoding: 'utf-8',
      presets: ['foreign-given'],
      ui: {
        names: '30',
        smoothing: 'kn',
        order: '2',
        match: 'ー.*ン$|ア',
        romaji: true,
        score: true,
        seed: '13',
        presets: ['foreign-given'],
      },
      cli: [
        '--preset',
        'foreign-given',
        '--names',
        '30',
        '--smoothing',
        'kn',
        '--order',
        '2',
        '--match',
        'ー.*ン$|ア',
        '--romaji',
        '--score',
        '--seed',
        '13',
      ],
    },
  ];

  for (const { encoding, ui, cli } of cases) {
    test(`${encoding}: ${cli.join(' ')}`, async () => {
      const file = fixture(`sample-${encoding}.txt`, kEncodings[encoding]());
      const page = await openPage(site);
      await chooseFiles(page, [file]);
      await runCommand(page, '抽出');
      assert.equal(await errorText(page), '');
      const words = await savedBytes(page, 'UTF-8 で保存');
      assert.equal(words.name, 'words.txt');
      assert.ok(words.bytes.equals(runCli(['extract', file]).out), 'the word list is the CLI extract output');

      await setOptions(page, ui);
      await runCommand(page, '生成');
      // Settings the core chose are named with the results, as the tool's --verbose names them.
      const status = await statusText(page);
      if (cli.includes('--auto') || cli.includes('auto')) {
        const used = /^nanakamado-cli: 使う設定: (.*)$/m.exec(runCli(['generate', ...cli, '--verbose', file]).err);
        assert.ok(status.endsWith(`。自動で選んだ設定: ${used[1]}`), status);
      } else {
        assert.doesNotMatch(status, /自動で選んだ設定/);
      }
      const native = runCli(['generate', ...cli, file]);
      assert.equal(native.status, 0, native.err);
      assert.ok(native.out.length > 0);
      const text = await savedBytes(page, 'UTF-8 テキスト保存');
      assert.equal(text.bytes.toString(), native.out.toString());
      assert.ok(text.bytes.equals(native.out));

      const json = await savedBytes(page, 'JSON Lines 保存');
      assert.ok(json.bytes.equals(runCli(['generate', ...cli, '--format', 'json', file]).out), 'JSON lines');
      if (!ui.romaji && !ui.score && ui.sort !== 'like') {
        const dat = await savedBytes(page, '単語ファイル保存');
        assert.ok(dat.bytes.equals(runCli(['generate', ...cli, '--encoding', 'cp932', file]).out), 'word file');
      }
      const shown = await runShownCommand(page);
      assert.equal(shown.status, 0, `${shown.line}\n${shown.err}`);
      assert.ok(shown.out.equals(native.out), `the command shown gives the same names: ${shown.line}`);
      assertNoProblems(page);
      await closePage(page);
    });
  }

  test('typed text is the CLI standard input', async () => {
    const page = await openPage(site);
    const typed = 'ミュンヘンからチューリッヒへ。ｶﾀｶﾅ も コーヒー も。\nブレッツェル';
    await field(page, kInputLabel).fill(typed);
    await runCommand(page, '抽出');
    const words = await savedBytes(page, 'UTF-8 で保存');
    assert.ok(words.bytes.equals(runCli(['extract', '-'], { stdin: Buffer.from(typed) }).out));
    assert.equal(await page.locator('#command-line').textContent(), 'nanakamado-cli extract -');
    await closePage(page);
  });

  test('preset lists alone, with their source and licence shown', async () => {
    const page = await openPage(site);
    await page.getByText('プリセットの出典とライセンス').click();
    await assert.doesNotReject(
      page
        .getByText(/IPA dictionary/)
        .first()
        .waitFor(),
    );
    await assert.doesNotReject(
      page
        .getByText(/Nara Institute of Science/)
        .first()
        .waitFor(),
    );
    await setOptions(page, { presets: ['foreign-family', 'japanese-given'], names: '40', seed: '21' });
    await runCommand(page, '生成');
    const native = runCli([
      'generate',
      '--preset',
      'foreign-family',
      '--preset',
      'japanese-given',
      '--names',
      '40',
      '--auto',
      '--seed',
      '21',
    ]);
    assert.ok((await savedBytes(page, 'UTF-8 テキスト保存')).bytes.equals(native.out));
    assert.match(await page.locator('#command-line').textContent(), /--preset foreign-family --preset japanese-given/);
    await closePage(page);
  });
});

describe('files', () => {
  test('a Shift-JIS file dropped on the page', async () => {
    const bytes = fs.readFileSync(path.join(repo, 'examples/sample-sjis.txt'));
    const page = await openPage(site);
    const transfer = await page.evaluateHandle(
      (data) => {
        const dt = new DataTransfer();
        dt.items.add(new File([new Uint8Array(data)], '旅のノート.txt', { type: 'text/plain' }));
        return dt;
      },
      [...bytes],
    );
    await page.dispatchEvent('#words-pane', 'drop', { dataTransfer: transfer });
    await assert.doesNotReject(page.getByRole('button', { name: '旅のノート.txt を外す' }).waitFor());
    await runCommand(page, '抽出');
    const words = await savedBytes(page, 'UTF-8 で保存');
    assert.ok(words.bytes.equals(runCli(['extract', path.join(repo, 'examples/sample-sjis.txt')]).out));
    assert.equal(await page.locator('#command-line').textContent(), 'nanakamado-cli extract 旅のノート.txt');
    await closePage(page);
  });

  test('several files, one removed again, extracted in their order', async () => {
    const a = fixture('a.txt', 'アルファ と ベータ');
    const b = fixture('b.txt', encodeText('ガンマ', 'CP932'));
    const c = fixture('-c.txt', 'デルタ');
    const page = await openPage(site);
    await chooseFiles(page, [a, b]);
    await chooseFiles(page, [c]);
    await button(page, 'b.txt を外す').click();
    await runCommand(page, '抽出');
    assert.equal(
      await field(page, '抽出語（1 行に 1 語、書き換えられます）').inputValue(),
      'アルファ\nベータ\nデルタ\n',
    );
    assert.equal(await page.locator('#command-line').textContent(), 'nanakamado-cli extract a.txt _c.txt');
    await closePage(page);
  });

  test('the word files saved: the word list and the names, Shift-JIS with CR LF', async () => {
    const page = await openPage(site);
    const list = field(page, '抽出語（1 行に 1 語、書き換えられます）');
    await list.fill('アイ\nウエ\nｶﾞｷﾞ\nヴァ・ー');
    const saved = await savedBytes(page, '抽出語ファイル保存');
    assert.equal(saved.name, 'words.dat');
    // ア 83 41, イ 83 43, ウ 83 45, エ 83 47, ｶﾞｷﾞ as typed (half-width: b6 de b7 de), ヴ 83 94, ァ 83 40,
    // ・ 81 45, ー 81 5b; the text as it stands: no line break after the last line.
    assert.deepEqual(
      [...saved.bytes],
      [
        0x83, 0x41, 0x83, 0x43, 0x0d, 0x0a, 0x83, 0x45, 0x83, 0x47, 0x0d, 0x0a, 0xb6, 0xde, 0xb7, 0xde, 0x0d, 0x0a,
        0x83, 0x94, 0x83, 0x40, 0x81, 0x45, 0x81, 0x5b,
      ],
    );
    await list.fill('アイ\n');
    assert.deepEqual([...(await savedBytes(page, '抽出語ファイル保存')).bytes], [0x83, 0x41, 0x83, 0x43, 0x0d, 0x0a]);
    await list.fill('アイ\nカフェ☕');
    await button(page, '抽出語ファイル保存').click();
    await assert.doesNotReject(page.getByRole('alert').waitFor());
    assert.equal(
      await errorText(page),
      'words.dat に保存できません。\n2 行目の文字 U+2615 は Shift-JIS で書けないため、何も書き込みませんでした。',
    );
    await closePage(page);
  });
});

describe('long work', () => {
  test('a word list too long for a text area: a view, taken into the text area on request', async () => {
    const file = fixture('many.txt', 'アイ '.repeat(20_001));
    const page = await openPage(site);
    await chooseFiles(page, [file]);
    await runCommand(page, '抽出');
    const list = field(page, '抽出語（1 行に 1 語、書き換えられます）');
    assert.equal(await list.isVisible(), false);
    await assert.doesNotReject(page.getByText('20,001 語あります。', { exact: false }).waitFor());
    assert.equal(
      (await page.getByRole('region', { name: '抽出語の一覧（読み取り専用）' }).getByText('アイ').count()) > 0,
      true,
    );
    await button(page, '一覧を書き換えられるようにする（時間がかかります）').click();
    assert.equal(await list.isVisible(), true);
    assert.equal((await list.inputValue()).length, 20_001 * 3);
    await list.press('Control+End');
    await list.pressSequentially('ウエ');
    assert.match(await statusText(page), /抽出しました/);
    assert.equal((await page.locator('#word-count').textContent()).trim(), '20,002 語');
    const saved = await savedBytes(page, 'UTF-8 で保存');
    assert.ok(saved.bytes.equals(Buffer.concat([runCli(['extract', file]).out, Buffer.from('ウエ')])));
    await closePage(page);
  });

  test('打ち切り stops a run in its middle; the page keeps what it had and runs again', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill(sampleText);
    await runCommand(page, '抽出');
    await setOptions(page, { walks: '10', seed: '1' });
    await runCommand(page, '生成');
    const before = await page.locator('#results-body').textContent();
    // A filter that no name passes: the walks go on until stopped.
    await setOptions(page, { names: '10000000', maxWalks: '1000000000', contains: 'ヴヴヴヴヴ' });
    const finished = Number(await page.locator('body').getAttribute('data-finished'));
    await button(page, '生成').click();
    await page
      .locator('#progress-text')
      .filter({ hasText: /生成中/ })
      .waitFor({ timeout: 60_000 });
    await button(page, '打ち切り').click();
    await page.locator(`body[data-finished="${finished + 1}"]`).waitFor({ timeout: 10_000 });
    assert.equal(await statusText(page), '打ち切りました。');
    assert.equal(await page.locator('#results-body').textContent(), before);
    assert.equal(await button(page, '打ち切り').isVisible(), false);
    await setOptions(page, { walks: '100', contains: '' });
    await runCommand(page, '生成');
    assert.match(await statusText(page), /生成しました/);
    assertNoProblems(page);
    await closePage(page);
  });

  test('the page stays responsive while 10 MB are extracted', async () => {
    const unit = Buffer.from(sampleText, 'utf8');
    const big = fixture('big.txt', Buffer.concat(Array(Math.ceil((10 << 20) / unit.length)).fill(unit)));
    const page = await openPage(site);
    await chooseFiles(page, [big]);
    // A timer of the page's own, and the moment the command ends, taken on the page.
    const started = await page.evaluate(() => {
      window.ticks = 0;
      setInterval(() => {
        window.ticks += 1;
      }, 50);
      new MutationObserver(() => {
        window.endedAt ??= performance.now();
      }).observe(document.body, { attributes: true, attributeFilter: ['data-finished'] });
      return performance.now();
    });
    await button(page, '抽出').click();
    const seen = new Set();
    while (Number(await page.locator('body').getAttribute('data-finished')) === 0) {
      seen.add(await page.locator('#elapsed').textContent());
      await page.waitForTimeout(100);
    }
    const { ticks, lasted } = await page.evaluate(
      (start) => ({ ticks: window.ticks, lasted: window.endedAt - start }),
      started,
    );
    assert.equal(await errorText(page), '');
    // A timer of 50 ms ticks 20 times a second on a free page; a page that the core held would
    // tick once at the end. A quarter of the ticks leaves room for a busy machine.
    assert.ok(ticks >= Math.floor(lasted / 200), `the page's timer ticked ${ticks} times in ${lasted} ms`);
    if (lasted > 500) assert.ok(seen.size >= 2, `elapsed time shown: ${[...seen].join(', ')}`);
    // Too many lines for a text area: a view of the lines in sight, the whole list saved.
    const native = runCli(['extract', big]).out;
    const count = native.toString().split('\n').length - 1;
    await assert.doesNotReject(
      page.getByText(`${count.toLocaleString('ja-JP')} 語あります。`, { exact: false }).waitFor(),
    );
    assert.ok((await savedBytes(page, 'UTF-8 で保存')).bytes.equals(native));
    assertNoProblems(page);
    await closePage(page);
  });
});

describe('errors get the CLI messages', () => {
  const cases = [
    { what: 'a bad regular expression', ui: { match: '(ア' }, cli: ['--match', '(ア'] },
    { what: 'a prior out of range', ui: { prior: '1000.5' }, cli: ['--prior', '1000.5'] },
    { what: 'a filter that is not katakana', ui: { startsWith: 'abc' }, cli: ['--starts-with', 'abc'] },
    { what: 'likeness order without a word', ui: { sort: 'like', like: '' }, cli: ['--like', ''] },
    { what: 'a length out of range', ui: { max: '1001' }, cli: ['--max', '1001'] },
    { what: 'names out of range', ui: { names: '0' }, cli: ['--names', '0'] },
    { what: 'a seed out of range', ui: { seed: '18446744073709551616' }, cli: ['--seed', '18446744073709551616'] },
  ];
  for (const { what, ui, cli } of cases) {
    test(what, async () => {
      const page = await openPage(site);
      await field(page, '抽出語（1 行に 1 語、書き換えられます）').fill('アイウ\nカキク\n');
      await setOptions(page, ui);
      await runCommand(page, '生成');
      const native = runCli(['generate', '--words', ...cli, fixture('words.txt', 'アイウ\nカキク\n')]);
      assert.equal(native.status, 2);
      assert.equal(await errorText(page), cliMessage(native.err));
      await closePage(page);
    });
  }

  test('a file without katakana, and one that is gone when it is read', async () => {
    const none = fixture('none.txt', 'no katakana here\n');
    const gone = fixture('gone.txt', 'カタカナ');
    const page = await openPage(site);
    await chooseFiles(page, [none]);
    await runCommand(page, '抽出');
    assert.equal(await errorText(page), cliMessage(runCli(['extract', 'none.txt'], { cwd: folder }).err));
    assert.equal(await errorText(page), 'none.txt: カタカナ語がありません。');
    await button(page, 'none.txt を外す').click();
    await chooseFiles(page, [gone]);
    fs.rmSync(gone);
    await runCommand(page, '抽出');
    assert.equal(await errorText(page), cliMessage(runCli(['extract', 'gone.txt'], { cwd: folder }).err));
    await closePage(page);
  });

  test('nothing to extract or to learn', async () => {
    const page = await openPage(site);
    await runCommand(page, '抽出');
    assert.match(await errorText(page), /入力ウィンドウに文章がありません/);
    await runCommand(page, '生成');
    assert.match(await errorText(page), /抽出ウィンドウに語がありません/);
    await closePage(page);
  });
});

describe('options kept and shared', () => {
  test('kept across a reload, and reset to the defaults', async () => {
    const page = await openPage(site);
    await setOptions(page, { names: '70', order: '4', romaji: true, presets: ['foreign-places'] });
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await openOptions(page);
    assert.equal(await field(page, '名前の数（1〜10000000）').inputValue(), '70');
    assert.equal(await field(page, '次数（直前の何記号を見るか）').inputValue(), '4');
    assert.equal(await field(page, 'ローマ字').isChecked(), true);
    assert.equal(await page.getByRole('checkbox', { name: /foreign-places/ }).isChecked(), true);
    await button(page, '設定を既定に戻す').click();
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await openOptions(page);
    assert.equal(await field(page, '生成回数').inputValue(), '10');
    assert.equal(await field(page, '回数').isChecked(), true);
    assert.equal(await field(page, '次数（直前の何記号を見るか）').inputValue(), 'auto');
    assert.equal(await field(page, '平滑化（まれな並びの扱い）').inputValue(), 'auto');
    assert.equal(await field(page, 'ローマ字').isChecked(), false);
    assert.equal(await page.getByRole('checkbox', { name: /foreign-places/ }).isChecked(), false);
    await closePage(page);
  });

  test('共有リンク puts the options in the address, never the text', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill('ヒミツノブンショウ');
    await runCommand(page, '抽出');
    await setOptions(page, { order: '3', endsWith: 'ワ', seed: '99' });
    await button(page, '共有リンク').click();
    const address = page.url();
    assert.ok(!decodeURIComponent(address).includes('ヒミツ'), address);
    assert.match(decodeURIComponent(address), /order=3&endsWith=ワ&seed=99/);
    await button(page, '設定を既定に戻す').click();
    const other = await openPage(site, { hash: new URL(address).hash });
    await openOptions(other);
    assert.equal(await field(other, '次数（直前の何記号を見るか）').inputValue(), '3');
    assert.equal(await field(other, 'で終わる（いずれか、空白区切り）').inputValue(), 'ワ');
    assert.equal(await field(other, '乱数の種').inputValue(), '99');
    assert.equal(await field(other, kInputLabel).inputValue(), '');
    await closePage(other);
    const bad = await openPage(site, { hash: '#order=9&walks=100' });
    assert.match(await errorText(bad), /order/);
    assert.equal(await field(bad, '生成回数').inputValue(), '100');
    await closePage(bad);
    await closePage(page);
  });
});

describe('a person at the keyboard and on a phone', () => {
  test('keyboard only: type, extract, generate, stop; every stop has a name and a visible focus', async () => {
    const page = await openPage(site);
    const visited = [];
    const focused = () =>
      page.evaluate(() => {
        const el = document.activeElement;
        const labelled = el.getAttribute('aria-labelledby');
        const name =
          el.getAttribute('aria-label') ||
          (labelled && document.getElementById(labelled)?.textContent) ||
          (el.labels?.[0]?.textContent ?? '') ||
          el.textContent;
        const style = getComputedStyle(el);
        return {
          id: el.id,
          tag: el.tagName,
          name: name.trim(),
          outline: `${style.outlineStyle} ${style.outlineWidth}`,
        };
      });
    // Tab from the top to the input text, through every control to the end of the page.
    for (let i = 0; i < 80; ++i) {
      await page.keyboard.press('Tab');
      const here = await focused();
      if (here.tag === 'BODY' || visited.some((seen) => seen.id === here.id && here.id !== '')) break;
      visited.push(here);
    }
    for (const stop of visited) {
      assert.notEqual(stop.name, '', `a control without a name: ${stop.tag}#${stop.id}`);
      assert.match(stop.outline, /^solid [2-9]/, `no visible focus on ${stop.name}`);
    }
    const names = visited.map((stop) => stop.name);
    for (const expected of [
      '新規作成',
      kInputLabel,
      'ファイルを開く...',
      '抽出',
      '生成',
      '生成回数',
      '乱数の種',
      'コピー',
      '単語ファイル保存',
      'コマンドをコピー',
    ]) {
      assert.ok(
        names.some((name) => name.startsWith(expected)),
        `${expected} is not reached by Tab: ${names.join(' / ')}`,
      );
    }

    await field(page, kInputLabel).focus();
    await page.keyboard.type('ミュンヘン チューリッヒ コーヒー ブレッツェル カウンター テーブル');
    await page.keyboard.press('Tab'); // ファイルを開く...
    await page.keyboard.press('Tab'); // 文字コード
    await page.keyboard.press('Tab'); // 抽出
    assert.equal((await focused()).name, '抽出');
    const finished = Number(await page.locator('body').getAttribute('data-finished'));
    await page.keyboard.press('Enter');
    await page.locator(`body[data-finished="${finished + 1}"]`).waitFor();
    assert.match(await statusText(page), /抽出しました: 6 語/);
    await field(page, '乱数の種').focus();
    await page.keyboard.type('5');
    await page.keyboard.press('Enter'); // submits the generate form
    await page.locator(`body[data-finished="${finished + 2}"]`).waitFor();
    assert.match(await statusText(page), /生成しました/);
    assertNoProblems(page);
    await closePage(page);
  });

  for (const [width, height] of [
    [1280, 800],
    [375, 812],
  ]) {
    test(`screenshot at ${width}×${height}, nothing wider than the window`, async () => {
      const page = await openPage(site, { viewport: { width, height } });
      await chooseFiles(page, [path.join(repo, 'examples/sample-sjis.txt')]);
      await runCommand(page, '抽出');
      await setOptions(page, { names: '40', order: '2', romaji: true, seed: '7' });
      await page.getByText('生成の設定', { exact: true }).click();
      await runCommand(page, '生成');
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `the page is ${overflow} px wider than the window`);
      fs.mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: path.join(shots, `page-${width}x${height}.png`) });
      await page.screenshot({ path: path.join(shots, `page-${width}x${height}-full.png`), fullPage: true });
      await closePage(page);
    });
  }
});

describe('offline', () => {
  test('once loaded, the page works with its server gone', async () => {
    const own = await startServer(webRoot);
    const page = await openPage(site, { url: own.url });
    try {
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
      });
      await page.reload();
      await page.locator('body[data-ready="true"]').waitFor();
      await own.close();
      await page.reload();
      await page.locator('body[data-ready="true"]').waitFor({ timeout: 30_000 });
      await field(page, kInputLabel).fill('オフラインでもカタカナ');
      await runCommand(page, '抽出');
      await setOptions(page, { presets: ['japanese-places'], names: '5', seed: '2' });
      await runCommand(page, '生成');
      assert.equal(await errorText(page), '');
      const native = runCli([
        'generate',
        '--words',
        '--from',
        'utf-8',
        '--preset',
        'japanese-places',
        '--names',
        '5',
        '--auto',
        '--seed',
        '2',
        fixture('offline-words.txt', 'オフライン\nカタカナ\n'),
      ]);
      assert.ok((await savedBytes(page, 'UTF-8 テキスト保存')).bytes.equals(native.out));
    } finally {
      await closePage(page);
      await own.close();
    }
  });
});
