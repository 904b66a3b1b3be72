// Messages of the page in the CLI's words.

// The message of a failed run: the CLI's first paragraph (the usage after it is for a terminal),
// without the program's name in front.
export function coreMessage(err) {
  return err.split('\n\n')[0].trim().replace(/^nanakamado-cli: /gm, '');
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
