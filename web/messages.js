// Messages of the page in the CLI's words.

// The message of a failed run: the CLI's first paragraph (the usage after it is for a terminal),
// without the program's name in front.
export function coreMessage(err) {
  return err
    .split('\n\n')[0]
    .trim()
    .replace(/^nanakamado-cli: /gm, '');
}

// What --verbose adds to standard error, taken apart from the run's own message: the settings the
// core chose ("--smoothing kn --order 3（交差検証 -3.3071）"), or '' when it chose none.
const kVerboseLine = /^(nanakamado-cli: (交差検証|使う設定|割引|典型性の下限|下限に届く名前)| {2})/;

export function splitVerbose(err) {
  const lines = err.split('\n');
  const chosen = lines.find((line) => line.startsWith('nanakamado-cli: 使う設定: '));
  return {
    chosen: chosen ? chosen.slice('nanakamado-cli: 使う設定: '.length) : '',
    rest: lines.filter((line) => !kVerboseLine.test(line)).join('\n'),
  };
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
