// The page's generation options: their defaults and ranges (those of nanakamado-cli), the
// arguments they give, and their forms in localStorage and in a shared link.
//
// Values are kept as the text the person typed, so that the core checks them and a bad one gets
// the CLI's own message. Only stored and shared values are checked here, against the CLI's
// ranges, so that a stale or edited value never turns into a surprise.

export const kWalkCounts = ['10', '100', '1000', '10000'];
export const kSortOrders = ['found', 'dictionary', 'score', 'like'];
export const kInputEncodings = ['auto', 'utf-8', 'utf-16', 'cp932', 'euc-jp', 'iso-2022-jp'];
export const kSmoothings = ['auto', 'backoff', 'kn'];

const kMaxCount = 10_000_000n;
const kMaxWalks = 1_000_000_000n;
const kMaxSeed = 18_446_744_073_709_551_615n;

function wholeIn(low, high) {
  return (text) => /^[0-9]+$/.test(text) && BigInt(text) >= low && BigInt(text) <= high;
}

// A decimal with at most `places` digits after the point, from 0 to max; positive: above 0.
function decimalIn(places, max, positive = false) {
  const form = new RegExp(`^([0-9]*)(?:\\.([0-9]{1,${places}}))?$`);
  return (text) => {
    const m = form.exec(text);
    if (!m || (m[1] === '' && m[2] === undefined)) return false;
    const value = Number(text);
    return value <= max && (!positive || value > 0);
  };
}

const lengthLimit = (text) => text === 'est' || text === 'none' || wholeIn(0n, 1000n)(text);
const anyText = (text) => typeof text === 'string';
const optionalWhole = (low, high) => (text) => text === '' || wholeIn(low, high)(text);

// Every option: the page's default and what a stored or shared value must look like. The model's
// settings default to being chosen on the words (smoothing and order 'auto', an empty prior);
// the rest are the CLI's defaults. `bool` options are true or false; `list` options are arrays of
// preset names.
export const kOptionSchema = {
  amount: { initial: 'walks', valid: (v) => v === 'walks' || v === 'names' },
  walks: { initial: '10', valid: (v) => kWalkCounts.includes(v) },
  names: { initial: '100', valid: wholeIn(1n, kMaxCount) },
  maxWalks: { initial: '', valid: optionalWhole(1n, kMaxWalks) },
  smoothing: { initial: 'auto', valid: (v) => kSmoothings.includes(v) },
  order: { initial: 'auto', valid: (v) => /^([1-6]|auto)$/.test(v) },
  prior: { initial: '', valid: (v) => v === '' || decimalIn(6, 1000)(v) },
  min: { initial: 'est', valid: lengthLimit },
  max: { initial: 'est', valid: lengthLimit },
  startsWith: { initial: '', valid: anyText },
  endsWith: { initial: '', valid: anyText },
  contains: { initial: '', valid: anyText },
  excludes: { initial: '', valid: anyText },
  match: { initial: '', valid: anyText },
  sort: { initial: 'found', valid: (v) => kSortOrders.includes(v) },
  like: { initial: '', valid: anyText },
  romaji: { initial: false, bool: true },
  score: { initial: false, bool: true },
  seed: { initial: '', valid: optionalWhole(0n, kMaxSeed) },
  timeLimit: { initial: '', valid: (v) => v === '' || decimalIn(3, 86400, true)(v) },
  from: { initial: 'auto', valid: (v) => kInputEncodings.includes(v) },
  presets: { initial: [], list: true },
};

export const kOptionKeys = Object.keys(kOptionSchema);

// The defaults, as a fresh record.
export function initialOptions() {
  const record = {};
  for (const key of kOptionKeys) {
    const value = kOptionSchema[key].initial;
    record[key] = Array.isArray(value) ? [...value] : value;
  }
  return record;
}

// Whether a value fits an option (a preset name: letters, digits, '-' and '_').
export function isValidOption(key, value) {
  const schema = kOptionSchema[key];
  if (!schema) return false;
  if (schema.bool) return typeof value === 'boolean';
  if (schema.list) return Array.isArray(value) && value.every((name) => /^[A-Za-z0-9_-]+$/.test(name));
  return typeof value === 'string' && schema.valid(value);
}

// Values laid over defaults: each valid value taken, each invalid one named in `rejected`.
export function mergeOptions(defaults, values) {
  const options = { ...defaults, presets: [...defaults.presets] };
  const rejected = [];
  for (const [key, value] of Object.entries(values ?? {})) {
    if (!(key in kOptionSchema)) continue;
    if (isValidOption(key, value)) {
      options[key] = Array.isArray(value) ? [...value] : value;
    } else {
      rejected.push(key);
    }
  }
  return { options, rejected };
}

// The texts of a filter field: separated by spaces (also full-width ones), 、 or commas.
export function filterTexts(field) {
  return field.split(/[\s、,，]+/u).filter((text) => text !== '');
}

// The model's settings as the CLI's options: all three chosen on the words as --auto, otherwise
// each that differs from the CLI's default (backoff, order 1, prior 0); an empty prior is chosen
// on the words, and a prior goes only with backoff.
// Whether the core chooses any of the model's settings (the page then asks it what it chose).
export function choosesModel(options) {
  return modelArguments(options).some((arg) => arg === '--auto' || arg === 'auto');
}

export function modelArguments({ smoothing, order, prior }) {
  if (smoothing === 'auto' && order === 'auto' && prior === '') return ['--auto'];
  const args = [];
  if (smoothing !== 'backoff') args.push('--smoothing', smoothing);
  if (order !== '1') args.push('--order', order);
  if (smoothing !== 'kn' && prior !== '0') args.push('--prior', prior === '' ? 'auto' : prior);
  return args;
}

// The arguments of `nanakamado-cli generate` for these options. wordsFile: the name of the word
// list's file (UTF-8, a word a line), or null when only presets are learned; seed: the seed to
// pass when the seed field is empty.
export function generateArguments(options, { wordsFile, seed }) {
  const args = ['generate'];
  if (wordsFile !== null) args.push('--words', '--from', 'utf-8');
  for (const name of options.presets) args.push('--preset', name);
  args.push(...modelArguments(options));
  if (options.min !== 'est') args.push('--min', options.min);
  if (options.max !== 'est') args.push('--max', options.max);
  if (options.amount === 'names') {
    args.push('--names', options.names);
    if (options.maxWalks !== '') args.push('--max-walks', options.maxWalks);
  } else {
    args.push('--count', options.walks);
  }
  if (options.timeLimit !== '') args.push('--time-limit', options.timeLimit);
  args.push('--seed', options.seed !== '' ? options.seed : seed);
  const filters = [
    ['--starts-with', options.startsWith],
    ['--ends-with', options.endsWith],
    ['--contains', options.contains],
    ['--excludes', options.excludes],
  ];
  for (const [flag, field] of filters) {
    for (const text of filterTexts(field)) args.push(flag, text);
  }
  if (options.match !== '') args.push('--match', options.match);
  if (options.sort === 'dictionary') args.push('--sort');
  if (options.sort === 'score') args.push('--sort', 'score');
  if (options.sort === 'like') args.push('--like', options.like);
  if (options.romaji) args.push('--romaji');
  if (options.score) args.push('--score');
  if (wordsFile !== null) args.push(wordsFile);
  return args;
}

// The arguments of `nanakamado-cli extract`: the typed text as standard input ("-") when there
// is any, then the files by name.
export function extractArguments(options, { typed, fileNames }) {
  const args = ['extract'];
  if (options.from !== 'auto') args.push('--from', options.from);
  return [...args, ...(typed ? ['-'] : []), ...fileNames];
}

// The names of the files as the core gets them: unique, with no folder part, none that the tool
// could take for an option (a leading "-" becomes "_").
export function uniqueFileNames(names) {
  const taken = new Set();
  return names.map((original) => {
    const base =
      original
        .replace(/[/\\\0]/g, '_')
        .replace(/^-/, '_')
        .replace(/^\.\.?$/, '_') || 'input';
    let name = base;
    const dot = base.lastIndexOf('.');
    const [stem, ext] = dot > 0 ? [base.slice(0, dot), base.slice(dot)] : [base, ''];
    for (let n = 2; taken.has(name); ++n) name = `${stem} (${n})${ext}`;
    taken.add(name);
    return name;
  });
}

// A random seed in the CLI's range, so that every run can be repeated from its command line.
export function randomSeed(random = crypto) {
  const words = random.getRandomValues(new Uint32Array(2));
  return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
}

// One argument as a POSIX shell reads it back: as it is when it holds nothing the shell treats
// specially, else in single quotes.
export function shellQuote(arg) {
  if (arg !== '' && !/[\s'"\\$`!*?[\]{}()<>|&;#~^]/u.test(arg)) return arg;
  return `'${arg.replaceAll("'", `'\\''`)}'`;
}

// The command line's words as a shell reads them back; joined by spaces, the line.
export function commandWords(args) {
  return ['nanakamado-cli', ...args].map(shellQuote);
}

// The options that differ from the defaults, as the fragment of a shared link (no text of the
// person's own: the word list and the input never go in).
export function shareFragment(options, defaults) {
  const params = new URLSearchParams();
  for (const key of kOptionKeys) {
    const value = options[key];
    const base = defaults[key];
    if (Array.isArray(value)) {
      if (value.join(',') !== base.join(',')) params.set(key, value.join(','));
    } else if (value !== base) {
      params.set(key, String(value));
    }
  }
  return params.toString();
}

// The options of a shared link's fragment, as values for mergeOptions (unknown keys dropped).
export function parseShareFragment(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  const values = {};
  for (const [key, text] of params) {
    const schema = kOptionSchema[key];
    if (!schema) continue;
    if (schema.bool) values[key] = text === 'true' ? true : text === 'false' ? false : text;
    else if (schema.list) values[key] = text === '' ? [] : text.split(',');
    else values[key] = text;
  }
  return values;
}
