// The page's option model, command lines and result formats, in node (no browser).

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { coreMessage, readFailure, splitVerbose } from '../../web/messages.js';
import {
  commandWords,
  extractArguments,
  generateArguments,
  modelArguments,
  initialOptions,
  mergeOptions,
  parseShareFragment,
  shareFragment,
  shellQuote,
  uniqueFileNames,
} from '../../web/options.js';
import { jsonLines, parseNameLines, textLines } from '../../web/results.js';

const withOptions = (values) => ({ ...initialOptions(), ...values });

describe('generate arguments', () => {
  const cases = [
    {
      what: 'defaults: the window walk count 10, the drawn seed, the word list last',
      options: {},
      expected: ['generate', '--words', '--from', 'utf-8', '--auto', '--count', '10', '--seed', '42', 'words.txt'],
    },
    {
      what: 'names with a walk bound, a seed of its own and the model options',
      options: { amount: 'names', names: '500', maxWalks: '90000', seed: '7', order: '3', prior: '0.01' },
      expected: [
        'generate',
        '--words',
        '--from',
        'utf-8',
        '--smoothing',
        'auto',
        '--order',
        '3',
        '--prior',
        '0.01',
        '--names',
        '500',
        '--max-walks',
        '90000',
        '--seed',
        '7',
        'words.txt',
      ],
    },
    {
      what: 'the walk bound counts only with names',
      options: { amount: 'walks', walks: '10000', maxWalks: '90000' },
      expected: ['generate', '--words', '--from', 'utf-8', '--auto', '--count', '10000', '--seed', '42', 'words.txt'],
    },
    {
      what: 'length limits, filters split at spaces, 、 and commas, regex, romaji and score',
      options: {
        min: 'none',
        max: '6',
        startsWith: 'カ　キ',
        endsWith: 'ワ、ノ,',
        contains: ' ー ',
        excludes: 'ン',
        match: 'ー.*ン$',
        romaji: true,
        score: true,
        timeLimit: '2.5',
      },
      expected: [
        'generate',
        '--words',
        '--from',
        'utf-8',
        '--auto',
        '--min',
        'none',
        '--max',
        '6',
        '--count',
        '10',
        '--time-limit',
        '2.5',
        '--seed',
        '42',
        '--starts-with',
        'カ',
        '--starts-with',
        'キ',
        '--ends-with',
        'ワ',
        '--ends-with',
        'ノ',
        '--contains',
        'ー',
        '--excludes',
        'ン',
        '--match',
        'ー.*ン$',
        '--romaji',
        '--score',
        'words.txt',
      ],
    },
    {
      what: 'dictionary order',
      options: { sort: 'dictionary' },
      expected: [
        'generate',
        '--words',
        '--from',
        'utf-8',
        '--auto',
        '--count',
        '10',
        '--seed',
        '42',
        '--sort',
        'words.txt',
      ],
    },
    {
      what: 'score order',
      options: { sort: 'score' },
      expected: [
        'generate',
        '--words',
        '--from',
        'utf-8',
        '--auto',
        '--count',
        '10',
        '--seed',
        '42',
        '--sort',
        'score',
        'words.txt',
      ],
    },
    {
      what: 'likeness order takes the word; the word alone orders nothing',
      options: { sort: 'like', like: 'アリス' },
      expected: [
        'generate',
        '--words',
        '--from',
        'utf-8',
        '--auto',
        '--count',
        '10',
        '--seed',
        '42',
        '--like',
        'アリス',
        'words.txt',
      ],
    },
    {
      what: 'a like word without likeness order is left out',
      options: { sort: 'found', like: 'アリス' },
      expected: ['generate', '--words', '--from', 'utf-8', '--auto', '--count', '10', '--seed', '42', 'words.txt'],
    },
  ];
  for (const { what, options, expected } of cases) {
    test(what, () => {
      assert.deepEqual(generateArguments(withOptions(options), { wordsFile: 'words.txt', seed: '42' }), expected);
    });
  }

  // The model's settings: chosen on the words unless given; the CLI's defaults give nothing.
  const models = [
    [{}, ['--auto']],
    [{ smoothing: 'backoff', order: '1', prior: '0' }, []],
    [{ order: '3' }, ['--smoothing', 'auto', '--order', '3', '--prior', 'auto']],
    [{ smoothing: 'backoff', prior: '' }, ['--order', 'auto', '--prior', 'auto']],
    [{ smoothing: 'kn', order: '4', prior: '0.5' }, ['--smoothing', 'kn', '--order', '4']],
    [{ smoothing: 'auto', order: '2', prior: '0' }, ['--smoothing', 'auto', '--order', '2']],
  ];
  test('model settings: automatic by default, a prior only with backoff', () => {
    for (const [values, expected] of models) {
      assert.deepEqual(modelArguments(withOptions(values)), expected, JSON.stringify(values));
    }
  });

  test('presets only: no word list, no --words', () => {
    const options = withOptions({ presets: ['foreign-given', 'foreign-family'] });
    assert.deepEqual(generateArguments(options, { wordsFile: null, seed: '3' }), [
      'generate',
      '--preset',
      'foreign-given',
      '--preset',
      'foreign-family',
      '--auto',
      '--count',
      '10',
      '--seed',
      '3',
    ]);
  });

  test('values go as typed, for the core to judge', () => {
    const options = withOptions({ smoothing: 'backoff', prior: 'abc', order: '1', names: '0', amount: 'names' });
    const args = generateArguments(options, { wordsFile: null, seed: '1' });
    assert.deepEqual(args, ['generate', '--prior', 'abc', '--names', '0', '--seed', '1']);
  });
});

describe('extract arguments and file names', () => {
  test('typed text is standard input, before the files', () => {
    assert.deepEqual(extractArguments(withOptions({}), { typed: true, fileNames: ['a.txt'] }), [
      'extract',
      '-',
      'a.txt',
    ]);
    assert.deepEqual(extractArguments(withOptions({}), { typed: true, fileNames: [] }), ['extract', '-']);
  });

  test('an encoding chosen goes first', () => {
    assert.deepEqual(extractArguments(withOptions({ from: 'cp932' }), { typed: false, fileNames: ['b.txt'] }), [
      'extract',
      '--from',
      'cp932',
      'b.txt',
    ]);
  });

  test('file names made unique, kept in one folder, never taken for an option', () => {
    assert.deepEqual(uniqueFileNames(['a.txt', 'a.txt', 'a (2).txt', 'x/y.txt', '-', '-v.txt', '', '..', 'README']), [
      'a.txt',
      'a (2).txt',
      'a (2) (2).txt',
      'x_y.txt',
      '_',
      '_v.txt',
      'input',
      '_ (2)',
      'README',
    ]);
  });
});

describe('command line as a shell reads it', () => {
  test('quoting', () => {
    assert.equal(shellQuote('カタカナ'), 'カタカナ');
    assert.equal(shellQuote('--seed'), '--seed');
    assert.equal(shellQuote('ー.*ン$'), "'ー.*ン$'");
    assert.equal(shellQuote("it's"), "'it'\\''s'");
    assert.equal(shellQuote('my story.txt'), "'my story.txt'");
    assert.equal(shellQuote(''), "''");
  });

  test('the program first, each argument as the shell reads it', () => {
    assert.deepEqual(commandWords(['extract', 'a b.txt']), ['nanakamado-cli', 'extract', "'a b.txt'"]);
  });
});

describe('stored and shared options', () => {
  test('valid values are taken, each invalid one is named and keeps its default', () => {
    const stored = {
      order: '7',
      prior: '1000.5',
      names: '0',
      seed: '18446744073709551616',
      timeLimit: '0',
      min: 'x',
      walks: '20',
      sort: 'likeness',
      romaji: 'yes',
      presets: ['../x'],
      from: 'latin1',
      maxWalks: '1000000001',
      max: '1000',
      score: true,
      like: 'アリス',
      amount: 'names',
      unknown: 'ignored',
    };
    const { options, rejected } = mergeOptions(initialOptions(), stored);
    assert.deepEqual(rejected.sort(), [
      'from',
      'maxWalks',
      'min',
      'names',
      'order',
      'presets',
      'prior',
      'romaji',
      'seed',
      'sort',
      'timeLimit',
      'walks',
    ]);
    assert.equal(options.order, 'auto');
    assert.equal(options.prior, '');
    assert.equal(options.max, '1000');
    assert.equal(options.score, true);
    assert.equal(options.like, 'アリス');
    assert.equal(options.amount, 'names');
    assert.equal('unknown' in options, false);
  });

  test('the edges of the ranges', () => {
    const fits = (key, value) => mergeOptions(initialOptions(), { [key]: value }).rejected.length === 0;
    assert.ok(fits('prior', '1000') && fits('prior', '0.000001') && fits('prior', '.5'));
    assert.ok(!fits('prior', '0.0000001') && !fits('prior', '5.') && !fits('prior', '-1'));
    assert.ok(fits('seed', '18446744073709551615') && fits('seed', '0') && fits('seed', ''));
    assert.ok(fits('names', '10000000') && !fits('names', '10000001'));
    assert.ok(fits('timeLimit', '86400') && fits('timeLimit', '0.001') && !fits('timeLimit', '86400.001'));
    assert.ok(fits('min', '0') && fits('min', 'none') && !fits('min', '1001'));
    assert.ok(fits('order', '6') && fits('order', 'auto') && !fits('order', '0'));
    assert.ok(fits('smoothing', 'kn') && !fits('smoothing', 'KN') && fits('prior', ''));
  });

  test('a shared link holds the options that differ, and gives them back', () => {
    const options = withOptions({
      order: '3',
      romaji: true,
      presets: ['foreign-given', 'japanese-places'],
      match: 'ン$',
    });
    const fragment = shareFragment(options, initialOptions());
    assert.equal(fragment, 'order=3&match=%E3%83%B3%24&romaji=true&presets=foreign-given%2Cjapanese-places');
    const back = mergeOptions(initialOptions(), parseShareFragment(`#${fragment}`));
    assert.deepEqual(back, { options, rejected: [] });
  });

  test('a shared link with a bad value names it', () => {
    const { options, rejected } = mergeOptions(initialOptions(), parseShareFragment('#order=9&score=maybe&walks=100'));
    assert.deepEqual(rejected, ['order', 'score']);
    assert.equal(options.walks, '100');
  });
});

describe('results', () => {
  test('text lines', () => {
    assert.deepEqual(textLines(''), []);
    assert.deepEqual(textLines('ア\nイ\n'), ['ア', 'イ']);
    assert.deepEqual(textLines('ア\r\nイ'), ['ア', 'イ']);
  });

  test('rows from the text output, romaji with spaces taken whole', () => {
    const text = 'リレハンメルー・アイダホ rirehanmerū aidaho -1.2573 11\nイント into -0.5000 4\n';
    assert.deepEqual(parseNameLines(text, { romaji: true, score: true, distance: true }), [
      { name: 'リレハンメルー・アイダホ', romaji: 'rirehanmerū aidaho', score: '-1.2573', distance: '11' },
      { name: 'イント', romaji: 'into', score: '-0.5000', distance: '4' },
    ]);
    assert.deepEqual(parseNameLines('カナ\n', { romaji: false, score: false, distance: false }), [{ name: 'カナ' }]);
  });

  test('JSON lines as the CLI writes them', () => {
    const rows = [
      { name: 'バーン', romaji: 'bān', score: '-1.8063' },
      { name: 'ア"\\\u0001', distance: '2' },
    ];
    assert.equal(
      jsonLines(rows),
      '{"name":"バーン","romaji":"bān","score":-1.8063}\n{"name":"ア\\"\\\\\\u0001","distance":2}\n',
    );
  });
});

describe('messages', () => {
  test('the CLI message without its usage and program name', () => {
    const err = 'nanakamado-cli: --order には 1〜6 の整数を指定してください。\n\n使い方: nanakamado-cli ...\n';
    assert.equal(coreMessage(err), '--order には 1〜6 の整数を指定してください。');
  });

  test("what --verbose adds is taken apart from the run's own message", () => {
    const err = [
      'nanakamado-cli: 交差検証（5 分割、549 語）の 1 記号あたりの平均対数確率（高いほど良い）:',
      '  --smoothing kn --order 1: -3.4313',
      '  --smoothing backoff --order 1 --prior 0: -2.5947（作れない記号 25.38%）',
      'nanakamado-cli: 使う設定: --smoothing kn --order 3（交差検証 -3.3071）',
      'nanakamado-cli: 割引（回数 1、2、3 以上）: 長さ 0 0.2444 1.5255 2.3778',
      'nanakamado-cli: 典型性の下限: 語全体の対数確率 -15.4318（…）。これに届く名前だけを出力します',
      'nanakamado-cli: 下限に届く名前が 100 個続けて見つからず、下限を外しました',
      'nanakamado-cli: 名前は 60 個のうち 32 個しか見つかりませんでした（生成 300000 回）。',
      '',
    ].join('\n');
    const { chosen, rest } = splitVerbose(err);
    assert.equal(chosen, '--smoothing kn --order 3（交差検証 -3.3071）');
    assert.equal(coreMessage(rest), '名前は 60 個のうち 32 個しか見つかりませんでした（生成 300000 回）。');
    assert.deepEqual(splitVerbose('nanakamado-cli: 不明なオプションです: --x\n'), {
      chosen: '',
      rest: 'nanakamado-cli: 不明なオプションです: --x\n',
    });
  });

  test('a file the browser cannot read, in the CLI words', () => {
    assert.equal(readFailure('a.txt', { name: 'NotFoundError' }), 'a.txt: 読み込めません: ファイルが見つかりません。');
    assert.equal(readFailure('a.txt', new RangeError('x')), 'a.txt: 読み込めません: メモリが足りません。');
    assert.equal(readFailure('a.txt', new Error('x')), 'a.txt: 読み込めません: 入出力エラーが起きました。');
  });
});
