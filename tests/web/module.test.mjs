// The browser's module (build/web's nanakamado.HASH.js) in node against the native nanakamado-cli:
// every case runs in both, and the output bytes, the messages and the exit status must be the
// same. Also the module's own functions: the window's word-file bytes and sort, progress, and a
// text too large for the memory the browser gives.
//   NANAKAMADO_WEB_ROOT=build/web NANAKAMADO_CLI=build/gcc/src/nanakamado-cli node --test tests/web/module.test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { cases, fixtures, loadModule, repo } from './module_cases.mjs';

const webRoot = path.resolve(process.env.NANAKAMADO_WEB_ROOT ?? path.join(repo, 'build/web'));
const cli = path.resolve(process.env.NANAKAMADO_CLI ?? path.join(repo, 'build/gcc/src/nanakamado-cli'));

let core; // the module, loaded once
let work; // the native tool's working folder: the same files as the module's /in

function runNative(args, stdin) {
  const result = spawnSync(cli, args, { cwd: work, input: stdin ?? Buffer.alloc(0), maxBuffer: 1 << 30 });
  assert.equal(result.error, undefined, `cannot run ${cli}: ${result.error}`);
  return { status: result.status, out: result.stdout, err: result.stderr.toString('utf8') };
}

function runModule(args, stdin) {
  const result = core.run(args, stdin ?? new Uint8Array(0));
  return { status: result.status, out: Buffer.from(result.out), err: result.err };
}

before(async () => {
  assert.ok(fs.existsSync(path.join(webRoot, 'site.json')), `no site in ${webRoot}: run scripts/web-build.sh`);
  assert.ok(fs.existsSync(cli), `no ${cli}: build nanakamado-cli`);
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'nanakamado-module-'));
  for (const [name, bytes] of Object.entries(fixtures)) fs.writeFileSync(path.join(work, name), bytes);
  core = await loadModule(webRoot);
});

after(() => fs.rmSync(work, { recursive: true, force: true }));

describe('the module gives what nanakamado-cli gives', () => {
  for (const [name, args, stdinName] of cases) {
    test(name, () => {
      const stdin = stdinName === undefined ? undefined : fixtures[stdinName];
      const native = runNative(args, stdin);
      const module = runModule(args, stdin);
      assert.equal(module.err, native.err, 'standard error');
      assert.equal(module.status, native.status, 'exit status');
      if (!module.out.equals(native.out)) {
        let at = 0;
        while (at < module.out.length && module.out[at] === native.out[at]) at += 1;
        assert.fail(
          `output differs from byte ${at} (module ${module.out.length} bytes, native ${native.out.length}):\n` +
            `module: ${module.out.subarray(Math.max(0, at - 40), at + 40)}\nnative: ${native.out.subarray(Math.max(0, at - 40), at + 40)}`,
        );
      }
    });
  }
});

// What the page reads of a run: the model's settings and the names with their columns, as data,
// each name with its lines as the tool writes them in text and in JSON.
describe('a run as data', () => {
  const cases = [
    [
      '--auto, romaji and score',
      ['generate', '--seed', '5', '--names', '40', '--auto', '--romaji', '--score', 'utf8.txt'],
    ],
    [
      'set by hand, like',
      ['generate', '--seed', '6', '--count', '300', '--order', '2', '--like', 'ミュンヘン', 'sjis.txt'],
    ],
    [
      'Kneser-Ney chosen, sorted by score',
      [
        'generate',
        '--seed',
        '7',
        '--names',
        '30',
        '--smoothing',
        'kn',
        '--order',
        'auto',
        '--sort',
        'score',
        '--words',
        'words.txt',
      ],
    ],
    // Fewer names than asked: status 3, the names found.
    ['fewer than asked', ['generate', '--seed', '8', '--names', '50', '--max-walks', '20', '--words', 'words.txt']],
  ];
  for (const [name, args] of cases) {
    test(name, () => {
      const run = core.run(args, new Uint8Array(0));
      const native = runNative(args);
      assert.equal(run.status, native.status, native.err);
      const { rows, columns } = run.names;
      const joined = (key) => rows.map((row) => `${row[key]}\n`).join('');
      assert.equal(joined('text'), native.out.toString(), 'text lines');
      assert.equal(joined('json'), runNative([...args, '--format', 'json']).out.toString(), 'JSON lines');
      assert.deepEqual(columns, {
        romaji: args.includes('--romaji'),
        score: args.includes('--score'),
        distance: args.includes('--like'),
      });
      const [first] = rows;
      assert.equal(first.text.split(' ')[0], first.name);
      if (columns.score) assert.match(first.score, /^-?[0-9]+\.[0-9]{4}$/);
      if (columns.distance) assert.equal(typeof first.distance, 'number');
      // The settings, as --verbose names those it used.
      const used = /^nanakamado-cli: 使う設定: (.*)$/m.exec(runNative([...args, '--verbose']).err)[1];
      const { smoothing, order, prior, chosen, heldOut } = run.model;
      const settings = `--smoothing ${smoothing} --order ${order}${smoothing === 'backoff' ? ` --prior ${prior}` : ''}`;
      assert.equal(used, chosen ? `${settings}（交差検証 ${heldOut}）` : settings);
      assert.equal(chosen, args.includes('--auto') || args.includes('auto'));
      assert.equal(run.names.asked, args.includes('--names') ? Number(args[args.indexOf('--names') + 1]) : null);
    });
  }

  test("a run's message in pieces: the options it names apart from its text", () => {
    const cases = [
      [
        ['generate', '--names', '0', 'utf8.txt'],
        [
          { text: '--names', option: true, of: null },
          { text: ' には 1〜10000000 の整数を指定してください。', option: false, of: null },
        ],
      ],
      [
        ['generate', '--count', '5', '--names', '3', 'utf8.txt'],
        [
          { text: '--count', option: true, of: null },
          { text: ' と ', option: false, of: null },
          { text: '--names', option: true, of: null },
          { text: ' は同時に指定できません。', option: false, of: null },
        ],
      ],
      [
        ['extract', 'no-katakana.txt'],
        [{ text: 'no-katakana.txt: カタカナ語がありません。', option: false, of: null }],
      ],
      [['extract', 'utf8.txt'], []],
    ];
    for (const [args, pieces] of cases) {
      const run = core.run(args, new Uint8Array(0));
      assert.deepEqual(run.message, pieces, args.join(' '));
      // Joined, the pieces are the message the tool writes.
      const said = runNative(args).err.split('\n')[0].replace('nanakamado-cli: ', '');
      assert.equal(pieces.map((piece) => piece.text).join(''), said);
    }
    // A word of an option's value stands apart too, with its option.
    const limits = core.run(['generate', '--words', '--max', '2', 'words.txt'], new Uint8Array(0));
    assert.deepEqual(
      limits.message.filter((piece) => piece.option || piece.of).map(({ text, of }) => [text, of]),
      [
        ['--min', null],
        ['est', '--min'],
        ['--max', null],
      ],
    );
  });

  test('a run that learns nothing has no model and no names', () => {
    const run = core.run(['extract', 'utf8.txt'], new Uint8Array(0));
    assert.deepEqual([run.model, run.names], [null, null]);
    const bad = core.run(['generate', '--names', '0', 'utf8.txt'], new Uint8Array(0));
    assert.deepEqual([bad.status, bad.model, bad.names], [2, null, null]);
  });
});

describe('a file as extraction reads it', () => {
  test('decoded in the encoding named or detected, a line feed after each line', () => {
    const lines = (text) => text.replace(/\r\n?/g, '\n').replace(/\n?$/, '\n');
    const cases = [
      ['sjis.txt', 'auto', 'cp932'],
      ['eucjp.txt', 'auto', 'euc-jp'],
      ['utf16le.txt', 'utf-16', 'utf-16'],
      ['words-crlf.txt', 'utf-8', 'utf-8'],
    ];
    for (const [name, from, read] of cases) {
      const result = core.fileText(new Uint8Array(fixtures[name]), from);
      assert.equal(result.from, read, name);
      const expected =
        name === 'sjis.txt' ? fs.readFileSync(path.join(repo, 'examples/sample-utf8.txt'), 'utf8') : null;
      if (expected) assert.equal(result.text, lines(expected), name);
      else assert.ok(result.text.endsWith('\n') && !result.text.includes('\r'), name);
    }
    assert.equal(core.fileText(new Uint8Array(fixtures['words-crlf.txt']), 'latin1'), null);
  });
});

describe('the encodings a file might be in', () => {
  test('each the bytes decode cleanly in, as a word of --from, and the one detection chose', () => {
    const cases = [
      ['eucjp.txt', [{ from: 'euc-jp', detected: true }]],
      ['sjis.txt', [{ from: 'cp932', detected: true }]],
      ['utf8.txt', [{ from: 'utf-8', detected: true }]],
      // UTF-16 without a mark: detection reads Shift-JIS, which does not decode it cleanly.
      ['utf16le.txt', [{ from: 'utf-16', detected: false }]],
      ['iso2022jp.txt', [{ from: 'iso-2022-jp', detected: true }]],
      ['empty.txt', []],
    ];
    for (const [name, expected] of cases) {
      assert.deepEqual(core.encodingCandidates(new Uint8Array(fixtures[name])), expected, name);
    }
  });
});

describe("the window's functions", () => {
  test('word file: Shift-JIS, CR LF between lines, none after the last', () => {
    const result = core.encodeWordFile(['アイ', 'ヴァ', 'ｶﾞ']);
    assert.equal(result.ok, true);
    assert.deepEqual(
      [...result.bytes],
      [0x83, 0x41, 0x83, 0x43, 0x0d, 0x0a, 0x83, 0x94, 0x83, 0x40, 0x0d, 0x0a, 0xb6, 0xde],
    );
  });

  test('word file: a character Shift-JIS lacks names its line and stops', () => {
    const result = core.encodeWordFile(['ピアノ', 'ヷイオリン']);
    assert.equal(result.ok, false);
    assert.equal(result.line, 2);
    assert.equal(result.character, 'U+30F7');
    assert.equal(result.error, '2 行目の文字 U+30F7 は Shift-JIS で書けません。');
    assert.equal(result.bytes, undefined);
  });

  test('sort: Japanese dictionary order, letter case ignored, equal lines kept', () => {
    assert.deepEqual(core.sortLines(['ボタン', 'beta', 'ホタル', 'Alpha', 'ぼたん', 'alpha', 'ボタン', 'アイ']), [
      'Alpha',
      'alpha',
      'beta',
      'アイ',
      'ホタル',
      'ぼたん',
      'ボタン',
      'ボタン',
    ]);
  });
});

describe('progress and memory', () => {
  test("progress: each phase's label at its start, then counts", () => {
    const calls = [];
    core.onProgress = (label, done, total) => calls.push([label, done, total]);
    try {
      const result = core.run(['generate', '--seed', '1', '--count', '2000', 'large-utf8.txt'], new Uint8Array(0));
      assert.equal(result.status, 0, result.err);
    } finally {
      delete core.onProgress;
    }
    const labels = calls.map(([label]) => label).filter((label, i, all) => label !== all[i - 1]);
    assert.deepEqual(labels, ['抽出中...', '生成中...']);
    assert.deepEqual(calls[0], ['抽出中...', 0, 0]);
    const walks = calls.filter(([label]) => label === '生成中...');
    assert.deepEqual(walks[0], ['生成中...', 0, 0]);
  });

  test("a text larger than the memory the browser gives, in a file or on standard input: the tool's message, and the next run works", () => {
    // The browser refuses to grow the module's memory by more than 16 MB, as one that has no more
    // to give does (WebAssembly.Memory.grow throws a RangeError).
    const grow = WebAssembly.Memory.prototype.grow;
    const limit = core.HEAPU8.length + (16 << 20);
    WebAssembly.Memory.prototype.grow = function refuse(pages) {
      if (this.buffer.byteLength + pages * 65536 > limit)
        throw new RangeError('WebAssembly.Memory.grow(): out of memory');
      return grow.call(this, pages);
    };
    try {
      const big = new Uint8Array(64 << 20).fill(0x41);
      core.FS.writeFile(`${core.inputFolder}/big.txt`, big);
      const file = core.run(['extract', 'big.txt'], new Uint8Array(0));
      assert.deepEqual([file.status, file.err], [1, 'nanakamado-cli: big.txt: 読み込めません: メモリが足りません。\n']);
      const standardInput = core.run(['extract'], big);
      assert.deepEqual(
        [standardInput.status, standardInput.err],
        [1, 'nanakamado-cli: (標準入力): 読み込めません: メモリが足りません。\n'],
      );
    } finally {
      WebAssembly.Memory.prototype.grow = grow;
      core.FS.unlink(`${core.inputFolder}/big.txt`);
    }
    const again = core.run(['extract', 'words.txt'], new Uint8Array(0));
    assert.equal(again.status, 0, again.err);
  });
});
