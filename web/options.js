// The page's generation options: the record the form fills, its defaults, the arguments it gives
// nanakamado-cli, and its forms in storage and in a shared link.
//
// The ranges and defaults are nanakamado-cli's own, from its option table (the module's
// optionTable(), written into the page when the site is built): OptionModel reads them there.
// Values are kept as the text the person typed (numbers with full-width digits made half-width),
// so that the core judges them and a bad one gets its message; only stored and shared values are
// checked here, so that a stale or edited value never turns into a surprise.

export const kWalkCounts = ['10', '100', '1000', '10000']; // the window's walk counts
export const kSortOrders = ['found', 'dictionary', 'score', 'like'];

// The page's own choices where it differs from the CLI: a number of names, so that the first
// press gives names, and the model's settings chosen on the words (the CLI's --auto).
const kPageDefaults = { amount: 'names', names: '20', walks: '10', smoothing: 'auto', order: 'auto', prior: '' };

// The CLI's option behind each field of the record (amount chooses between --names and --count).
const kCliOptions = {
  walks: '--count',
  names: '--names',
  maxWalks: '--max-walks',
  smoothing: '--smoothing',
  order: '--order',
  prior: '--prior',
  min: '--min',
  max: '--max',
  startsWith: '--starts-with',
  endsWith: '--ends-with',
  contains: '--contains',
  excludes: '--excludes',
  match: '--match',
  sort: '--sort',
  like: '--like',
  romaji: '--romaji',
  score: '--score',
  seed: '--seed',
  timeLimit: '--time-limit',
  from: '--from',
  presets: '--preset',
};

// The field of the record behind an option of the CLI (null for one the page does not give).
export function optionKey(option) {
  return Object.keys(kCliOptions).find((key) => kCliOptions[key] === option) ?? null;
}

// The fields that hold numbers, whose full-width digits are taken as half-width.
export const kNumberFields = ['names', 'maxWalks', 'prior', 'min', 'max', 'seed', 'timeLimit'];

// A number as typed with a Japanese input method (１０, ０．５) in the digits the CLI reads.
export function halfWidthNumber(text) {
  return text.trim().replace(/[０-９．]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
}

// Whether text is a value the option's form takes (the CLI's option table: whole numbers,
// decimals with so many places, choices, length limits).
export function fitsForm(form, text) {
  if (typeof text !== 'string') return false;
  if (form.orAuto && text === 'auto') return true;
  const inRange = (value) => value >= BigInt(form.low) && value <= BigInt(form.high);
  switch (form.kind) {
    case 'whole':
      return /^[0-9]+$/.test(text) && inRange(BigInt(text));
    case 'length':
      return text === 'est' || text === 'none' || (/^[0-9]+$/.test(text) && inRange(BigInt(text)));
    case 'decimal': {
      const m = new RegExp(`^([0-9]*)(?:\\.([0-9]{1,${form.places}}))?$`).exec(text);
      if (!m || (m[1] === '' && m[2] === undefined)) return false;
      const scale = 10n ** BigInt(form.places);
      const value = BigInt(m[1] || '0') * scale + BigInt((m[2] ?? '').padEnd(form.places, '0') || '0');
      const low = BigInt(form.low) * scale;
      return value <= BigInt(form.high) * scale && (form.aboveLow ? value > low : value >= low);
    }
    case 'choice':
      return form.words.includes(text);
    default:
      return true;
  }
}

const anyText = (text) => typeof text === 'string';

// The options of the page, made from nanakamado-cli's option table.
export class OptionModel {
  constructor(table) {
    this.rows = new Map(table.map((row) => [row.name, row]));
    const form = (key) => {
      const row = this.rows.get(kCliOptions[key]);
      if (!row) throw new Error(`the option table has no ${kCliOptions[key]}`);
      return row;
    };
    const fits = (key) => (text) => fitsForm(form(key), text);
    const optional = (key) => (text) => text === '' || fitsForm(form(key), text);
    const cliDefault = (key) => form(key).byDefault ?? '';
    // Every field: its default, and what a stored or shared value must be. `bool` fields are
    // true or false; `list` fields arrays of preset names.
    this.schema = {
      amount: { initial: kPageDefaults.amount, valid: (v) => v === 'walks' || v === 'names' },
      walks: { initial: kPageDefaults.walks, valid: (v) => kWalkCounts.includes(v) },
      names: { initial: kPageDefaults.names, valid: fits('names') },
      maxWalks: { initial: '', valid: optional('maxWalks') },
      smoothing: { initial: kPageDefaults.smoothing, valid: fits('smoothing') },
      order: { initial: kPageDefaults.order, valid: fits('order') },
      // Empty: chosen on the words.
      prior: { initial: kPageDefaults.prior, valid: optional('prior') },
      min: { initial: cliDefault('min'), valid: fits('min') },
      max: { initial: cliDefault('max'), valid: fits('max') },
      startsWith: { initial: '', valid: anyText },
      endsWith: { initial: '', valid: anyText },
      contains: { initial: '', valid: anyText },
      excludes: { initial: '', valid: anyText },
      match: { initial: '', valid: anyText },
      sort: { initial: 'found', valid: (v) => kSortOrders.includes(v) },
      like: { initial: '', valid: anyText },
      romaji: { initial: false, bool: true },
      score: { initial: false, bool: true },
      seed: { initial: '', valid: optional('seed') },
      timeLimit: { initial: '', valid: optional('timeLimit') },
      from: { initial: cliDefault('from'), valid: fits('from') },
      presets: { initial: [], list: true },
    };
    this.keys = Object.keys(this.schema);
    this.cliDefault = cliDefault;
    this.form = form;
  }

  // The defaults, as a fresh record.
  initial() {
    const record = {};
    for (const key of this.keys) {
      const value = this.schema[key].initial;
      record[key] = Array.isArray(value) ? [...value] : value;
    }
    return record;
  }

  // Whether a value fits a field (a preset name: letters, digits, '-' and '_').
  isValid(key, value) {
    const schema = this.schema[key];
    if (!schema) return false;
    if (schema.bool) return typeof value === 'boolean';
    if (schema.list) return Array.isArray(value) && value.every((name) => /^[A-Za-z0-9_-]+$/.test(name));
    return typeof value === 'string' && schema.valid(value);
  }

  // Values laid over defaults: each valid value taken, each invalid one named in `rejected`.
  merge(defaults, values) {
    const options = { ...defaults, presets: [...defaults.presets] };
    const rejected = [];
    for (const [key, value] of Object.entries(values ?? {})) {
      if (!(key in this.schema)) continue;
      if (this.isValid(key, value)) options[key] = Array.isArray(value) ? [...value] : value;
      else rejected.push(key);
    }
    return { options, rejected };
  }

  // The range of a numeric field as a person reads it: "1〜10000000".
  range(key) {
    const { low, high } = this.form(key);
    return `${low}〜${high}`;
  }

  // The model's settings as the CLI's options: all three chosen on the words as --auto, otherwise
  // each that differs from the CLI's default; an empty prior is chosen on the words, and a prior
  // goes only with backoff.
  modelArguments({ smoothing, order, prior }) {
    if (smoothing === 'auto' && order === 'auto' && prior === '') return ['--auto'];
    const args = [];
    if (smoothing !== this.cliDefault('smoothing')) args.push(kCliOptions.smoothing, smoothing);
    if (order !== this.cliDefault('order')) args.push(kCliOptions.order, order);
    if (smoothing !== 'kn' && prior !== this.cliDefault('prior')) {
      args.push(kCliOptions.prior, prior === '' ? 'auto' : prior);
    }
    return args;
  }

  // The arguments of `nanakamado-cli generate` for these options. wordsFile: the name of the word
  // list's file (UTF-8, a word a line), or null when only presets are learned; seed: the seed to
  // pass when the seed field is empty.
  generateArguments(options, { wordsFile, seed }) {
    const args = ['generate'];
    // The option of a field with its value; a flag alone when no value is given.
    const give = (key, ...value) => args.push(kCliOptions[key], ...value);
    if (wordsFile !== null) args.push('--words', kCliOptions.from, 'utf-8');
    for (const name of options.presets) give('presets', name);
    args.push(...this.modelArguments(options));
    for (const key of ['min', 'max']) if (options[key] !== this.cliDefault(key)) give(key, options[key]);
    if (options.amount === 'names') {
      give('names', options.names);
      if (options.maxWalks !== '') give('maxWalks', options.maxWalks);
    } else {
      give('walks', options.walks);
    }
    if (options.timeLimit !== '') give('timeLimit', options.timeLimit);
    give('seed', options.seed !== '' ? options.seed : seed);
    for (const key of ['startsWith', 'endsWith', 'contains', 'excludes']) {
      for (const text of filterTexts(options[key])) give(key, text);
    }
    if (options.match !== '') give('match', options.match);
    if (options.sort === 'dictionary') give('sort');
    if (options.sort === 'score') give('sort', 'score');
    if (options.sort === 'like') give('like', options.like);
    if (options.romaji) give('romaji');
    if (options.score) give('score');
    if (wordsFile !== null) args.push(wordsFile);
    return args;
  }

  // The options that differ from the defaults, as the fragment of a shared link (no text of the
  // person's own: the word list and the input never go in).
  shareFragment(options, defaults) {
    const params = new URLSearchParams();
    for (const key of this.keys) {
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

  // The options of a shared link's fragment, as values for merge (unknown keys dropped).
  parseShareFragment(fragment) {
    const params = new URLSearchParams(fragment.replace(/^#/, ''));
    const values = {};
    for (const [key, text] of params) {
      const schema = this.schema[key];
      if (!schema) continue;
      if (schema.bool) values[key] = text === 'true' ? true : text === 'false' ? false : text;
      else if (schema.list) values[key] = text === '' ? [] : text.split(',');
      else values[key] = text;
    }
    return values;
  }
}

// The texts of a filter field: separated by spaces (also full-width ones), 、 or commas.
export function filterTexts(field) {
  return field.split(/[\s、,，]+/u).filter((text) => text !== '');
}

// The arguments of `nanakamado-cli extract`: the typed text as standard input ("-") when there
// is any, then the files by name.
export function extractArguments(options, { typed, fileNames }) {
  const args = ['extract'];
  if (options.from !== 'auto') args.push(kCliOptions.from, options.from);
  return [...args, ...(typed ? ['-'] : []), ...fileNames];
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
