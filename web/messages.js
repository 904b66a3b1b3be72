// The page's messages: the core's, said with the names of the page's fields (a person sees
// 「作る名前の数」, not --names), and the page's own where the core says nothing. `nameOf` gives
// the name of the page's field for an option of nanakamado-cli (the view reads it from the
// field's label).

// The core's message of a run, from its pieces (the module's run: [{text, option, of}]): each
// option it names said by the page's field in brackets, without the space that sets an option
// apart in the CLI's text (「作る名前の数」には, where the CLI writes "--names には"), and each
// word of an option's value by the field's choice for it (choiceOf(option, word): 抽出語から推定
// for est).
export function coreMessage(pieces, nameOf, choiceOf) {
  return pieces
    .map((piece, at) => {
      if (piece.option) return `「${nameOf(piece.text)}」`;
      if (piece.of) return choiceOf(piece.of, piece.text);
      let { text } = piece;
      if (pieces[at - 1]?.option && text.startsWith(' ')) text = text.slice(1);
      if (pieces[at + 1]?.option && text.endsWith(' ')) text = text.slice(0, -1);
      return text;
    })
    .join('');
}

// A value the field does not take, with what it takes: the range of the CLI's option table.
export function rangeMessage(field, form) {
  const what =
    form.kind === 'decimal'
      ? `${form.aboveLow ? `${form.low} より大きく` : `${form.low} 以上`} ${form.high} 以下の数（小数は ${form.places} 桁まで）`
      : `${form.low}〜${form.high} の整数`;
  return `「${field}」には ${what}を入れてください。`;
}

// Why no name, or fewer than asked, came (for もっと生成, `added`: how many of those found were not
// shown already): in plain words, with what to try.
export function fewNamesMessage({ asked, found, added, filtered, noOpening = false, timeUp = false }, nameOf) {
  const starts = `「${nameOf('--starts-with')}」`;
  if (noOpening) {
    return `${starts}の文字で始まる名前は、この抽出語からは作れません。始まりの文字を変えるか、抽出語を増やしてください。`;
  }
  const tries = filtered
    ? `${starts}「${nameOf('--contains')}」などの条件をゆるめるか、`
    : '抽出語を増やすか、「用意された語リストも学習する」でリストを足すか、';
  const more = `${tries}「生成の設定」で長さを「指定しない」にしてみてください。`;
  if (found > 0 && added === 0) {
    return (
      `この抽出語${filtered ? 'と条件' : ''}からは、一覧にない新しい名前を作れませんでした。` +
      `作れた名前（${found} 個）は、すべて一覧にあるものでした。${more}`
    );
  }
  if (found === 0) {
    return (
      `この抽出語${filtered ? 'と条件' : ''}からは、新しい名前を作れませんでした。` +
      `作れる名前がどれも抽出語と同じか、長さの範囲や条件から外れます。${more}`
    );
  }
  const why = timeUp ? '時間の上限までに' : '';
  return `名前は ${asked} 個のうち ${found} 個だけ${why}作れました。${more}`;
}

// Why a file could not be read, from the browser's error, in the wording the CLI gives the
// same cause.
const kReadReasons = {
  NotFoundError: 'ファイルが見つかりません。',
  NotReadableError: 'アクセスが拒否されました。',
  NotAllowedError: 'アクセスが拒否されました。',
  SecurityError: 'アクセスが拒否されました。',
  RangeError: 'メモリが足りません。',
};

export function readFailure(name, error) {
  return `${name}: 読み込めません: ${kReadReasons[error?.name] ?? '入出力エラーが起きました。'}`;
}
