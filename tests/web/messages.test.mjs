// The page's messages (web/messages.js): the core's, with the page's field names in place of the
// CLI's options; the page's own when names are few.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { coreMessage, fewNamesMessage, rangeMessage, readFailure } from '../../web/messages.js';

describe('messages', () => {
  test("the core's message without its usage and program name, each option named by its field", () => {
    const cases = [
      [
        'nanakamado-cli: --names には 1〜10000000 の整数を指定してください。\n\n使い方: ...\n',
        '「作る名前の数」には 1〜10000000 の整数を指定してください。',
      ],
      [
        'nanakamado-cli: --match の正規表現を使えません（「[」を閉じる「]」がありません、2 文字目）: [ア\n\n使い方\n',
        '「名前の型」の正規表現を使えません（「[」を閉じる「]」がありません、2 文字目）: [ア',
      ],
      [
        'nanakamado-cli: 名前は 20 個のうち 3 個しか見つかりませんでした（生成 9 回、既定の上限の 10 秒で打ち切り）。--time-limit か --max-walks で延ばせます。\n',
        '名前は 20 個のうち 3 個しか見つかりませんでした（生成 9 回、既定の上限の 10 秒で打ち切り）。「時間の上限」か「試す回数の上限」で延ばせます。',
      ],
      ['nanakamado-cli: none.txt: カタカナ語がありません。\n', 'none.txt: カタカナ語がありません。'],
    ];
    for (const [err, message] of cases) {
      assert.equal(coreMessage(err), message);
      assert.doesNotMatch(coreMessage(err), /--/);
    }
  });

  test("a value out of the CLI's range, said at its field", () => {
    assert.equal(
      rangeMessage('--names', { kind: 'whole', low: '1', high: '10000000' }),
      '「作る名前の数」には 1〜10000000 の整数を入れてください。',
    );
    assert.equal(
      rangeMessage('--time-limit', { kind: 'decimal', low: '0', high: '86400', places: 3, aboveLow: true }),
      '「時間の上限」には 0 より大きく 86400 以下の数（小数は 3 桁まで）を入れてください。',
    );
  });

  test('no name, or fewer than asked: why, and what to try', () => {
    assert.match(
      fewNamesMessage({ asked: 20, found: 0, filtered: false }),
      /新しい名前を作れませんでした.*抽出語を増やすか/,
    );
    assert.match(fewNamesMessage({ asked: 20, found: 0, filtered: true }), /条件をゆるめるか/);
    assert.match(fewNamesMessage({ asked: 20, found: 7, filtered: false }), /^名前は 20 個のうち 7 個だけ作れました。/);
    assert.match(fewNamesMessage({ asked: 20, found: 0, filtered: true, noOpening: true }), /始まりの文字を変える/);
  });

  test('a file the browser cannot read, in the CLI words', () => {
    assert.equal(readFailure('a.txt', { name: 'NotFoundError' }), 'a.txt: 読み込めません: ファイルが見つかりません。');
    assert.equal(readFailure('a.txt', new RangeError('x')), 'a.txt: 読み込めません: メモリが足りません。');
    assert.equal(readFailure('a.txt', new Error('x')), 'a.txt: 読み込めません: 入出力エラーが起きました。');
  });
});
