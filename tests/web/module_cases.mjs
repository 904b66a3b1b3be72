// The cases the module and the native nanakamado-cli both run (module.test.mjs), and the
// loading of the module in node with its files in place, as the page's worker puts them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const examples = path.join(repo, 'examples');

// Bytes of text in another encoding, through iconv (glibc's, always there on Debian); `-c`
// drops what the target lacks.
function iconv(bytes, from, to, ...flags) {
  const result = spawnSync('iconv', [...flags, '-f', from, '-t', to], { input: bytes });
  assert.equal(result.status, 0, `iconv from ${from} to ${to}: ${result.stderr}`);
  return result.stdout;
}
const encode = (text, encoding) => iconv(Buffer.from(text), 'UTF-8', encoding);

// The sample text without the few characters ISO-2022-JP lacks, so that every encoding carries it whole.
const sample = fs.readFileSync(path.join(examples, 'sample-utf8.txt'), 'utf8');
const jisText = iconv(iconv(Buffer.from(sample), 'UTF-8', 'ISO-2022-JP', '-c'), 'ISO-2022-JP', 'UTF-8').toString();

export const fixtures = {
  'utf8.txt': Buffer.from(sample),
  'utf8-bom.txt': Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(sample)]),
  'utf16le-bom.txt': Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(sample, 'utf16le')]),
  'utf16be-bom.txt': encode('\ufeff' + sample, 'UTF-16BE'),
  'utf16le.txt': Buffer.from(sample, 'utf16le'),
  'sjis.txt': fs.readFileSync(path.join(examples, 'sample-sjis.txt')),
  'cp932.txt': encode(jisText, 'CP932'),
  'eucjp.txt': encode(jisText, 'EUC-JP'),
  'iso2022jp.txt': encode(jisText, 'ISO-2022-JP'),
  // Over the size from which UTF-8 is scanned while the encoding is detected (on a second thread
  // natively; one after the other in the module).
  'large-utf8.txt': Buffer.from(sample.repeat(14)),
  'large-sjis.txt': Buffer.concat(Array(20).fill(fs.readFileSync(path.join(examples, 'sample-sjis.txt')))),
  // A start that reads as UTF-8, then Shift-JIS: detection over the whole text decides.
  'utf8-then-sjis.txt': Buffer.concat([
    Buffer.from(sample.repeat(3)),
    ...Array(12).fill(fs.readFileSync(path.join(examples, 'sample-sjis.txt'))),
  ]),
  'words.txt': Buffer.from('アルバート\nベルリン\nカタリナ\nドミトリ\nエリザベス\nフランツ\nグスタフ\nハインリヒ\n'),
  'words-crlf.txt': Buffer.from('ミュンヘン\r\nチューリッヒ\r\nウィーン\r\nザルツブルク\r\n'),
  'no-katakana.txt': Buffer.from('ひらがなと漢字だけの文。\nもう一行。\n'),
  'ひらがなだけ の名前.txt': Buffer.from('ひらがなだけ。\n'),
  'not-cp932.txt': Buffer.from('ヷイオリン\nピアノ\n'), // ヷ has no Shift-JIS form
  'empty.txt': Buffer.alloc(0),
  'binary.bin': Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 73 + 11) & 0xff)),
};

// [name, arguments, standard input (a fixture's name)]
export const cases = [
  // Encodings, detected and named.
  ...[
    'utf8',
    'utf8-bom',
    'utf16le-bom',
    'utf16be-bom',
    'utf16le',
    'sjis',
    'cp932',
    'eucjp',
    'iso2022jp',
    'large-utf8',
    'large-sjis',
    'utf8-then-sjis',
  ].map((name) => [`extract ${name}`, ['extract', `${name}.txt`]]),
  ['extract --from euc-jp', ['extract', '--from', 'euc-jp', 'eucjp.txt']],
  ['extract --from iso-2022-jp', ['extract', '--from', 'iso-2022-jp', 'iso2022jp.txt']],
  ['extract --from utf-16', ['extract', '--from', 'utf-16', 'utf16le.txt']],
  ['extract --from cp932 of UTF-8 text', ['extract', '--from', 'cp932', 'utf8.txt']],
  ['extract --encoding cp932', ['extract', '--encoding', 'cp932', 'eucjp.txt']],
  ['extract of two files', ['extract', 'sjis.txt', 'iso2022jp.txt']],
  ['extract from standard input', ['extract'], 'utf16le-bom.txt'],
  ['extract from "-"', ['extract', '-', 'eucjp.txt'], 'sjis.txt'],
  // Analysis.
  ['analyse', ['analyse', 'sjis.txt']],
  ['analyse --order 3 --prior 0.5 json', ['analyse', '--order', '3', '--prior', '0.5', '--format', 'json', 'utf8.txt']],
  ['analyse --words tsv', ['analyse', '--words', '--format', 'tsv', 'words-crlf.txt']],
  ['analyse --min --max', ['analyse', '--min', '3', '--max', 'none', 'eucjp.txt']],
  ['analyse --auto json', ['analyse', '--auto', '--format', 'json', 'utf8.txt']],
  ['analyse --smoothing kn --order 4', ['analyse', '--smoothing', 'kn', '--order', '4', 'sjis.txt']],
  // Generation, every option. A walk budget, not the clock, ends each --names run, so that both
  // sides stop at the same walk however loaded the machine is.
  ['generate --count', ['generate', '--seed', '1', '--count', '1000', 'utf8.txt']],
  [
    'generate --names --order 3',
    ['generate', '--seed', '7', '--names', '60', '--max-walks', '300000', '--order', '3', 'sjis.txt'],
  ],
  [
    'generate --auto --verbose',
    [
      'generate',
      '--seed',
      '3',
      '--names',
      '20',
      '--max-walks',
      '300000',
      '--auto',
      '--verbose',
      '--preset',
      'foreign-given',
    ],
  ],
  [
    'generate --smoothing kn --starts-with',
    [
      'generate',
      '--seed',
      '9',
      '--names',
      '30',
      '--max-walks',
      '300000',
      '--smoothing',
      'kn',
      '--order',
      '3',
      '--starts-with',
      'カ',
      'utf8.txt',
    ],
  ],
  ['generate --prior', ['generate', '--seed', '2', '--count', '500', '--prior', '0.25', 'eucjp.txt']],
  [
    'generate lengths and filters',
    [
      'generate',
      '--seed',
      '3',
      '--count',
      '3000',
      '--min',
      '3',
      '--max',
      '7',
      '--starts-with',
      'ア',
      '--contains',
      'ン',
      '--excludes',
      'ッ',
      'utf8.txt',
    ],
  ],
  [
    'generate --ends-with --match',
    ['generate', '--seed', '4', '--count', '3000', '--ends-with', 'ア', '--match', '^[カ-ト].*[^ー]ア$', 'sjis.txt'],
  ],
  [
    'generate --like',
    ['generate', '--seed', '5', '--names', '40', '--max-walks', '300000', '--like', 'ミュンヘン', 'utf8.txt'],
  ],
  [
    'generate --romaji --score tsv',
    [
      'generate',
      '--seed',
      '6',
      '--names',
      '50',
      '--max-walks',
      '300000',
      '--order',
      '2',
      '--romaji',
      '--score',
      '--format',
      'tsv',
      'sjis.txt',
    ],
  ],
  [
    'generate --sort score json',
    [
      'generate',
      '--seed',
      '8',
      '--names',
      '50',
      '--max-walks',
      '300000',
      '--order',
      '4',
      '--sort',
      'score',
      '--format',
      'json',
      '--romaji',
      'utf8.txt',
    ],
  ],
  ['generate --sort (Japanese order)', ['generate', '--seed', '9', '--count', '800', '--sort', 'utf8.txt']],
  ['generate --encoding cp932', ['generate', '--seed', '10', '--count', '500', '--encoding', 'cp932', 'iso2022jp.txt']],
  ['generate --words', ['generate', '--seed', '11', '--count', '300', '--words', 'words.txt']],
  ['generate from standard input', ['generate', '--seed', '12', '--count', '300', '-'], 'cp932.txt'],
  [
    'generate fewer names than asked',
    ['generate', '--seed', '13', '--names', '100000', '--max-walks', '2000', 'words.txt'],
  ],
  // Presets.
  ['presets', ['presets']],
  ['presets json', ['presets', '--format', 'json']],
  ['presets tsv cp932', ['presets', '--format', 'tsv', '--encoding', 'cp932']],
  [
    'generate --preset',
    ['generate', '--seed', '14', '--names', '100', '--max-walks', '300000', '--preset', 'japanese-places'],
  ],
  [
    'generate two presets and a file',
    [
      'generate',
      '--seed',
      '15',
      '--names',
      '80',
      '--max-walks',
      '300000',
      '--order',
      '3',
      '--preset',
      'foreign-given',
      '--preset',
      'foreign-family',
      'words.txt',
    ],
  ],
  ['analyse --preset', ['analyse', '--preset', 'japanese-given', '--order', '2']],
  // Help, version and errors.
  ['--help', ['--help']],
  ['--version', ['--version']],
  ['no command', []],
  ['unknown option', ['extract', '--frob', 'utf8.txt']],
  ['bad --order', ['generate', '--order', '9', 'utf8.txt']],
  ['bad --count', ['generate', '--count', '0', 'utf8.txt']],
  ['bad --prior', ['generate', '--prior', '0.1234567', 'utf8.txt']],
  ['bad --from', ['extract', '--from', 'latin-1', 'utf8.txt']],
  ['--count with --names', ['generate', '--count', '10', '--names', '10', 'utf8.txt']],
  ['bad regular expression', ['generate', '--match', '(ア', 'utf8.txt']],
  ['--like without katakana', ['generate', '--like', 'abc', 'utf8.txt']],
  ['unknown preset', ['generate', '--preset', 'klingon-names']],
  ['missing file', ['extract', 'nowhere.txt']],
  ['a folder', ['extract', '.']],
  ['no katakana', ['extract', 'no-katakana.txt']],
  ['no katakana, a Japanese file name', ['extract', 'ひらがなだけ の名前.txt']],
  ['no katakana (--words)', ['generate', '--words', 'no-katakana.txt']],
  ['empty file', ['generate', 'empty.txt']],
  ['binary file', ['extract', 'binary.bin']],
  ['a word Shift-JIS lacks', ['extract', '--encoding', 'cp932', 'not-cp932.txt']],
];

// The module of the site in webRoot, with the fixtures in /in (its working folder) and the
// site's preset lists in /presets.
export async function loadModule(webRoot) {
  // The build names the module's files with hashes of their bytes: site.json says which.
  const { files } = JSON.parse(fs.readFileSync(path.join(webRoot, 'site.json'), 'utf8'));
  const plain = { 'nanakamado.js': files.core, 'nanakamado.wasm': files.wasm, 'nanakamado.data': files.icuData };
  const inSite = (file) => path.join(webRoot, plain[file] ?? file);
  const createNanakamado = createRequire(import.meta.url)(inSite('nanakamado.js'));
  // The module's bytes given, not fetched (node's fetch takes no file path); its data found beside it.
  const wasmBinary = fs.readFileSync(inSite('nanakamado.wasm'));
  const core = await createNanakamado({ wasmBinary, locateFile: inSite, print: () => {}, printErr: () => {} });
  core.FS.mkdirTree(core.inputFolder);
  core.FS.mkdirTree(core.presetFolder);
  for (const [name, bytes] of Object.entries(fixtures)) core.FS.writeFile(`${core.inputFolder}/${name}`, bytes);
  for (const name of fs.readdirSync(path.join(webRoot, 'presets'))) {
    core.FS.writeFile(`${core.presetFolder}/${name}`, fs.readFileSync(path.join(webRoot, 'presets', name)));
  }
  core.FS.chdir(core.inputFolder);
  return core;
}
