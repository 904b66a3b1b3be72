// The names of a generate run, read from the CLI's text output, and written again as JSON lines
// exactly as `--format json` writes them.

// The lines of a text, without the empty piece after a final line break.
export function textLines(text) {
  if (text === '') return [];
  const lines = text.split(/\r?\n/);
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The rows of the text output. A name holds no space; its romaji may (・ is a space there), so the
// columns after the romaji are taken from the end of the line.
export function parseNameLines(text, { romaji, score, distance }) {
  return textLines(text).map((line) => {
    const row = {};
    let rest = line;
    const takeLast = () => {
      const space = rest.lastIndexOf(' ');
      const value = rest.slice(space + 1);
      rest = space < 0 ? '' : rest.slice(0, space);
      return value;
    };
    if (distance) row.distance = takeLast();
    if (score) row.score = takeLast();
    const space = rest.indexOf(' ');
    row.name = space < 0 ? rest : rest.slice(0, space);
    if (romaji) row.romaji = space < 0 ? '' : rest.slice(space + 1);
    return row;
  });
}

// A JSON string as the CLI writes it: only the quote, the backslash and control characters escaped.
function jsonString(text) {
  let out = '"';
  for (const c of text) {
    const code = c.codePointAt(0);
    if (c === '"' || c === '\\') out += `\\${c}`;
    else if (code < 0x20) out += `\\u00${code.toString(16).padStart(2, '0')}`;
    else out += c;
  }
  return `${out}"`;
}

export function jsonLines(rows) {
  return rows
    .map((row) => {
      let object = `{"name":${jsonString(row.name)}`;
      if ('romaji' in row) object += `,"romaji":${jsonString(row.romaji)}`;
      if ('score' in row) object += `,"score":${row.score}`;
      if ('distance' in row) object += `,"distance":${row.distance}`;
      return `${object}}\n`;
    })
    .join('');
}
