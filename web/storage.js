// What the page keeps in this browser between visits, and only here: the options and the
// favourites and history in localStorage (small), the text, its files, the word list and the
// names in IndexedDB (any size, files as they are). Storage that is off or full (a private
// window) leaves the page working for the visit.

const kOptionsKey = 'nanakamado.options';
const kFavouritesKey = 'nanakamado.favourites';
const kHistoryKey = 'nanakamado.history';
const kDatabase = 'nanakamado';
const kStore = 'work';

function readJson(key, fallback) {
  try {
    return JSON.parse(localStorage.getItem(key) ?? 'null') ?? fallback;
  } catch {
    return fallback;
  }
}

function writeJson(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Storage off or full: kept for this visit only.
  }
}

export const storedOptions = () => readJson(kOptionsKey, {});
export const storeOptions = (options) => writeJson(kOptionsKey, options);
export const forgetOptions = () => {
  try {
    localStorage.removeItem(kOptionsKey);
  } catch {
    // Nothing stored to remove.
  }
};
export const storedFavourites = () => {
  const value = readJson(kFavouritesKey, []);
  return Array.isArray(value) ? value.filter((name) => typeof name === 'string') : [];
};
export const storeFavourites = (names) => writeJson(kFavouritesKey, names);
// As it was kept: page_state.js's keptHistory takes the entries of the form the page writes.
export const storedHistory = () => readJson(kHistoryKey, []);
export const storeHistory = (entries) => writeJson(kHistoryKey, entries);

let database = null;
function openDatabase() {
  database ??= new Promise((resolve, reject) => {
    const request = indexedDB.open(kDatabase, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return database;
}

async function transact(mode, work) {
  const db = await openDatabase();
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(kStore, mode);
    const request = work(transaction.objectStore(kStore));
    transaction.oncomplete = () => resolve(request?.result);
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  });
}

// The work of the last visit as it was kept: {input: {text, files}, words, results}, each missing
// when not kept (page_state.js's keptWork takes what has the form the page writes).
export async function storedWork() {
  try {
    return (await transact('readonly', (store) => store.get('work'))) ?? {};
  } catch {
    return {};
  }
}

// Keeps the work, at most once in `delay` ms: the last call's work is what is kept. waiting(true)
// is told when work waits to be kept, waiting(false) once all of it is.
export function workKeeper({ delay = 400, waiting = () => {} } = {}) {
  let timer = 0;
  let latest = null;
  let writing = Promise.resolve();
  const write = () => {
    timer = 0;
    const work = latest;
    writing = writing
      .then(() => transact('readwrite', (store) => store.put(work(), 'work')))
      .catch(() => {
        // Storage off or full: the work lasts for this visit only.
      })
      .then(() => {
        if (!timer) waiting(false);
      });
  };
  return {
    keep(work) {
      latest = work;
      waiting(true);
      if (!timer) timer = setTimeout(write, delay);
    },
    // Writes what is waiting now (before the page goes away).
    flush() {
      if (timer) {
        clearTimeout(timer);
        write();
      }
      return writing;
    },
  };
}
