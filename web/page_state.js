// The page's state and the rules that change it, apart from the page's elements: what a run
// adds to the names, the favourites and the history.

export const kHistoryLength = 12;

export function createState(options) {
  return {
    options,
    files: [], // File objects of the input pane, in the order added
    busy: false,
    // The names shown: {rows, columns, command, note}; null before a run.
    results: null,
    // The last run's options and seed, for もっと生成; null when there is none to add to.
    lastRun: null,
    favourites: [],
    history: [],
    // What 新規作成 cleared (the work, lastRun, the last run's command line and note), until it
    // is undone or something new is done.
    undo: null,
  };
}

// The rows of a further run laid after those shown: only names not among them.
export function addedRows(shown, more) {
  const names = new Set(shown.map((row) => row.name));
  return more.filter((row) => !names.has(row.name) && names.add(row.name));
}

// The names after a run: its rows alone, or after those shown (none repeated) for もっと生成.
export function resultsAfterRun(previous, rows, columns, { more }) {
  if (!more || !previous) return { rows, columns, added: rows.length };
  const added = addedRows(previous.rows, rows);
  return { rows: [...previous.rows, ...added], columns: previous.columns, added: added.length };
}

export function toggledFavourite(favourites, name) {
  return favourites.includes(name) ? favourites.filter((each) => each !== name) : [...favourites, name];
}

// A run in the history: when, its options (seed included, so that it runs again the same) and how
// many names it gave; newest first, at most kHistoryLength.
export function historyAfterRun(history, { options, seed, found, when = Date.now() }) {
  const entry = { when, options: { ...options, seed, presets: [...options.presets] }, found };
  return [entry, ...history].slice(0, kHistoryLength);
}

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// The history as the browser kept it: only entries of the form historyAfterRun writes, each
// option checked and laid over the defaults by `merge` (the options' merge), so that one an
// older version wrote runs with today's defaults for what it lacks. An entry of another form
// (edited by hand, or with a value the options refuse) is left out.
export function keptHistory(value, merge) {
  if (!Array.isArray(value)) return [];
  const entries = value.flatMap((entry) => {
    if (!isRecord(entry) || !Number.isFinite(entry.when) || !isRecord(entry.options)) return [];
    if (!Number.isInteger(entry.found) || entry.found < 0) return [];
    const { options, rejected } = merge(entry.options);
    return rejected.length === 0 && options.seed !== '' ? [{ when: entry.when, options, found: entry.found }] : [];
  });
  return entries.slice(0, kHistoryLength);
}

// The work as the browser kept it ({input: {text, files}, words, results}), in the form the page
// writes: what has another form is left out (a text that is not one, a file that is not a File,
// names without their lines).
export function keptWork(value) {
  const work = isRecord(value) ? value : {};
  const input = isRecord(work.input) ? work.input : {};
  const text = (value) => (typeof value === 'string' ? value : '');
  const files = Array.isArray(input.files) ? input.files.filter((file) => file instanceof File) : [];
  const row = (each) => isRecord(each) && ['name', 'text', 'json'].every((key) => typeof each[key] === 'string');
  const { results } = work;
  const named =
    isRecord(results) && isRecord(results.columns) && Array.isArray(results.rows) && results.rows.every(row);
  return {
    input: { text: text(input.text), files },
    words: text(work.words),
    results: named ? { rows: results.rows, columns: results.columns } : null,
  };
}
