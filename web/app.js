// The page: it conducts, the core (in a Web Worker, through core_client.js) computes. Every run
// is a nanakamado-cli command line, shown beside the results and run as it is shown.

import { CoreClient } from './core_client.js';
import {
  commandWords,
  extractArguments,
  choosesModel,
  generateArguments,
  initialOptions,
  mergeOptions,
  parseShareFragment,
  randomSeed,
  shareFragment,
  uniqueFileNames,
} from './options.js';
import { coreMessage, readFailure, splitVerbose } from './messages.js';
import { jsonLines, parseNameLines } from './results.js';
import { WordList } from './word_list.js';

// The page's defaults, which the person can always return to (設定を既定に戻す): the model's
// settings chosen on the words (the CLI's --auto), the rest as the CLI has them.
const kPageDefaults = initialOptions();

const kStorageKey = 'nanakamado.options';
const kWordsFile = 'words.txt';
const kShownRows = 5000; // rows drawn in the table; copy and save take them all

const $ = (id) => document.getElementById(id);
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder('utf-8');

const core = new CoreClient({ base: './' });
const words = new WordList({
  area: $('word-list'),
  view: $('word-view'),
  note: $('word-note'),
  editButton: $('edit-words-button'),
  onChange: () => updateWordCount(),
});

const state = {
  options: mergeOptions(kPageDefaults, {}).options,
  files: [], // File objects of the input pane, in the order added
  busy: false,
  results: null, // { text, bytes, rows }
};

// ---------------------------------------------------------------- messages and progress

// A new status takes the last error away, unless it goes with it.
function showStatus(text, { keepError = false } = {}) {
  $('status').textContent = text;
  if (!keepError) showError('');
}

function showError(text) {
  const box = $('error');
  box.textContent = text;
  box.hidden = text === '';
}

let elapsedTimer = 0;

function startProgress() {
  const started = performance.now();
  $('progress').removeAttribute('value');
  $('progress-text').textContent = '';
  $('progress-row').hidden = false;
  const tick = () => {
    $('elapsed').textContent = `経過 ${((performance.now() - started) / 1000).toFixed(1)} 秒`;
  };
  tick();
  elapsedTimer = setInterval(tick, 100);
}

function stopProgress() {
  clearInterval(elapsedTimer);
  $('progress-row').hidden = true;
}

function onProgress(label, done, total) {
  const bar = $('progress');
  if (total > 0) {
    bar.max = total;
    bar.value = done;
  } else {
    bar.removeAttribute('value');
  }
  const count =
    total > 0 ? `${done.toLocaleString('ja-JP')} / ${total.toLocaleString('ja-JP')}` : done.toLocaleString('ja-JP');
  $('progress-text').textContent = `${label} ${count}`;
}

// ---------------------------------------------------------------- running the core

const kCoreButtons = [
  'extract-button',
  'generate-button',
  'sort-words-button',
  'save-words-button',
  'save-dat-button',
  'new-button',
];

function setBusy(busy) {
  state.busy = busy;
  for (const id of kCoreButtons) $(id).disabled = busy;
  document.body.classList.toggle('busy', busy);
}

// Runs one command line in the core. Returns the result, or null when it was stopped or failed
// (the message is shown then).
async function runCore(args, { label, files = [], stdin, presets = [] }) {
  const starter = document.activeElement;
  setBusy(true);
  showStatus(label);
  startProgress();
  if (starter instanceof HTMLButtonElement && starter.disabled) $('stop-button').focus();
  try {
    await core.ready;
    return await core.run(args, { files, stdin, presets, onProgress });
  } catch (error) {
    if (error?.name === 'AbortError') {
      showStatus('打ち切りました。');
    } else {
      showStatus('');
      showError(error?.message || String(error));
    }
    return null;
  } finally {
    stopProgress();
    setBusy(false);
    if (document.activeElement === $('stop-button') || document.activeElement === document.body) starter?.focus?.();
  }
}

// The command line, an argument a piece, so that a narrow window breaks it only between
// arguments (a browser may break after any hyphen); its text is the line itself.
function showCommand(args, note) {
  const pieces = commandWords(args).flatMap((piece) => {
    const span = document.createElement('span');
    span.className = 'argument';
    span.textContent = piece;
    return [' ', span];
  });
  $('command-line').replaceChildren(...pieces.slice(1));
  $('command-note').textContent = note;
}

// ---------------------------------------------------------------- options in the form

function lengthToForm(prefix, value) {
  const fixed = value !== 'est' && value !== 'none';
  $(`${prefix}-mode`).value = fixed ? 'fixed' : value;
  $(`${prefix}-length`).value = fixed ? value : '';
}

function lengthFromForm(prefix) {
  const mode = $(`${prefix}-mode`).value;
  return mode === 'fixed' ? $(`${prefix}-length`).value.trim() : mode;
}

// The text fields, option by option.
const kTextFields = {
  names: 'names-input',
  maxWalks: 'max-walks-input',
  prior: 'prior-input',
  startsWith: 'starts-input',
  endsWith: 'ends-input',
  contains: 'contains-input',
  excludes: 'excludes-input',
  match: 'match-input',
  like: 'like-input',
  seed: 'seed-input',
  timeLimit: 'time-limit-input',
};

function writeForm(options) {
  $(options.amount === 'names' ? 'amount-names' : 'amount-walks').checked = true;
  $('walks-select').value = options.walks;
  $('smoothing-select').value = options.smoothing;
  $('order-select').value = options.order;
  $('sort-select').value = options.sort;
  $('from-select').value = options.from;
  $('romaji-check').checked = options.romaji;
  $('score-check').checked = options.score;
  lengthToForm('min', options.min);
  lengthToForm('max', options.max);
  for (const [key, id] of Object.entries(kTextFields)) $(id).value = options[key];
  for (const box of document.querySelectorAll('#preset-list input[type="checkbox"]')) {
    box.checked = options.presets.includes(box.value);
  }
  updateDependentFields();
}

function readForm() {
  const options = {
    amount: $('amount-names').checked ? 'names' : 'walks',
    walks: $('walks-select').value,
    smoothing: $('smoothing-select').value,
    order: $('order-select').value,
    sort: $('sort-select').value,
    from: $('from-select').value,
    romaji: $('romaji-check').checked,
    score: $('score-check').checked,
    min: lengthFromForm('min'),
    max: lengthFromForm('max'),
    // Presets the list does not show (yet) stay chosen.
    presets: state.options.presets.filter((name) => !presetBox(name)),
  };
  for (const [key, id] of Object.entries(kTextFields)) options[key] = $(id).value.trim();
  for (const box of document.querySelectorAll('#preset-list input[type="checkbox"]')) {
    if (box.checked) options.presets.push(box.value);
  }
  return options;
}

function presetBox(name) {
  return [...document.querySelectorAll('#preset-list input[type="checkbox"]')].find((box) => box.value === name);
}

// Fields that only count with another choice are switched off without it.
function updateDependentFields() {
  const names = $('amount-names').checked;
  $('walks-select').disabled = names;
  $('names-input').disabled = !names;
  $('max-walks-input').disabled = !names;
  $('like-input').disabled = $('sort-select').value !== 'like';
  // Kneser–Ney's discounts take the place of the prior.
  $('prior-input').disabled = $('smoothing-select').value === 'kn';
  $('min-length').disabled = $('min-mode').value !== 'fixed';
  $('max-length').disabled = $('max-mode').value !== 'fixed';
}

function storeOptions() {
  try {
    localStorage.setItem(kStorageKey, JSON.stringify(state.options));
  } catch {
    // Storage off (a private window, a full quota): the options last for this visit only.
  }
}

function storedOptions() {
  try {
    return JSON.parse(localStorage.getItem(kStorageKey) ?? '{}') ?? {};
  } catch {
    return {};
  }
}

function onFormChange() {
  updateDependentFields();
  state.options = readForm();
  storeOptions();
}

function loadOptions() {
  const stored = mergeOptions(kPageDefaults, storedOptions());
  const shared = mergeOptions(stored.options, parseShareFragment(location.hash));
  state.options = shared.options;
  writeForm(state.options);
  storeOptions();
  if (shared.rejected.length > 0) {
    showError(`共有リンクの次の値は使えないため、既定の値にしました: ${shared.rejected.join('、')}`);
  }
}

function resetOptions() {
  state.options = { ...kPageDefaults, presets: [...kPageDefaults.presets] };
  try {
    localStorage.removeItem(kStorageKey);
  } catch {
    // Nothing stored to remove.
  }
  history.replaceState(null, '', location.pathname + location.search);
  writeForm(state.options);
  showStatus('設定を既定に戻しました。');
}

async function shareLink() {
  const fragment = shareFragment(state.options, kPageDefaults);
  const url = `${location.origin}${location.pathname}${location.search}${fragment ? `#${fragment}` : ''}`;
  history.replaceState(null, '', url);
  const copied = await copyText(url);
  showStatus(
    `共有リンクをアドレス欄に入れました${copied ? '（コピーしました）' : ''}。設定だけを含み、文章と抽出語は含みません。`,
  );
}

// ---------------------------------------------------------------- the input pane

function renderFiles() {
  const list = $('file-list');
  list.replaceChildren();
  state.files.forEach((file, index) => {
    const item = document.createElement('li');
    const name = document.createElement('span');
    name.textContent = `${file.name}（${formatBytes(file.size)}）`;
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = '×';
    remove.setAttribute('aria-label', `${file.name} を外す`);
    remove.addEventListener('click', () => {
      state.files.splice(index, 1);
      renderFiles();
      (list.querySelector('button') ?? $('open-button')).focus();
    });
    item.append(name, remove);
    list.append(item);
  });
}

function formatBytes(size) {
  if (size < 1024) return `${size} バイト`;
  if (size < 1024 * 1024) return `${(size / 1024).toFixed(1)} KB`;
  return `${(size / 1024 / 1024).toFixed(1)} MB`;
}

function addFiles(fileList) {
  const files = [...fileList];
  if (files.length === 0) return;
  state.files.push(...files);
  renderFiles();
  showStatus(`${files.map((file) => file.name).join('、')} を入力に加えました。「抽出」で語を取り出します。`);
}

async function extract() {
  const typed = $('input-text').value;
  if (typed === '' && state.files.length === 0) {
    showError('入力ウィンドウに文章がありません。文章を入力するか、ファイルを開いてください。');
    return;
  }
  const options = state.options;
  if (typed !== '' && options.from !== 'auto' && options.from !== 'utf-8') {
    showError(
      '入力文は UTF-8 で渡すため、文字コードは「自動判定」か「UTF-8」にしてください（ほかの指定はファイルだけのときに使えます）。',
    );
    return;
  }
  const names = uniqueFileNames(state.files.map((file) => file.name));
  const files = [];
  for (const [index, file] of state.files.entries()) {
    try {
      files.push({ name: names[index], bytes: new Uint8Array(await file.arrayBuffer()) });
    } catch (error) {
      showError(readFailure(file.name, error));
      return;
    }
  }
  const args = extractArguments(options, { typed: typed !== '', fileNames: names });
  const stdin = typed !== '' ? utf8.encode(typed) : undefined;
  const result = await runCore(args, { label: '抽出中...', files, stdin });
  if (!result) return;
  showCommand(args, typed !== '' ? '「-」は入力文（標準入力）です。' : '');
  if (result.status !== 0) {
    showStatus('抽出できませんでした。');
    showError(coreMessage(result.err));
    return;
  }
  words.text = fromUtf8.decode(result.out);
  clearResults();
  showStatus(`抽出しました: ${words.count.toLocaleString('ja-JP')} 語`);
}

// ---------------------------------------------------------------- the word pane

function updateWordCount() {
  $('word-count').textContent = `${words.count.toLocaleString('ja-JP')} 語`;
}

async function sortWords() {
  setBusy(true);
  try {
    await core.ready;
    const sorted = await core.sortLines(words.lineList);
    words.text = sorted.length > 0 ? `${sorted.join('\n')}\n` : '';
    showStatus('抽出語を整列しました。');
  } catch (error) {
    showError(error?.message || String(error));
  } finally {
    setBusy(false);
  }
}

// Saves a pane's text as the window saves it (Shift-JIS, CR LF where the text breaks its lines):
// `lines` are the text's pieces between line feeds, a last empty one when it ends with a break.
async function saveWordFile(lines, fileName) {
  try {
    await core.ready;
    const bytes = await core.encodeWordFile(lines);
    download(bytes, fileName, 'application/octet-stream');
    showStatus(`${fileName} に保存しました。`);
  } catch (error) {
    showStatus('');
    showError(
      error?.character
        ? `${fileName} に保存できません。\n${error.line} 行目の文字 ${error.character} は Shift-JIS で書けないため、何も書き込みませんでした。`
        : error?.message || String(error),
    );
  }
}

function renderPresets(presets) {
  const list = $('preset-list');
  list.replaceChildren();
  for (const preset of presets) {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.value = preset.name;
    box.checked = state.options.presets.includes(preset.name);
    box.addEventListener('change', onFormChange);
    const text = document.createElement('span');
    text.textContent = preset.description || preset.name;
    const size = document.createElement('span');
    size.className = 'words';
    size.textContent = `${preset.name}・${Number(preset.words).toLocaleString('ja-JP')} 語`;
    label.append(box, text, size);
    list.append(label);
  }
}

async function loadLicence(event) {
  if (!event.target.open || $('preset-readme').textContent !== '') return;
  for (const [id, file] of [
    ['preset-readme', 'presets/README'],
    ['preset-copying', 'presets/COPYING'],
  ]) {
    try {
      const response = await fetch(file);
      if (!response.ok) throw new Error(String(response.status));
      $(id).textContent = await response.text();
    } catch {
      $(id).textContent = `${file} を読み込めません。`;
    }
  }
}

// ---------------------------------------------------------------- the result pane

function clearResults() {
  state.results = null;
  $('results-body').replaceChildren();
  $('results-more').hidden = true;
  $('result-count').textContent = '0 個';
}

function renderResults(rows, columns) {
  const head = $('results-head');
  head.replaceChildren();
  const headings = [
    ['name', '名前'],
    ['romaji', 'ローマ字'],
    ['score', 'スコア'],
    ['distance', '距離'],
  ];
  const shown = headings.filter(([key]) => key === 'name' || columns[key]);
  for (const [, text] of shown) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = text;
    head.append(th);
  }
  const body = document.createDocumentFragment();
  for (const row of rows.slice(0, kShownRows)) {
    const tr = document.createElement('tr');
    for (const [key] of shown) {
      const td = document.createElement('td');
      td.textContent = row[key];
      if (key === 'score' || key === 'distance') td.className = 'number';
      tr.append(td);
    }
    body.append(tr);
  }
  $('results-body').replaceChildren(body);
  const more = rows.length - kShownRows;
  $('results-more').hidden = more <= 0;
  $('results-more').textContent =
    more > 0
      ? `ほかに ${more.toLocaleString('ja-JP')} 個あります（表示は先頭の ${kShownRows.toLocaleString('ja-JP')} 個まで。コピーと保存にはすべて入ります）。`
      : '';
  $('result-count').textContent = `${rows.length.toLocaleString('ja-JP')} 個`;
}

async function generate() {
  const options = state.options;
  const list = words.text;
  const hasWords = list.trim() !== '';
  if (!hasWords && options.presets.length === 0) {
    showError('抽出ウィンドウに語がありません。先に抽出するか、語を入力するか、プリセットを選んでください。');
    return;
  }
  const wordsFile = hasWords ? kWordsFile : null;
  const args = generateArguments(options, { wordsFile, seed: randomSeed() });
  const files = hasWords ? [{ name: kWordsFile, bytes: utf8.encode(list) }] : [];
  // Settings the core chooses are shown with the results: --verbose names them. It changes no
  // name, so the command shown leaves it out.
  const verbose = choosesModel(options) ? ['--verbose'] : [];
  const result = await runCore([...args, ...verbose], { label: '生成中...', files, presets: options.presets });
  if (!result) return;
  showCommand(
    args,
    hasWords ? `${kWordsFile} は抽出ウィンドウの語です（「UTF-8 で保存」で同じファイルになります）。` : '',
  );
  const { chosen, rest: err } = splitVerbose(result.err);
  if (result.status !== 0 && result.status !== 3) {
    showStatus('生成できませんでした。');
    showError(coreMessage(err));
    return;
  }
  const text = fromUtf8.decode(result.out);
  const columns = { romaji: options.romaji, score: options.score, distance: options.sort === 'like' };
  const rows = parseNameLines(text, columns);
  state.results = { text, bytes: result.out, rows };
  renderResults(rows, columns);
  const seed = args[args.indexOf('--seed') + 1];
  const settings = chosen ? `。自動で選んだ設定: ${chosen}` : '';
  showStatus(`生成しました: 名前 ${rows.length.toLocaleString('ja-JP')} 個（乱数の種 ${seed}）${settings}`);
  // Fewer names than asked, or the time limit: what was found is shown, with the CLI's message.
  if (result.status === 3) showError(coreMessage(err));
}

// Runs a command of the page; body's data-finished counts the commands ended, for whoever waits
// for one (the tests).
let finished = 0;
async function command(run) {
  if (state.busy) return;
  try {
    await run();
  } finally {
    finished += 1;
    document.body.dataset.finished = String(finished);
  }
}

function requireResults() {
  if (state.results) return true;
  showError('生成した名前がありません。先に生成してください。');
  return false;
}

// ---------------------------------------------------------------- copy and download

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Without the clipboard API (an insecure origin, a denied permission): a selected text area.
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'visually-hidden';
    document.body.append(area);
    area.select();
    const copied = document.execCommand('copy');
    area.remove();
    return copied;
  }
}

function download(bytes, fileName, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// ---------------------------------------------------------------- wiring

function newDocument() {
  $('input-text').value = '';
  state.files = [];
  renderFiles();
  words.text = '';
  clearResults();
  $('command-line').textContent = '（まだ実行していません）';
  $('command-note').textContent = '';
  showError('');
  showStatus('新規作成しました。');
}

function wireDrops() {
  let depth = 0;
  const hasFiles = (event) => [...(event.dataTransfer?.types ?? [])].includes('Files');
  document.addEventListener('dragenter', (event) => {
    if (!hasFiles(event)) return;
    depth += 1;
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => {
    depth = Math.max(0, depth - 1);
    if (depth === 0) document.body.classList.remove('dragging');
  });
  document.addEventListener('dragover', (event) => {
    if (hasFiles(event)) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    depth = 0;
    document.body.classList.remove('dragging');
    addFiles(event.dataTransfer.files);
  });
}

function wire() {
  $('open-button').addEventListener('click', () => $('file-input').click());
  $('file-input').addEventListener('change', (event) => {
    addFiles(event.target.files);
    event.target.value = '';
  });
  $('extract-button').addEventListener('click', () => command(extract));
  $('generate-form').addEventListener('submit', (event) => {
    event.preventDefault();
    command(generate);
  });
  $('generate-form').addEventListener('input', onFormChange);
  $('generate-form').addEventListener('change', onFormChange);
  $('from-select').addEventListener('change', onFormChange);
  $('stop-button').addEventListener('click', () => core.stop());
  $('new-button').addEventListener('click', newDocument);
  $('sort-words-button').addEventListener('click', sortWords);
  $('save-words-button').addEventListener('click', () => saveWordFile(words.text.split('\n'), 'words.dat'));
  $('save-words-utf8-button').addEventListener('click', () => {
    download(utf8.encode(words.text), kWordsFile, 'text/plain;charset=utf-8');
    showStatus(`${kWordsFile} に保存しました。`);
  });
  $('clear-words-button').addEventListener('click', () => {
    words.text = '';
    clearResults();
  });
  $('reset-button').addEventListener('click', resetOptions);
  $('share-button').addEventListener('click', shareLink);
  $('copy-button').addEventListener('click', async () => {
    if (!requireResults()) return;
    showStatus((await copyText(state.results.text)) ? 'クリップボードにコピーしました。' : 'コピーできませんでした。');
  });
  $('copy-command-button').addEventListener('click', async () => {
    showStatus(
      (await copyText($('command-line').textContent)) ? 'コマンドをコピーしました。' : 'コピーできませんでした。',
    );
  });
  $('save-dat-button').addEventListener('click', () => {
    // The names as generated: every one ends with a line break.
    if (requireResults()) saveWordFile([...state.results.rows.map((row) => row.name), ''], 'names.dat');
  });
  $('save-text-button').addEventListener('click', () => {
    if (!requireResults()) return;
    download(state.results.bytes, 'names.txt', 'text/plain;charset=utf-8');
    showStatus('names.txt に保存しました。');
  });
  $('save-json-button').addEventListener('click', () => {
    if (!requireResults()) return;
    download(utf8.encode(jsonLines(state.results.rows)), 'names.jsonl', 'application/jsonl');
    showStatus('names.jsonl に保存しました。');
  });
  $('print-button').addEventListener('click', () => {
    if (requireResults()) window.print();
  });
  $('preset-list').closest('fieldset').querySelector('details').addEventListener('toggle', loadLicence);
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && state.busy) core.stop();
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      if (event.target === $('input-text')) command(extract);
      if (event.target === $('word-list')) command(generate);
    }
  });
  wireDrops();
}

async function start() {
  wire();
  loadOptions();
  try {
    const [presets] = await Promise.all([core.presets(), core.ready]);
    renderPresets(presets);
    writeForm(state.options);
    document.body.dataset.ready = 'true';
    performance.mark('nanakamado-ready');
    showStatus('準備ができました。', { keepError: true });
    // A copy of the site for offline use; where service workers are unavailable (file://, an
    // insecure origin) the page works online all the same.
    navigator.serviceWorker?.register('sw.js').catch(() => {});
  } catch (error) {
    showStatus('');
    showError(`計算部を読み込めません: ${error?.message || error}`);
  }
}

start();
