// The page in Debian's chromium, driven as a person drives it (controls found by their accessible
// names), against the native nanakamado-cli on the same text, options and seed.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  button,
  chooseFiles,
  closePage,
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
  sitePresets,
  startSite,
  statusText,
  temporaryFolder,
  unfold,
  webRoot,
  workKept,
} from './harness.mjs';
import { startServer } from './static_server.mjs';

const kInputLabel = '入力文（入力・貼り付け、またはファイルをここへドロップ）';
const kWordsLabel = '抽出語（1 行に 1 語、書き換えられます）';
const kNamesLabel = '作る名前の数（1〜10000000）';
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

// A preset's box, by the description the page shows.
const presetBox = (page, name) =>
  page.getByRole('checkbox', { name: new RegExp(`^${sitePresets()[name].description.replace(/[()（）]/g, '\\$&')}`) });

// Sets the generation options a case names, through their labels.
async function setOptions(page, ui) {
  const expert = ['walks', 'maxWalks', 'seed', 'smoothing', 'order', 'prior', 'match', 'timeLimit'].some(
    (key) => ui[key] !== undefined,
  );
  await openOptions(page, { expert });
  if (ui.walks) {
    await field(page, '試す回数で決める').check();
    await field(page, '試す回数').selectOption(ui.walks);
  }
  if (ui.names) {
    if (expert) await field(page, '名前の数で決める').check();
    await field(page, kNamesLabel).fill(ui.names);
  }
  if (ui.maxWalks) await field(page, '試す回数の上限').fill(ui.maxWalks);
  if (ui.seed !== undefined) await field(page, '再現用の番号').fill(ui.seed);
  if (ui.smoothing) await field(page, 'まれなつながりの扱い').selectOption(ui.smoothing);
  if (ui.order) await field(page, '前の何音を見るか').selectOption(ui.order);
  if (ui.prior) await field(page, '見たことのないつながりの出やすさ').fill(ui.prior);
  for (const [key, name] of [
    ['min', '最短'],
    ['max', '最長'],
  ]) {
    if (ui[key] === undefined) continue;
    const fixed = /^[0-9０-９]+$/.test(ui[key]);
    await field(page, `${name}の長さの決め方`).selectOption(fixed ? 'fixed' : ui[key]);
    if (fixed) await field(page, `${name}の字数（0〜1000）`).fill(ui[key]);
  }
  const texts = {
    startsWith: 'で始まる',
    endsWith: 'で終わる',
    contains: 'を含む',
    excludes: 'を含まない',
    match: '名前の型（正規表現）',
    timeLimit: '時間の上限（秒）',
  };
  for (const [key, label] of Object.entries(texts)) {
    if (ui[key] !== undefined) await field(page, label).fill(ui[key]);
  }
  if (ui.sort) await field(page, '並べ方').selectOption(ui.sort);
  if (ui.like) await field(page, '似ている順の基準の語').fill(ui.like);
  if (ui.romaji) await field(page, 'ローマ字').check();
  if (ui.score) await field(page, 'ありそうな度合い').check();
  if (ui.presets) await unfold(page, '用意された語リストも学習する');
  for (const name of ui.presets ?? []) await presetBox(page, name).check();
}

// The command line the page shows, run by a shell in a folder that holds the word list the page
// saves as words.txt.
async function runShownCommand(page) {
  await unfold(page, '同じ名前を出すコマンド（コマンドライン版）');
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

const names = async (page) => (await page.locator('#results-body td.name').allTextContents()).map((t) => t.trim());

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
  // out by hand for the native tool on the original file. The page asks for 20 names and chooses
  // the model's settings on the words unless a case sets them.
  const cases = [
    { encoding: 'shift-jis', ui: { seed: '7' }, cli: ['--auto', '--names', '20', '--seed', '7'] },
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
    // Full-width digits, as a Japanese input method types them.
    {
      encoding: 'utf-16be-bom',
      ui: {
        names: '１５',
        min: 'none',
        max: 'none',
        startsWith: 'カ ス',
        excludes: 'ン',
        sort: 'score',
        seed: '18446744073709551615',
        maxWalks: '５００００',
      },
      cli: [
        '--auto',
        '--names',
        '15',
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
    // Smoothing that mixes in shorter runs takes no prior: the field is off and gives none.
    {
      encoding: 'utf-8',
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
      // Settings the core chose are said beside the results, as the tool's --verbose names them.
      const note = page.locator('#model-note');
      if (cli.includes('--auto') || cli.includes('auto')) {
        const used = /^nanakamado-cli: 使う設定: --smoothing (\S+) --order (\d)/m.exec(
          runCli(['generate', ...cli, '--verbose', file]).err,
        );
        const how = used[1] === 'kn' ? '短いつながりと混ぜてならす' : '見たつながりを優先';
        assert.match(
          await note.textContent(),
          new RegExp(`^語に合わせて選んだ作り方: 前の ${used[2]} 音を見て、${how}`),
        );
      } else {
        assert.equal(await note.isVisible(), false);
      }
      const native = runCli(['generate', ...cli, file]);
      assert.equal(native.status, 0, native.err);
      assert.ok(native.out.length > 0);
      const text = await savedBytes(page, 'UTF-8 テキスト保存');
      assert.equal(text.bytes.toString(), native.out.toString());
      assert.ok(text.bytes.equals(native.out));

      const json = await savedBytes(page, 'データ形式（JSON）で保存');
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
    await unfold(page, '同じ名前を出すコマンド（コマンドライン版）');
    assert.equal(await page.locator('#command-line').textContent(), 'nanakamado-cli extract -');
    await closePage(page);
  });

  test('preset lists alone, with their source in Japanese and their licence', async () => {
    const page = await openPage(site);
    await unfold(page, '用意された語リストも学習する');
    await page.getByText('語リストの出典とライセンス').click();
    await assert.doesNotReject(page.getByText(/IPA\s+辞書（mecab-ipadic）から/).waitFor());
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
      '--auto',
      '--names',
      '40',
      '--seed',
      '21',
    ]);
    assert.ok((await savedBytes(page, 'UTF-8 テキスト保存')).bytes.equals(native.out));
    assert.match(await page.locator('#command-line').textContent(), /--preset foreign-family --preset japanese-given/);
    await closePage(page);
  });
});

describe('names at the first press', () => {
  test('the defaults give the 20 names asked; もっと生成 adds others, none repeated', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill(sampleText);
    await runCommand(page, '抽出');
    await runCommand(page, '生成');
    assert.equal(await errorText(page), '');
    const first = await names(page);
    assert.equal(first.length, 20);
    assert.match(await statusText(page), /^生成しました: 名前 20 個（再現用の番号 \d+）/);
    await runCommand(page, 'もっと生成');
    const more = await names(page);
    assert.ok(more.length > 20, `${more.length} names after もっと生成`);
    assert.deepEqual(more.slice(0, 20), first);
    assert.equal(new Set(more).size, more.length, 'no name twice');
    assert.equal((await page.locator('#result-count').textContent()).trim(), `${more.length} 個`);
    const text = (await savedBytes(page, 'UTF-8 テキスト保存')).bytes.toString();
    assert.deepEqual(text.split('\n').slice(0, -1), more);
    assertNoProblems(page);
    await closePage(page);
  });

  test('もっと生成 on a list that can make only a few names repeats none of them', async () => {
    const page = await openPage(site);
    // Bigram walks of アイ and イウ: the one new name is アイウ, whatever the seed.
    await field(page, kWordsLabel).fill('アイ\nイウ\n');
    await setOptions(page, { smoothing: 'backoff', order: '1', prior: '0', min: 'none', max: 'none', maxWalks: '500' });
    await runCommand(page, '生成');
    assert.deepEqual(await names(page), ['アイウ']);
    await runCommand(page, 'もっと生成');
    assert.deepEqual(await names(page), ['アイウ']);
    assert.match(await statusText(page), /^名前を 0 個足しました（全部で 1 個）。/);
    assert.match(
      await errorText(page),
      /^この抽出語からは、一覧にない新しい名前を作れませんでした。作れた名前（1 個）は、すべて一覧にあるものでした。抽出語を増やすか/,
    );
    await closePage(page);
  });

  // Each case: a word list, the options, and the words the page must say.
  const cases = [
    {
      what: 'a list whose every name is one of its own words',
      words: 'アイ\n',
      ui: { smoothing: 'backoff', order: '1', prior: '0', maxWalks: '2000' },
      says: /この抽出語からは、新しい名前を作れませんでした。.*抽出語を増やすか/,
    },
    {
      what: 'a filter no name passes',
      words: 'アイウ\nカキク\nサシス\n',
      ui: { contains: 'ヴヴヴ', maxWalks: '2000' },
      says: /この抽出語と条件からは、新しい名前を作れませんでした。.*条件をゆるめるか/,
    },
  ];
  for (const { what, words, ui, says } of cases) {
    test(`no name: ${what}, said in plain words with what to try`, async () => {
      const page = await openPage(site);
      await field(page, kWordsLabel).fill(words);
      await setOptions(page, ui);
      await runCommand(page, '生成');
      assert.match(await errorText(page), says);
      assert.doesNotMatch(await errorText(page), /--|U_/);
      assert.equal((await page.locator('#result-count').textContent()).trim(), '0 個');
      await closePage(page);
    });
  }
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

  test("an opened file's text can be seen, as it is read", async () => {
    const page = await openPage(site);
    await chooseFiles(page, [path.join(repo, 'examples/sample-sjis.txt')]);
    await button(page, 'sample-sjis.txt の中身を見る').click();
    const view = page.getByRole('region', { name: 'ファイルの中身（読み取り専用）' });
    await assert.doesNotReject(view.getByText('朝六時、ミュンヘン中央駅のホームはまだ薄暗かった。').waitFor());
    assert.equal(
      await page.locator('#file-preview-title').textContent(),
      'sample-sjis.txt の中身（Shift-JIS として読んだもの）',
    );
    await button(page, '閉じる').click();
    assert.equal(await view.isVisible(), false);
    await closePage(page);
  });

  test("a preview the core cannot make says the core's reason, not the file's", async () => {
    const page = await openPage(site);
    await chooseFiles(page, [path.join(repo, 'examples/sample-sjis.txt')]);
    // The module stops at the next call, as it does where nothing can catch a fault.
    const [worker] = page.workers();
    await worker.evaluate(() => {
      self.onmessage = () => {
        throw new Error('unreachable');
      };
    });
    await button(page, 'sample-sjis.txt の中身を見る').click();
    await page.getByRole('alert').waitFor();
    assert.equal(
      await errorText(page),
      '計算部が止まりました。もう一度お試しください。大きな文章のときは、分けて入れてみてください。',
    );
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
    assert.equal(await field(page, kWordsLabel).inputValue(), 'アルファ\nベータ\nデルタ\n');
    assert.equal(await page.locator('#command-line').textContent(), 'nanakamado-cli extract a.txt _c.txt');
    await closePage(page);
  });

  test('the word files saved: the word list and the names, Shift-JIS with CR LF', async () => {
    const page = await openPage(site);
    const list = field(page, kWordsLabel);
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

describe('long work and large texts', () => {
  test('a word list too long for a text area: a view, taken into the text area on request', async () => {
    const file = fixture('many.txt', 'アイ '.repeat(20_001));
    const page = await openPage(site);
    await chooseFiles(page, [file]);
    await runCommand(page, '抽出');
    const list = field(page, kWordsLabel);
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
    assert.equal((await page.locator('#word-count').textContent()).trim(), '20,002 語');
    const saved = await savedBytes(page, 'UTF-8 で保存');
    assert.ok(saved.bytes.equals(Buffer.concat([runCli(['extract', file]).out, Buffer.from('ウエ')])));
    await closePage(page);
  });

  test('a large text pasted is shown read-only in a view, and extracted as it is', async () => {
    const page = await openPage(site);
    const big = sampleText.repeat(Math.ceil(1_200_000 / sampleText.length));
    await field(page, kInputLabel).focus();
    await page.evaluate((text) => {
      const paste = new ClipboardEvent('paste', { clipboardData: new DataTransfer(), bubbles: true, cancelable: true });
      paste.clipboardData.setData('text/plain', text);
      document.activeElement.dispatchEvent(paste);
    }, big);
    const view = page.getByRole('region', { name: '入力文の表示（読み取り専用）' });
    await assert.doesNotReject(view.waitFor());
    assert.equal(await field(page, kInputLabel).isVisible(), false);
    assert.match(await page.locator('#input-note').textContent(), /大きな文章のため、書き換えずに表示しています/);
    await runCommand(page, '抽出');
    const words = await savedBytes(page, 'UTF-8 で保存');
    assert.ok(words.bytes.equals(runCli(['extract', '-'], { stdin: Buffer.from(big) }).out));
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

describe('memory', () => {
  test("a run that grew the module's memory far beyond its size at rest gets a fresh worker", async () => {
    const unit = Buffer.from(sampleText, 'utf8');
    const big = fixture('fifty.txt', Buffer.concat(Array(Math.ceil((50 << 20) / unit.length)).fill(unit)));
    const page = await openPage(site);
    const started = [];
    page.on('worker', (worker) => started.push(worker));
    await chooseFiles(page, [big]);
    await runCommand(page, '抽出');
    assert.match(await statusText(page), /抽出しました/);
    // The old worker goes once the run has answered; the fresh one starts then.
    for (let wait = 0; wait < 100 && started.length === 0; ++wait) await page.waitForTimeout(100);
    assert.equal(started.length, 1, 'one fresh worker after the large run');
    // The fresh worker runs the next command.
    await button(page, 'クリア').click();
    await field(page, kWordsLabel).fill('アイウ\nカキク\nサシス\n');
    await setOptions(page, { names: '3' });
    await runCommand(page, '生成');
    assert.match(await statusText(page), /生成しました/);
    await fs.promises.rm(big);
    await closePage(page);
  });
});

describe('messages a namer can act on', () => {
  // Values the page checks against the CLI's ranges before it runs, and faults the core finds,
  // each said with the page's field names, never an option of the CLI or a library's code, and
  // shown at that field (marked, the message under it, its folds opened, the focus on it).
  const cases = [
    {
      what: 'a bad pattern',
      ui: { match: '(ア' },
      says: '「名前の型」の正規表現を使えません（「(」と「)」の数が合いません、2 文字目）: (ア',
      at: '名前の型（正規表現）',
    },
    {
      what: 'a value out of range',
      ui: { prior: '1000.5' },
      says: '「見たことのないつながりの出やすさ」には 0 以上 1000 以下の数（小数は 6 桁まで）を入れてください。',
      at: '見たことのないつながりの出やすさ',
    },
    {
      what: 'a filter that is not katakana',
      ui: { startsWith: 'abc' },
      says: '「で始まる」にはカタカナ（ー、・を含む）を指定してください: "abc"',
      at: 'で始まる',
    },
    {
      what: 'likeness order without a word',
      ui: { sort: 'like' },
      says: '「似ている順の基準の語」にはカタカナの語を指定してください。',
      at: '似ている順の基準の語',
    },
    {
      what: 'a length out of range',
      ui: { max: '1001' },
      says: '「最長の長さ」には 0〜1000 の整数を入れてください。',
      at: '最長の長さ',
    },
    {
      what: 'a seed out of range',
      ui: { seed: '18446744073709551616' },
      says: '「再現用の番号」には 0〜18446744073709551615 の整数を入れてください。',
      at: '再現用の番号',
    },
    {
      what: 'a shortest length above the longest',
      ui: { min: '8', max: '3' },
      says: '「最短の長さ」8 と「最長の長さ」3 は両立しません（最短の長さが最長の長さを超えると、どの名前も作れません）。',
      at: '最短の長さ',
    },
    {
      what: 'a shortest length above the one estimated for the longest',
      ui: { min: '6' },
      says: '「最短の長さ」6 と「最長の長さ」抽出語から推定（推定した 5 字）は両立しません（最短の長さが最長の長さを超えると、どの名前も作れません）。',
      at: '最短の長さ',
    },
  ];
  for (const { what, ui, says, at } of cases) {
    test(what, async () => {
      const page = await openPage(site);
      await field(page, kWordsLabel).fill('アイウ\nカキク\n');
      await setOptions(page, ui);
      // The options folded away: the message opens them again at its field.
      const options = page.locator('#options-details');
      if (await options.evaluate((element) => element.open))
        await page.getByText('生成の設定', { exact: true }).click();
      await runCommand(page, '生成');
      assert.equal(await errorText(page), says);
      assert.equal(await field(page, at).getAttribute('aria-invalid'), 'true');
      assert.ok(await field(page, at).isVisible(), `${at} is in sight`);
      assert.ok(await field(page, at).evaluate((box) => box.contains(document.activeElement)), `${at} has the focus`);
      // Said under the field too, as its description.
      const note = page.locator('[data-message-note]');
      assert.equal((await note.textContent()).trim(), says);
      assert.ok(await note.isVisible(), 'the message is in sight at its field');
      assert.ok(
        (await field(page, at).getAttribute('aria-describedby')).split(' ').includes(await note.getAttribute('id')),
      );
      // A change of the options takes the mark and the message away.
      await field(page, 'ローマ字').check();
      assert.equal(await field(page, at).getAttribute('aria-invalid'), null);
      assert.equal(await note.count(), 0);
      await closePage(page);
    });
  }

  test('a number of names out of range is refused at its field as it is typed', async () => {
    const page = await openPage(site);
    await field(page, kWordsLabel).fill('アイウ\nカキク\n');
    await setOptions(page, { names: '0' });
    assert.equal(
      (await page.locator('#names-error').textContent()).trim(),
      '「作る名前の数」には 1〜10000000 の整数を入れてください。',
    );
    assert.equal(await field(page, kNamesLabel).getAttribute('aria-invalid'), 'true');
    await runCommand(page, '生成');
    assert.equal(await errorText(page), '設定に直すところがあります。赤字の説明を見てください。');
    assert.equal((await page.locator('#result-count').textContent()).trim(), '0 個');
    await setOptions(page, { names: '20' });
    assert.equal(await page.locator('#names-error').isVisible(), false);
    assert.equal(await field(page, kNamesLabel).getAttribute('aria-invalid'), 'false');
    await closePage(page);
  });

  test('a file without katakana, and one that is gone when it is read', async () => {
    const none = fixture('none.txt', 'no katakana here\n');
    const gone = fixture('gone.txt', 'カタカナ');
    const page = await openPage(site);
    await chooseFiles(page, [none]);
    await runCommand(page, '抽出');
    assert.equal(await errorText(page), 'none.txt: カタカナ語がありません。');
    await button(page, 'none.txt を外す').click();
    await chooseFiles(page, [gone]);
    fs.rmSync(gone);
    await runCommand(page, '抽出');
    assert.equal(await errorText(page), 'gone.txt: 読み込めません: ファイルが見つかりません。');
    await closePage(page);
  });

  test('a file that gives no word in the encoding chosen: the encodings it might be in', async () => {
    const page = await openPage(site);
    await chooseFiles(page, [path.join(repo, 'examples/sample-sjis.txt')]);
    await unfold(page, 'ファイルの文字コード');
    await field(page, '文字コード').selectOption('euc-jp');
    await runCommand(page, '抽出');
    assert.equal(
      await errorText(page),
      'sample-sjis.txt: カタカナ語がありません。\n' +
        'sample-sjis.txt は文字コードが違うのかもしれません。「ファイルの文字コード」で「自動判定」か「Shift-JIS」を選んで、もう一度「抽出」を押してください。',
    );
    await field(page, '文字コード').selectOption('auto');
    await runCommand(page, '抽出');
    assert.equal(await errorText(page), '');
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

describe('nothing lost', () => {
  test('the text, its files, the words, the names and the favourites survive a reload', async () => {
    const context = await site.browser.newContext({
      acceptDownloads: true,
      viewport: { width: 1280, height: 800 },
      permissions: ['clipboard-read', 'clipboard-write'],
    });
    const page = await openPage(site, { context });
    const file = fixture('kept.txt', encodeText('ケヤキ と カエデ', 'CP932'));
    await field(page, kInputLabel).fill(sampleText);
    await chooseFiles(page, [file]);
    await runCommand(page, '抽出');
    await setOptions(page, { names: '10', romaji: true });
    await runCommand(page, '生成');
    const shown = await names(page);
    const [liked] = shown;
    await button(page, `${liked} を気に入りにする`).click();
    assert.equal(await button(page, `${liked} を気に入りにする`).getAttribute('aria-pressed'), 'true');
    await button(page, `${shown[1]} をコピー`).click();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shown[1]);
    await workKept(page);
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    assert.equal(await field(page, kInputLabel).inputValue(), sampleText);
    await assert.doesNotReject(button(page, 'kept.txt を外す').waitFor());
    assert.ok((await field(page, kWordsLabel).inputValue()).includes('カエデ'));
    assert.deepEqual(await names(page), shown);
    assert.equal((await page.locator('#results-body td.romaji').count()) > 0, true);
    assert.deepEqual(await page.locator('#favourite-list li > span').allTextContents(), [liked]);
    // Saved as a word file, as the results are.
    const saved = await savedBytes(page, '気に入りを単語ファイル保存');
    assert.ok(saved.bytes.equals(encodeText(`${liked}\r\n`, 'CP932')));
    await closePage(page);
  });

  test('what an older version or a hand kept in the browser never stops the page', async () => {
    const page = await openPage(site);
    await page.evaluate(async () => {
      localStorage.setItem('nanakamado.options', '[1, "x"]');
      localStorage.setItem('nanakamado.favourites', '["ケヤキ", 5, null]');
      localStorage.setItem(
        'nanakamado.history',
        JSON.stringify([
          { when: 1, options: { amount: 'names', names: '5' }, found: 5 },
          'x',
          { when: 2, options: { amount: 'names', names: '3', seed: '9' }, found: 3 },
        ]),
      );
      const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open('nanakamado', 1);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      await new Promise((resolve, reject) => {
        const transaction = db.transaction('work', 'readwrite');
        transaction
          .objectStore('work')
          .put({ input: { text: 5, files: 'x' }, words: ['ア'], results: { rows: 'x' } }, 'work');
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
      });
      db.close();
    });
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor({ timeout: 30_000 });
    assert.match(await statusText(page), /^準備ができました。/);
    assert.equal(await field(page, kInputLabel).inputValue(), '');
    assert.equal(await field(page, kWordsLabel).inputValue(), '');
    assert.deepEqual(await names(page), []);
    assert.deepEqual(await page.locator('#favourite-list li > span').allTextContents(), ['ケヤキ']);
    assert.equal((await page.locator('#history-count').textContent()).trim(), '1 回');
    assert.match(await page.locator('#history-list li > span').textContent(), /・3 個・番号 9・名前 3 個$/);
    assertNoProblems(page);
    await closePage(page);
  });

  test('新規作成 empties the panes and 元に戻す brings them back', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill('ケヤキ と カエデ と イチョウ');
    await runCommand(page, '抽出');
    await runCommand(page, '生成');
    const before = await names(page);
    const command = await page.locator('#command-line').textContent();
    const note = await page.locator('#model-note').textContent();
    assert.match(note, /^語に合わせて選んだ作り方: /);
    await button(page, '新規作成').click();
    assert.equal(await field(page, kInputLabel).inputValue(), '');
    assert.equal(await field(page, kWordsLabel).inputValue(), '');
    assert.deepEqual(await names(page), []);
    assert.equal(await button(page, 'もっと生成').isDisabled(), true);
    assert.equal(await page.locator('#command-line').textContent(), '（まだ実行していません）');
    await button(page, '元に戻す').click();
    assert.equal(await field(page, kInputLabel).inputValue(), 'ケヤキ と カエデ と イチョウ');
    assert.equal(await field(page, kWordsLabel).inputValue(), 'ケヤキ\nカエデ\nイチョウ\n');
    assert.deepEqual(await names(page), before);
    assert.equal(await button(page, '元に戻す').isVisible(), false);
    // The whole of what 新規作成 cleared: もっと生成 adds to the names again, the command line and
    // the model's note are those of the run.
    assert.equal(await page.locator('#command-line').textContent(), command);
    assert.equal(await page.locator('#model-note').textContent(), note);
    await runCommand(page, 'もっと生成');
    assert.deepEqual((await names(page)).slice(0, before.length), before);
    assert.match(await statusText(page), /^名前を \d+ 個足しました/);
    await closePage(page);
  });

  test('印刷 prints the names alone', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill(sampleText);
    await runCommand(page, '抽出');
    await setOptions(page, { names: '5', romaji: true });
    await runCommand(page, '生成');
    const shown = await names(page);
    await page.evaluate(() => {
      window.print = () => {
        window.printed = true;
      };
    });
    await button(page, '印刷').click();
    assert.equal(await page.evaluate(() => window.printed), true);
    await page.emulateMedia({ media: 'print' });
    const printed = await page.evaluate(() => document.body.innerText.trim());
    assert.deepEqual(printed.split('\n'), shown);
    await closePage(page);
  });

  test('the history runs an earlier run again, the same names', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill(sampleText);
    await runCommand(page, '抽出');
    await setOptions(page, { names: '8' });
    await runCommand(page, '生成');
    const first = await names(page);
    await setOptions(page, { names: '3' });
    await runCommand(page, '生成');
    await unfold(page, 'これまでの生成 2 回');
    const again = page.getByRole('button', { name: /の生成をもう一度$/ });
    assert.equal(await again.count(), 2);
    const finished = Number(await page.locator('body').getAttribute('data-finished'));
    await again.nth(1).click();
    await page.locator(`body[data-finished="${finished + 1}"]`).waitFor();
    assert.deepEqual(await names(page), first);
    assert.equal(await field(page, kNamesLabel).inputValue(), '8');
    await closePage(page);
  });
});

describe('options kept and shared', () => {
  test('kept across a reload, and reset to the defaults', async () => {
    const page = await openPage(site);
    await setOptions(page, { names: '70', order: '4', romaji: true, presets: ['foreign-places'] });
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await openOptions(page, { expert: true });
    assert.equal(await field(page, kNamesLabel).inputValue(), '70');
    assert.equal(await field(page, '前の何音を見るか').inputValue(), '4');
    assert.equal(await field(page, 'ローマ字').isChecked(), true);
    assert.equal(await presetBox(page, 'foreign-places').isChecked(), true);
    await button(page, '設定を既定に戻す').click();
    await page.reload();
    await page.locator('body[data-ready="true"]').waitFor();
    await openOptions(page, { expert: true });
    assert.equal(await field(page, kNamesLabel).inputValue(), '20');
    assert.equal(await field(page, '名前の数で決める').isChecked(), true);
    assert.equal(await field(page, '前の何音を見るか').inputValue(), 'auto');
    assert.equal(await field(page, 'まれなつながりの扱い').inputValue(), 'auto');
    assert.equal(await field(page, 'ローマ字').isChecked(), false);
    await unfold(page, '用意された語リストも学習する');
    assert.equal(await presetBox(page, 'foreign-places').isChecked(), false);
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
    await openOptions(other, { expert: true });
    assert.equal(await field(other, '前の何音を見るか').inputValue(), '3');
    assert.equal(await field(other, 'で終わる').inputValue(), 'ワ');
    assert.equal(await field(other, '再現用の番号').inputValue(), '99');
    assert.equal(await field(other, kInputLabel).inputValue(), '');
    await closePage(other);
    const bad = await openPage(site, { hash: '#order=9&walks=100' });
    assert.match(await errorText(bad), /order/);
    await openOptions(bad, { expert: true });
    assert.equal(await field(bad, '試す回数').inputValue(), '100');
    await closePage(bad);
    await closePage(page);
  });
});

// The controls reached by Tab, from the top to the end of the page: each with its name, ring
// and box, and the status bar's box at that moment.
async function tabStops(page) {
  const stops = [];
  // From the first control, reached by the keyboard (a ring shows for the keyboard's focus).
  await page.getByRole('link', { name: '使い方' }).focus();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Shift+Tab');
  for (let i = 0; i < 120; ++i) {
    if (i > 0) await page.keyboard.press('Tab');
    const here = await page.evaluate(() => {
      const el = document.activeElement;
      const labelled = el.getAttribute('aria-labelledby');
      const name =
        el.getAttribute('aria-label') ||
        (labelled && document.getElementById(labelled)?.textContent) ||
        (el.labels?.[0]?.textContent ?? '') ||
        el.textContent;
      const style = getComputedStyle(el);
      const box = el.getBoundingClientRect();
      const bar = document.querySelector('.status-bar').getBoundingClientRect();
      return {
        key: `${el.tagName}#${el.id}:${name}`,
        tag: el.tagName,
        name: name.trim(),
        outline: `${style.outlineStyle} ${style.outlineWidth}`,
        hidden: box.height > 0 && box.bottom > bar.top && box.top < bar.bottom && !el.closest('.status-bar'),
      };
    });
    if (here.tag === 'BODY' || stops.some((seen) => seen.key === here.key)) break;
    stops.push(here);
  }
  return stops;
}

describe('a person at the keyboard and on a phone', () => {
  test('keyboard only: type, extract, generate; every stop has a name, a visible ring, and is not under the status bar', async () => {
    for (const viewport of [
      { width: 1280, height: 800 },
      { width: 375, height: 812 },
    ]) {
      const page = await openPage(site, { viewport });
      await field(page, kInputLabel).fill(sampleText);
      await runCommand(page, '抽出');
      await runCommand(page, '生成');
      await openOptions(page, { expert: true });
      const stops = await tabStops(page);
      for (const stop of stops) {
        assert.notEqual(stop.name, '', `a control without a name: ${stop.key}`);
        assert.match(stop.outline, /^solid [2-9]/, `no visible focus on ${stop.name}`);
        assert.equal(stop.hidden, false, `${stop.name} is under the status bar at ${viewport.width} px`);
      }
      const reached = stops.map((stop) => stop.name);
      for (const expected of [
        '使い方',
        '新規作成',
        kInputLabel,
        'ファイルを開く...',
        '抽出',
        '整列並べ替え',
        '抽出語ファイル保存',
        'UTF-8 で保存',
        '作る名前の数',
        '生成',
        '再現用の番号',
        'コピー',
        '単語ファイル保存',
      ]) {
        assert.ok(
          reached.some((name) => name.startsWith(expected)),
          `${expected} is not reached by Tab: ${reached.join(' / ')}`,
        );
      }
      await closePage(page);
    }

    const page = await openPage(site);
    await field(page, kInputLabel).focus();
    await page.keyboard.type('ミュンヘン チューリッヒ コーヒー ブレッツェル カウンター テーブル');
    await page.keyboard.press('Tab'); // ファイルを開く...
    await page.keyboard.press('Tab'); // 抽出
    const finished = Number(await page.locator('body').getAttribute('data-finished'));
    await page.keyboard.press('Enter');
    await page.locator(`body[data-finished="${finished + 1}"]`).waitFor();
    assert.match(await statusText(page), /抽出しました: 6 語/);
    await field(page, kNamesLabel).focus();
    await page.keyboard.press('Enter'); // submits the generate form
    await page.locator(`body[data-finished="${finished + 2}"]`).waitFor();
    assert.match(await statusText(page), /生成しました/);
    assertNoProblems(page);
    await closePage(page);
  });

  test('keyboard only: the focus keeps its place where a press takes its button away', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill(sampleText);
    await runCommand(page, '抽出');
    await setOptions(page, { names: '3' });
    await runCommand(page, '生成');
    const [first, second] = await names(page);
    for (const name of [first, second]) {
      await button(page, `${name} を気に入りにする`).focus();
      await page.keyboard.press('Space');
    }
    // A favourite taken away: the focus on the next one's ×, then, with none left, on the
    // list's first command.
    await button(page, `${first} を気に入りから外す`).focus();
    await page.keyboard.press('Enter');
    assert.equal(await focusedName(page), `${second} を気に入りから外す`);
    await page.keyboard.press('Enter');
    assert.equal(await focusedName(page), '気に入りをコピー');
    // A run of the history: its list is drawn again, the focus goes to the names it gave.
    await page.locator('summary', { hasText: 'これまでの生成' }).focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    assert.match(await focusedName(page), /の生成をもう一度$/);
    const finished = Number(await page.locator('body').getAttribute('data-finished'));
    await page.keyboard.press('Enter');
    await page.locator(`body[data-finished="${finished + 1}"]`).waitFor();
    assert.equal(await focusedName(page), '生成した名前');
    assertNoProblems(page);
    await closePage(page);
  });

  test('keyboard only: 元に戻す stands right after 新規作成, and gives the focus back to it when it goes', async () => {
    const page = await openPage(site);
    await field(page, kInputLabel).fill(sampleText);
    await button(page, '新規作成').focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), '元に戻す');
    await page.keyboard.press('Enter');
    assert.equal(await focusedName(page), '新規作成');
    assert.equal(await field(page, kInputLabel).inputValue(), sampleText);
    assertNoProblems(page);
    await closePage(page);
  });

  for (const [width, height] of [
    [1280, 800],
    [375, 812],
    [320, 568],
  ]) {
    test(`at ${width}×${height}: nothing wider than the window, the names in view after 生成, a thin status bar, no axe violation`, async () => {
      const page = await openPage(site, { viewport: { width, height } });
      await chooseFiles(page, [path.join(repo, 'examples/sample-sjis.txt')]);
      await runCommand(page, '抽出');
      await setOptions(page, { names: '40', order: '2', romaji: true, score: true, sort: 'like', like: 'カタリナ' });
      await page.getByText('生成の設定', { exact: true }).click();
      await runCommand(page, '生成');
      const layout = await page.evaluate(() => {
        const table = document.querySelector('#results-table').getBoundingClientRect();
        const wrap = document.querySelector('#results-wrap').getBoundingClientRect();
        return {
          overflow: document.documentElement.scrollWidth - window.innerWidth,
          tableWider: table.width - wrap.width,
          namesTop: wrap.top,
          bar: document.querySelector('.status-bar').getBoundingClientRect().height,
        };
      });
      assert.ok(layout.overflow <= 0, `the page is ${layout.overflow} px wider than the window`);
      assert.ok(layout.tableWider <= 1, `the names' table is ${layout.tableWider} px wider than its box`);
      assert.ok(layout.namesTop >= 0 && layout.namesTop < height * 0.6, `the names start at ${layout.namesTop} px`);
      assert.ok(layout.bar <= 48, `the status bar is ${layout.bar} px high`);
      // The distance column is seen: in a column, or under the name on a phone.
      assert.ok(await page.locator('#results-body td.distance').first().isVisible());
      const violations = await axeViolations(page);
      assert.deepEqual(violations, [], JSON.stringify(violations, null, 1));
      fs.mkdirSync(shots, { recursive: true });
      // On a wide screen the names stand beside the steps: the top of the page shows them all.
      if (width === 1280) await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({ path: path.join(shots, `page-${width}x${height}.png`) });
      await page.screenshot({ path: path.join(shots, `page-${width}x${height}-full.png`), fullPage: true });
      if (width === 1280) {
        await page.emulateMedia({ colorScheme: 'dark' });
        assert.deepEqual(await axeViolations(page), [], 'dark mode');
        await page.screenshot({ path: path.join(shots, `page-${width}x${height}-dark.png`) });
        await page.emulateMedia({ colorScheme: 'light' });
      }
      // Every other state a person meets, one after another, each without a violation.
      const states = [
        [
          'options',
          async () => {
            await unfold(page, '生成の設定');
            await unfold(page, '詳しい設定');
          },
        ],
        [
          'favourite',
          () =>
            page
              .getByRole('button', { name: /を気に入りにする$/ })
              .first()
              .click(),
        ],
        ['history', () => page.locator('summary', { hasText: 'これまでの生成' }).click()],
        ['command', () => unfold(page, '同じ名前を出すコマンド（コマンドライン版）')],
        [
          'presets',
          async () => {
            await unfold(page, '用意された語リストも学習する');
            await unfold(page, '語リストの出典とライセンス');
            await page.locator('#preset-copying').getByText('Copyright').first().waitFor();
          },
        ],
        ['file', () => page.getByRole('button', { name: /の中身を見る$/ }).click()],
        ['field-error', () => setOptions(page, { names: '0' })],
        [
          'message',
          async () => {
            await setOptions(page, { names: '40', match: '(ア' });
            await runCommand(page, '生成');
          },
        ],
      ];
      for (const [state, act] of states) {
        await act();
        assert.deepEqual(await axeViolations(page), [], state);
        await page.screenshot({ path: path.join(shots, `page-${width}x${height}-${state}.png`) });
      }
      assert.notEqual(await errorText(page), '', 'a message is shown');
      await closePage(page);
    });
  }
});

// The accessible name of what has the focus, as the page gives it (a label, or its text).
function focusedName(page) {
  return page.evaluate(() => {
    const here = document.activeElement;
    return (here.getAttribute('aria-label') ?? here.textContent).trim();
  });
}

// axe-core's violations on the page as it stands (rule and the elements), none expected.
async function axeViolations(page) {
  const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
  await page.addScriptTag({ path: axe });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => ({ id: v.id, nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 5) }));
  });
}

describe('installable and offline', () => {
  test('chromium finds no installability error: a manifest with its icons', async () => {
    const page = await openPage(site);
    const cdp = await page.context().newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // The tests' browser contexts are incognito ones, where nothing installs: that is the browser's.
    assert.deepEqual(
      installabilityErrors.filter((error) => error.errorId !== 'in-incognito'),
      [],
    );
    const manifest = await (await page.request.get(`${site.url}manifest.webmanifest`)).json();
    assert.equal(manifest.lang, 'ja');
    assert.deepEqual(
      manifest.icons.map((icon) => icon.sizes),
      ['any', '192x192', '512x512'],
    );
    await closePage(page);
  });

  test('once loaded, the page works with its server gone and the ordinary cache cleared', async () => {
    const own = await startServer(webRoot);
    const page = await openPage(site, { url: own.url });
    try {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await own.close();
      // The browser's ordinary cache emptied too: only the service worker's copy is left.
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Network.clearBrowserCache');
      await page.context().setOffline(true);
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
        '--auto',
        '--names',
        '5',
        '--seed',
        '2',
        fixture('offline-words.txt', 'オフライン\nカタカナ\n'),
      ]);
      assert.ok((await savedBytes(page, 'UTF-8 テキスト保存')).bytes.equals(native.out));
      await page.goto(`${own.url}help.html`);
      assert.match(await page.locator('h1').textContent(), /使い方/);
    } finally {
      await closePage(page);
      await own.close();
    }
  });
});
