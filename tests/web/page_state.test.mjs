// The rules of the page's state (web/page_state.js): もっと生成 adds only names not shown, the
// favourites, and the history of runs.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { historyAfterRun, kHistoryLength, resultsAfterRun, toggledFavourite } from '../../web/page_state.js';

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
});
