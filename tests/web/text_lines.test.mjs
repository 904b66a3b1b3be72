// The lines of the word list and of a large input, and the rows a view of the lines in sight
// draws (web/text_lines.js).

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { joinLines, textLines, visibleRows } from '../../web/text_lines.js';

describe('text lines', () => {
  test('lines of a text, with and without a last line break, LF or CR LF', () => {
    const cases = [
      ['', []],
      ['ア', ['ア']],
      ['ア\nイ\n', ['ア', 'イ']],
      ['ア\r\nイ', ['ア', 'イ']],
      ['ア\n\nイ\n', ['ア', '', 'イ']],
      ['\n', ['']],
    ];
    for (const [text, lines] of cases) assert.deepEqual(textLines(text), lines, JSON.stringify(text));
  });

  test('lines joined, a break after each', () => {
    assert.equal(joinLines([]), '');
    assert.equal(joinLines(['ア', 'イ']), 'ア\nイ\n');
    assert.equal(joinLines(textLines('ア\nイ\n')), 'ア\nイ\n');
  });

  test('the rows in sight: one more than fit, never past the last', () => {
    const cases = [
      [
        { scrollTop: 0, height: 240, rowHeight: 24, count: 1000 },
        { first: 0, count: 11 },
      ],
      [
        { scrollTop: 250, height: 240, rowHeight: 24, count: 1000 },
        { first: 10, count: 11 },
      ],
      [
        { scrollTop: 23_900, height: 240, rowHeight: 24, count: 1000 },
        { first: 995, count: 5 },
      ],
      // Scrolled past the end (the list just grew shorter): the last row.
      [
        { scrollTop: 30_000, height: 240, rowHeight: 24, count: 1000 },
        { first: 999, count: 1 },
      ],
      [
        { scrollTop: 0, height: 240, rowHeight: 24, count: 3 },
        { first: 0, count: 3 },
      ],
      [
        { scrollTop: 0, height: 240, rowHeight: 24, count: 0 },
        { first: 0, count: 0 },
      ],
    ];
    for (const [view, rows] of cases) assert.deepEqual(visibleRows(view), rows, JSON.stringify(view));
  });
});
