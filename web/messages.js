// The page's messages: the core's, said with the names of the page's fields (a person sees
// 「作る名前の数」, not --names), and the page's own where the core says nothing.

// The field of the page that stands for each option of nanakamado-cli.
const kFieldNames = {
  '--names': '作る名前の数',
  '--count': '試す回数',
  '--max-walks': '試す回数の上限',
  '--time-limit': '時間の上限',
  '--seed': '再現用の番号',
  '--smoothing': 'まれなつながりの扱い',
  '--order': '前の何音を見るか',
  '--prior': '見たことのないつながりの出やすさ',
  '--min': '最短の長さ',
  '--max': '最長の長さ',
  '--starts-with': 'で始まる',
  '--ends-with': 'で終わる',
  '--contains': 'を含む',
  '--excludes': 'を含まない',
  '--match': '名前の型',
  '--like': '似ている順の基準の語',
  '--sort': '並べ方',
  '--from': '文字コード',
  '--preset': '用意された語リスト',
};

export const fieldName = (option) => kFieldNames[option] ?? option;

// The core's message of a failed run: its first paragraph (the usage after it is for a
// terminal), without the program's name, each option named by its field.
export function coreMessage(err) {
  return (
    err
      .split('\n\n')[0]
      .trim()
      .replace(/^nanakamado-cli: /gm, '')
      // The spaces that set an option apart in the CLI's Japanese go with it: 「作る名前の数」には.
      .replace(/ ?(--[a-z-]+) ?/g, (whole, option) => (option in kFieldNames ? `「${kFieldNames[option]}」` : whole))
  );
}

// A value the field does not take, with what it takes: the range of the CLI's option table.
export function rangeMessage(option, form) {
  const what =
    form.kind === 'decimal'
      ? `${form.aboveLow ? `${form.low} より大きく` : `${form.low} 以上`} ${form.high} 以下の数（小数は ${form.places} 桁まで）`
      : `${form.low}〜${form.high} の整数`;
  return `「${fieldName(option)}」には ${what}を入れてください。`;
}

// Why no name, or fewer than asked, came: in plain words, with what to try.
export function fewNamesMessage({ asked, found, filtered, noOpening = false, timeUp = false }) {
  if (noOpening) {
    return '「で始まる」の文字で始まる名前は、この抽出語からは作れません。始まりの文字を変えるか、抽出語を増やしてください。';
  }
  const tries = filtered
    ? '「で始まる」「を含む」などの条件をゆるめるか、'
    : '抽出語を増やすか、「用意された語リストも学習する」でリストを足すか、';
  const more = `${tries}「生成の設定」で長さを「指定しない」にしてみてください。`;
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
