// The page's option model (ranges and defaults from nanakamado-cli's option table, as the built
// site's options.json has it), its command lines, and its stored and shared forms, in node.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { uniqueFileNames } from '../../web/file_names.js';
import {
  OptionModel,
  commandWords,
  extractArguments,
  fitsForm,
  halfWidthNumber,
  shellQuote,
} from '../../web/options.js';
import { webRoot } from './harness.mjs';

const table = JSON.parse(fs.readFileSync(path.join(webRoot, 'options.json'), 'utf8'));
const model = new OptionModel(table);
const initialOptions = () => model.initial();
// The window's walks unless a case says otherwise, as the cases below were written for them.
const withOptions = (values) => ({ ...initialOptions(), amount: 'walks', ...values });
const generateArguments = (options, given) => model.generateArguments(options, given);
const mergeOptions = (defaults, values) => model.merge(defaults, values);
const modelArguments = (options) => model.modelArguments(options);
const shareFragment = (options, defaults) => model.shareFragment(options, defaults);
const parseShareFragment = (fragment) => model.parseShareFragment(fragment);

describe('the option table', () => {
  test('ranges and defaults come from the CLI', () => {
    const row = (name) => table.find((each) => each.name === name);
    assert.deepEqual(
      { kind: row('--names').kind, low: row('--names').low, high: row('--names').high },
      { kind: 'whole', low: '1', high: '10000000' },
    );
    assert.equal(row('--seed').high, '18446744073709551615');
    assert.deepEqual(row('--from').words, ['auto', 'utf-8', 'utf-16', 'cp932', 'euc-jp', 'iso-2022-jp']);
    assert.equal(row('--min').byDefault, 'est');
    assert.equal(row('--order').byDefault, '1');
    assert.equal(row('--smoothing').byDefault, null);
    assert.equal(model.range('names'), '1〜10000000');
  });

  test('a form takes what the CLI takes', () => {
    const prior = { kind: 'decimal', low: '0', high: '1000', places: 6, aboveLow: false, orAuto: true };
    const time = { kind: 'decimal', low: '0', high: '86400', places: 3, aboveLow: true, orAuto: false };
    const cases = [
      [prior, ['1000', '0.000001', '.5', '0', 'auto'], ['0.0000001', '5.', '-1', '1000.000001', '', 'x']],
      [time, ['86400', '0.001'], ['0', '0.000', '86400.001']],
      [{ kind: 'length', low: '0', high: '1000' }, ['0', '1000', 'est', 'none'], ['1001', '-1', 'auto']],
      [{ kind: 'choice', words: ['backoff', 'kn', 'auto'] }, ['kn'], ['KN', '']],
    ];
    for (const [form, good, bad] of cases) {
      for (const text of good) assert.ok(fitsForm(form, text), `${form.kind} takes ${text}`);
      for (const text of bad) assert.ok(!fitsForm(form, text), `${form.kind} refuses ${text}`);
    }
  });

  test('full-width digits, as an input method types them, are taken as half-width', () => {
    assert.equal(halfWidthNumber(' １０ '), '10');
    assert.equal(halfWidthNumber('０．５'), '0.5');
    assert.equal(halfWidthNumber('12ア'), '12ア');
  });
});

describe('generate arguments', () => {
  // expected: the arguments with a space between each (none of them holds one).
  const cases = [
    {
      what: "the page's defaults: 20 names, the settings chosen on the words, the drawn seed, the word list last",
      options: { amount: 'names' },
      expected: 'generate --words --from utf-8 --auto --names 20 --seed 42 words.txt',
    },
    {
      what: 'the window walk count 10',
      options: {},
      expected: 'generate --words --from utf-8 --auto --count 10 --seed 42 words.txt',
    },
    {
      what: 'names with a walk bound, a seed of its own and the model options',
      options: { amount: 'names', names: '500', maxWalks: '90000', seed: '7', order: '3', prior: '0.01' },
      expected:
        'generate --words --from utf-8 --smoothing auto --order 3 --prior 0.01 --names 500 --max-walks 90000 --seed 7 words.txt',
    },
    {
      what: 'the walk bound counts only with names',
      options: { amount: 'walks', walks: '10000', maxWalks: '90000' },
      expected: 'generate --words --from utf-8 --auto --count 10000 --seed 42 words.txt',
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
      expected:
        'generate --words --from utf-8 --auto --min none --max 6 --count 10 --time-limit 2.5 --seed 42 --starts-with カ --starts-with キ --ends-with ワ --ends-with ノ --contains ー --excludes ン --match ー.*ン$ --romaji --score words.txt',
    },
    {
      what: 'dictionary order',
      options: { sort: 'dictionary' },
      expected: 'generate --words --from utf-8 --auto --count 10 --seed 42 --sort words.txt',
    },
    {
      what: 'score order',
      options: { sort: 'score' },
      expected: 'generate --words --from utf-8 --auto --count 10 --seed 42 --sort score words.txt',
    },
    {
      what: 'likeness order takes the word; the word alone orders nothing',
      options: { sort: 'like', like: 'アリス' },
      expected: 'generate --words --from utf-8 --auto --count 10 --seed 42 --like アリス words.txt',
    },
    {
      what: 'a like word without likeness order is left out',
      options: { sort: 'found', like: 'アリス' },
      expected: 'generate --words --from utf-8 --auto --count 10 --seed 42 words.txt',
    },
  ];
  for (const { what, options, expected } of cases) {
    test(what, () => {
      assert.deepEqual(
        generateArguments(withOptions(options), { wordsFile: 'words.txt', seed: '42' }),
        expected.split(' '),
      );
    });
  }

  // The model's settings: chosen on the words unless given; the CLI's defaults give nothing (its
  // smoothing has no default of the table's, so a smoothing is always named).
  const models = [
    [{}, ['--auto']],
    [{ smoothing: 'backoff', order: '1', prior: '0' }, ['--smoothing', 'backoff']],
    [{ order: '3' }, ['--smoothing', 'auto', '--order', '3', '--prior', 'auto']],
    [{ smoothing: 'backoff', prior: '' }, ['--smoothing', 'backoff', '--order', 'auto', '--prior', 'auto']],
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
    assert.deepEqual(args, ['generate', '--smoothing', 'backoff', '--prior', 'abc', '--names', '0', '--seed', '1']);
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
      amount: 'names',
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
