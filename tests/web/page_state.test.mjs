// The rules of the page's state (web/page_state.js): もっと生成 adds only names not shown, the
// favourites, and the history of runs.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { OptionModel } from '../../web/options.js';
import {
  historyAfterRun,
  keptHistory,
  keptWork,
  kHistoryLength,
  resultsAfterRun,
  toggledFavourite,
} from '../../web/page_state.js';
import { webRoot } from './harness.mjs';

const rows = (...names) => names.map((name) => ({ name, text: name }));
const columns = { romaji: false, score: false, distance: false };

describe('the page state', () => {
  test('a run replaces the names; もっと生成 adds those not shown, none twice', () => {
    const first = resultsAfterRun(null, rows('アカ', 'イキ'), columns, { more: false });
    assert.deepEqual(
      first.rows.map((row) => row.name),
      ['アカ', 'イキ'],
    );
    const more = resultsAfterRun(first, rows('イキ', 'ウク', 'ウク', 'エケ'), columns, { more: true });
    assert.deepEqual(
      more.rows.map((row) => row.name),
      ['アカ', 'イキ', 'ウク', 'エケ'],
    );
    assert.equal(more.added, 2);
    const again = resultsAfterRun(more, rows('オコ'), columns, { more: false });
    assert.deepEqual(
      again.rows.map((row) => row.name),
      ['オコ'],
    );
  });

  test('a favourite is added at the end, and taken away again', () => {
    assert.deepEqual(toggledFavourite([], 'アカ'), ['アカ']);
    assert.deepEqual(toggledFavourite(['アカ', 'イキ'], 'ウク'), ['アカ', 'イキ', 'ウク']);
    assert.deepEqual(toggledFavourite(['アカ', 'イキ', 'ウク'], 'イキ'), ['アカ', 'ウク']);
  });

  test('the history: newest first, with the seed that gives the same names, a few runs long', () => {
    const options = { names: '20', seed: '', presets: ['foreign-given'] };
    let history = [];
    for (let run = 0; run < kHistoryLength + 3; ++run) {
      history = historyAfterRun(history, { options, seed: String(run), found: run, when: run });
    }
    assert.equal(history.length, kHistoryLength);
    assert.deepEqual(history[0], {
      when: 14,
      options: { names: '20', seed: '14', presets: ['foreign-given'] },
      found: 14,
    });
    assert.equal(history.at(-1).options.seed, '3');
    history[0].options.presets.push('x');
    assert.deepEqual(options.presets, ['foreign-given'], 'the entry holds a copy');
  });

  test('a kept history: entries of the form the page writes, those of an older version given the defaults', () => {
    const model = new OptionModel(JSON.parse(fs.readFileSync(path.join(webRoot, 'options.json'), 'utf8')));
    const defaults = model.initial();
    const merge = (options) => model.merge(defaults, options);
    const run = { ...defaults, names: '7', seed: '42', presets: [] };
    // An older version's entry: no presets, no filters.
    const older = { when: 5, options: { amount: 'names', names: '3', seed: '9' }, found: 3 };
    const kept = keptHistory(
      [
        { when: 1, options: run, found: 7 },
        'ア',
        null,
        {},
        { when: '1', options: run, found: 7 },
        { when: 1, options: run, found: -1 },
        { when: 1, options: run },
        { when: 1, options: [], found: 1 },
        { when: 1, options: { ...run, names: 'many' }, found: 1 },
        { when: 1, options: { ...run, presets: 'x' }, found: 1 },
        { when: 1, options: { ...run, seed: '' }, found: 1 },
        older,
      ],
      merge,
    );
    assert.deepEqual(kept, [
      { when: 1, options: run, found: 7 },
      { when: 5, options: { ...defaults, names: '3', seed: '9', presets: [] }, found: 3 },
    ]);
    for (const value of [null, 'x', 3, {}]) assert.deepEqual(keptHistory(value, merge), []);
  });

  test('kept work: what has the form the page writes, nothing else', () => {
    const file = new File(['ア'], 'a.txt');
    const names = { rows: [{ name: 'アカ', text: 'アカ', json: '{"name":"アカ"}' }], columns };
    const none = { input: { text: '', files: [] }, words: '', results: null };
    assert.deepEqual(keptWork({ input: { text: 'ア', files: [file] }, words: 'アカ\n', results: names }), {
      input: { text: 'ア', files: [file] },
      words: 'アカ\n',
      results: names,
    });
    for (const value of [
      undefined,
      null,
      'x',
      [],
      { input: 'x', words: 3, results: 'x' },
      { input: { text: 3, files: 'x' }, results: { rows: 'x', columns } },
      { input: { files: [{ name: 'a.txt' }] }, results: { rows: [{ name: 'アカ' }], columns } },
      { input: { files: null }, results: { rows: [], columns: null } },
    ]) {
      assert.deepEqual(keptWork(value), none, JSON.stringify(value));
    }
  });
});
