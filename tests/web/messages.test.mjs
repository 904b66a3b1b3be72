// The page's messages (web/messages.js): the core's, with the page's field names where it names
// the CLI's options; the page's own when names are few.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { coreMessage, fewNamesMessage, rangeMessage, readFailure } from '../../web/messages.js';

// The names a view gives the fields of these options, as a person reads them on the page.
const kNames = {
  '--names': '作る名前の数',
  '--count': '試す回数',
  '--max-walks': '試す回数の上限',
  '--time-limit': '時間の上限',
  '--min': '最短の長さ',
  '--max': '最長の長さ',
  '--starts-with': 'で始まる',
  '--contains': 'を含む',
  '--match': '名前の型',
};
const nameOf = (option) => kNames[option];
// The choices a view gives the words of the length fields.
const choiceOf = (option, word) => `${{ est: '抽出語から推定', none: '指定しない' }[word]}（${option} の）`;
const text = (words) => ({ text: words, option: false, of: null });
const option = (name) => ({ text: name, option: true, of: null });
const value = (of, word) => ({ text: word, option: false, of });

describe('messages', () => {
  test("the core's message in pieces, each option named by its field without the space beside it", () => {
    const cases = [
      [
        [option('--names'), text(' には 1〜10000000 の整数を指定してください。')],
        '「作る名前の数」には 1〜10000000 の整数を指定してください。',
      ],
      [
        [option('--count'), text(' と '), option('--names'), text(' は同時に指定できません。')],
        '「試す回数」と「作る名前の数」は同時に指定できません。',
      ],
      [
        [option('--match'), text(' の正規表現を使えません（「[」を閉じる「]」がありません、2 文字目）: [ア ')],
        '「名前の型」の正規表現を使えません（「[」を閉じる「]」がありません、2 文字目）: [ア ',
      ],
      [
        [
          text('名前は 20 個のうち 3 個しか見つかりませんでした（生成 9 回、既定の上限の 10 秒で打ち切り）。'),
          option('--time-limit'),
          text(' か '),
          option('--max-walks'),
          text(' で延ばせます。'),
        ],
        '名前は 20 個のうち 3 個しか見つかりませんでした（生成 9 回、既定の上限の 10 秒で打ち切り）。「時間の上限」か「試す回数の上限」で延ばせます。',
      ],
      [
        [
          option('--min'),
          text(' '),
          value('--min', 'est'),
          text('（推定した 5 字）と '),
          option('--max'),
          text(' 2 は両立しません。'),
        ],
        '「最短の長さ」抽出語から推定（--min の）（推定した 5 字）と「最長の長さ」2 は両立しません。',
      ],
      // Spaces away from an option stay: a value the message repeats keeps its own.
      [[text(' none.txt: カタカナ語がありません。 ')], ' none.txt: カタカナ語がありません。 '],
      [[], ''],
    ];
    for (const [pieces, message] of cases) assert.equal(coreMessage(pieces, nameOf, choiceOf), message);
  });

  test("a value out of the CLI's range, said at its field", () => {
    assert.equal(
      rangeMessage('作る名前の数', { kind: 'whole', low: '1', high: '10000000' }),
      '「作る名前の数」には 1〜10000000 の整数を入れてください。',
    );
    assert.equal(
      rangeMessage('時間の上限', { kind: 'decimal', low: '0', high: '86400', places: 3, aboveLow: true }),
      '「時間の上限」には 0 より大きく 86400 以下の数（小数は 3 桁まで）を入れてください。',
    );
  });

  test('no name, or fewer than asked: why, and what to try', () => {
    assert.match(
      fewNamesMessage({ asked: 20, found: 0, filtered: false }, nameOf),
      /新しい名前を作れませんでした.*抽出語を増やすか/,
    );
    assert.match(
      fewNamesMessage({ asked: 20, found: 0, filtered: true }, nameOf),
      /「で始まる」「を含む」などの条件をゆるめるか/,
    );
    assert.match(
      fewNamesMessage({ asked: 20, found: 7, filtered: false }, nameOf),
      /^名前は 20 個のうち 7 個だけ作れました。/,
    );
    // もっと生成: found, but every one shown already.
    assert.equal(
      fewNamesMessage({ asked: 20, found: 3, added: 0, filtered: false }, nameOf),
      'この抽出語からは、一覧にない新しい名前を作れませんでした。作れた名前（3 個）は、すべて一覧にあるものでした。' +
        '抽出語を増やすか、「用意された語リストも学習する」でリストを足すか、「生成の設定」で長さを「指定しない」にしてみてください。',
    );
    assert.match(
      fewNamesMessage({ asked: 20, found: 20, added: 0, filtered: true }, nameOf),
      /^この抽出語と条件からは、一覧にない新しい名前を.*「で始まる」「を含む」などの条件をゆるめるか/,
    );
    assert.match(
      fewNamesMessage({ asked: 20, found: 7, added: 2, filtered: false }, nameOf),
      /^名前は 20 個のうち 7 個だけ作れました。/,
    );
    assert.match(
      fewNamesMessage({ asked: 20, found: 0, filtered: true, noOpening: true }, nameOf),
      /^「で始まる」の文字で始まる名前は.*始まりの文字を変える/,
    );
  });

  test('a file the browser cannot read, in the CLI words', () => {
    assert.equal(readFailure('a.txt', { name: 'NotFoundError' }), 'a.txt: 読み込めません: ファイルが見つかりません。');
    assert.equal(readFailure('a.txt', new RangeError('x')), 'a.txt: 読み込めません: メモリが足りません。');
    assert.equal(readFailure('a.txt', new Error('x')), 'a.txt: 読み込めません: 入出力エラーが起きました。');
  });
});
