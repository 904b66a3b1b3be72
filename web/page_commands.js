// The page's commands: each reads the state and the form, runs the core through the client, and
// has the view draw what came. Every run is a nanakamado-cli command line, shown on request and
// run as it is shown.

import { uniqueFileNames } from './file_names.js';
import { coreMessage, fewNamesMessage, rangeMessage, readFailure } from './messages.js';
import { extractArguments, fitsForm, optionKey, randomSeed } from './options.js';
import { historyAfterRun, resultsAfterRun, toggledFavourite } from './page_state.js';
import * as storage from './storage.js';
import { joinLines, textLines } from './text_lines.js';

const kWordsFile = 'words.txt';
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder('utf-8');

export class PageCommands {
  constructor({ state, view, core, model, defaults, keeper, location, history, clipboard, download }) {
    Object.assign(this, { state, view, core, model, defaults, keeper, location, history, clipboard, download });
    this.finished = 0;
  }

  // The page's name for an option of the CLI: its field's (the option itself for one without).
  nameOf(option) {
    const key = optionKey(option);
    return key ? this.view.fieldName(key) : option;
  }

  // The page's name for a word of an option's value: its field's choice (the word itself).
  choiceOf(option, word) {
    const key = optionKey(option);
    return key ? this.view.choiceName(key, word) : word;
  }

  // The message a run of the core ended with, in the page's names, its field shown.
  coreFailure({ message }) {
    const said =
      coreMessage(
        message,
        (option) => this.nameOf(option),
        (option, word) => this.choiceOf(option, word),
      ) ||
      // A run ends without a message only when its output failed, which the page never meets.
      '処理を続けられませんでした。';
    const key = optionKey(message.find((piece) => piece.option)?.text);
    if (key) this.view.markField(key, said);
    return said;
  }

  // Runs a command; body's data-finished counts the commands ended, for whoever waits for one
  // (the tests).
  async command(run) {
    if (this.state.busy) return;
    try {
      await run();
    } finally {
      this.finished += 1;
      this.view.doc.body.dataset.finished = String(this.finished);
    }
  }

  // Runs one command line in the core. Returns the result, or null when it was stopped or failed
  // (the message is shown then).
  async runCore(args, { label, files = [], stdin, presets = [] }) {
    const { view } = this;
    const starter = view.doc.activeElement;
    this.state.busy = true;
    view.busy(true);
    view.clearFieldMarks();
    view.status(label);
    view.startProgress();
    if (starter?.disabled) view.$('stop-button').focus();
    try {
      await this.core.ready;
      return await this.core.run(args, { files, stdin, presets, onProgress: (...p) => view.progress(...p) });
    } catch (error) {
      if (error?.name === 'AbortError') {
        view.status('打ち切りました。');
      } else {
        view.status('');
        view.error(error?.message || String(error));
      }
      return null;
    } finally {
      view.stopProgress();
      this.state.busy = false;
      view.busy(false);
      const here = view.doc.activeElement;
      if (here === view.$('stop-button') || here === view.doc.body) starter?.focus?.();
    }
  }

  // ------------------------------------------------------------ options

  onFormChange() {
    this.view.clearFieldMarks();
    this.view.updateDependentFields();
    this.state.options = this.view.readForm(this.state.options);
    storage.storeOptions(this.state.options);
    this.checkFields();
  }

  // The number of names, checked against the CLI's range as it is typed, and said at its field.
  // Whether it fits. (The core's own checks of the options, such as lengths that cannot both
  // hold, come with its message at the field it names when a run is asked for.)
  checkFields() {
    const { options } = this.state;
    const { view, model } = this;
    const names = options.amount === 'names' && !fitsForm(model.form('names'), options.names);
    view.fieldError('names-error', names ? rangeMessage(view.fieldName('names'), model.form('names')) : '');
    view.$('names-input').setAttribute('aria-invalid', String(names));
    return !names;
  }

  // The first number field that the CLI would refuse, with its message: {key, message}.
  badNumber() {
    const { options } = this.state;
    const refused = (key) => ({ key, message: rangeMessage(this.view.fieldName(key), this.model.form(key)) });
    for (const key of ['min', 'max']) {
      if (/^[0-9]+$/.test(options[key]) && !fitsForm(this.model.form(key), options[key])) return refused(key);
    }
    for (const key of ['maxWalks', 'timeLimit', 'seed', 'prior']) {
      const disabled =
        (key === 'maxWalks' && options.amount !== 'names') || (key === 'prior' && options.smoothing === 'kn');
      if (!disabled && options[key] !== '' && !fitsForm(this.model.form(key), options[key])) return refused(key);
    }
    return null;
  }

  loadOptions() {
    const stored = this.model.merge(this.defaults, storage.storedOptions());
    const shared = this.model.merge(stored.options, this.model.parseShareFragment(this.location.hash));
    this.state.options = shared.options;
    this.view.writeForm(this.state.options);
    storage.storeOptions(this.state.options);
    if (shared.rejected.length > 0) {
      this.view.error(`共有リンクの次の設定は使えないため、既定の値にしました: ${shared.rejected.join('、')}`);
    }
  }

  resetOptions() {
    this.state.options = this.model.merge(this.defaults, {}).options;
    storage.forgetOptions();
    this.history.replaceState(null, '', this.location.pathname + this.location.search);
    this.view.writeForm(this.state.options);
    this.checkFields();
    this.view.status('設定を既定に戻しました。');
  }

  async shareLink() {
    const fragment = this.model.shareFragment(this.state.options, this.defaults);
    const { origin, pathname, search } = this.location;
    const url = `${origin}${pathname}${search}${fragment ? `#${fragment}` : ''}`;
    this.history.replaceState(null, '', url);
    const copied = await this.clipboard(url);
    this.view.status(
      `共有リンクをアドレス欄に入れました${copied ? '（コピーしました）' : ''}。設定だけを含み、文章と抽出語は含みません。`,
    );
  }

  // ------------------------------------------------------------ the input pane

  addFiles(fileList) {
    const files = [...fileList];
    if (files.length === 0) return;
    this.state.files.push(...files);
    this.afterFilesChange();
    this.view.status(`${files.map((file) => file.name).join('、')} を入力に加えました。「抽出」で語を取り出します。`);
  }

  removeFile(index) {
    this.state.files.splice(index, 1);
    this.afterFilesChange();
  }

  afterFilesChange() {
    this.renderFiles();
    this.keepWork();
  }

  renderFiles() {
    this.view.renderFiles(this.state.files, {
      onRemove: (index) => this.removeFile(index),
      onShow: (index) => this.command(() => this.showFile(index)),
    });
  }

  // A file's text as extraction reads it, in the encoding 文字コード names.
  async showFile(index) {
    const file = this.state.files[index];
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      this.view.error(readFailure(file.name, error));
      return;
    }
    try {
      await this.core.ready;
      const { text, from } = await this.core.fileText(bytes, this.state.options.from);
      this.view.showFile(file.name, from, textLines(text));
    } catch (error) {
      // The core's reason (it stopped, or was stopped), not the file's.
      this.view.error(error?.message || String(error));
    }
  }

  async extract() {
    const { view, state } = this;
    const typed = view.input.text;
    if (typed === '' && state.files.length === 0) {
      view.error('入力ウィンドウに文章がありません。文章を入力するか、ファイルを開いてください。');
      return;
    }
    const options = state.options;
    if (typed !== '' && options.from !== 'auto' && options.from !== 'utf-8') {
      view.error(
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
        view.error(readFailure(file.name, error));
        return;
      }
    }
    const args = extractArguments(options, { typed: typed !== '', fileNames: names });
    const stdin = typed !== '' ? utf8.encode(typed) : undefined;
    const result = await this.runCore(args, { label: '抽出中...', files, stdin });
    if (!result) return;
    view.showCommand(args, typed !== '' ? '「-」は入力文（標準入力）です。' : '');
    if (result.status !== 0) {
      view.status('抽出できませんでした。');
      const hints = state.files.length > 0 ? await this.encodingHints(options.from) : [];
      view.error([this.coreFailure(result), ...hints].join('\n'));
      return;
    }
    this.forgetUndo();
    view.words.text = fromUtf8.decode(result.out);
    this.setResults(null);
    view.status(`抽出しました: ${view.words.count.toLocaleString('ja-JP')} 語`);
  }

  // For each file, the encodings its bytes decode cleanly in other than the one it was read in
  // (the one chosen, or the one detection chose), as the detection weighs them, with 自動判定
  // first when one was chosen: what to try when it gave no word.
  async encodingHints(from) {
    const hints = [];
    for (const file of this.state.files) {
      try {
        const candidates = await this.core.encodingCandidates(new Uint8Array(await file.arrayBuffer()));
        const read = from === 'auto' ? candidates.find((each) => each.detected)?.from : from;
        const others = [
          ...(from === 'auto' ? [] : ['auto']),
          ...candidates.map((each) => each.from).filter((each) => each !== read),
        ];
        if (candidates.length > 0 && others.length > 0) {
          const names = others.map((each) => `「${this.view.encodingLabel(each)}」`).join('か');
          hints.push(
            `${file.name} は文字コードが違うのかもしれません。「ファイルの文字コード」で${names}を選んで、もう一度「抽出」を押してください。`,
          );
        }
      } catch {
        // A file that cannot be read again has its message above.
      }
    }
    return hints;
  }

  // ------------------------------------------------------------ the word pane

  // The licence of the preset lists, fetched the first time it is opened.
  async loadLicence(open) {
    const box = this.view.$('preset-copying');
    if (!open || box.textContent !== '') return;
    try {
      const response = await fetch(`${this.core.files.presetFolder}COPYING`);
      if (!response.ok) throw new Error(String(response.status));
      box.textContent = await response.text();
    } catch {
      box.textContent = 'ライセンスの文を読み込めません。';
    }
  }

  async sortWords() {
    const { view } = this;
    this.state.busy = true;
    view.busy(true);
    try {
      await this.core.ready;
      const sorted = await this.core.sortLines(view.words.lineList);
      view.words.text = joinLines(sorted);
      view.status('抽出語を整列しました。');
    } catch (error) {
      view.error(error?.message || String(error));
    } finally {
      this.state.busy = false;
      view.busy(false);
    }
  }

  // Saves lines as the window saves a pane (Shift-JIS, CR LF where the text breaks its lines):
  // `lines` are the text's pieces between line feeds, a last empty one when it ends with a break.
  async saveWordFile(lines, fileName) {
    const { view } = this;
    try {
      await this.core.ready;
      const bytes = await this.core.encodeWordFile(lines);
      this.download(bytes, fileName, 'application/octet-stream');
      view.status(`${fileName} に保存しました。`);
    } catch (error) {
      view.status('');
      view.error(
        error?.character
          ? `${fileName} に保存できません。\n${error.line} 行目の文字 ${error.character} は Shift-JIS で書けないため、何も書き込みませんでした。`
          : error?.message || String(error),
      );
    }
  }

  saveWordsUtf8() {
    this.download(utf8.encode(this.view.words.text), kWordsFile, 'text/plain;charset=utf-8');
    this.view.status(`${kWordsFile} に保存しました。`);
  }

  clearWords() {
    this.view.words.text = '';
    this.setResults(null);
  }

  // ------------------------------------------------------------ generating

  // more: もっと生成, the last run's options with a new seed; seed: a run's own seed (history).
  async generate({ more = false, seed: runSeed } = {}) {
    const { view, state, model } = this;
    if (!this.checkFields()) {
      view.error('設定に直すところがあります。赤字の説明を見てください。');
      return;
    }
    const bad = this.badNumber();
    if (bad) {
      view.markField(bad.key, bad.message);
      view.error(bad.message);
      return;
    }
    // もっと生成 repeats the last run's options with a new seed.
    const options = more && state.lastRun ? state.lastRun.options : state.options;
    const list = view.words.text;
    const hasWords = list.trim() !== '';
    if (!hasWords && options.presets.length === 0) {
      view.error(
        '抽出ウィンドウに語がありません。先に抽出するか、語を入力するか、用意された語リストを選んでください。',
      );
      return;
    }
    const wordsFile = hasWords ? kWordsFile : null;
    const seed = runSeed ?? (more || options.seed === '' ? randomSeed() : options.seed);
    const args = model.generateArguments({ ...options, seed }, { wordsFile, seed });
    const files = hasWords ? [{ name: kWordsFile, bytes: utf8.encode(list) }] : [];
    const result = await this.runCore(args, { label: '生成中...', files, presets: options.presets });
    if (!result) return;
    view.showCommand(
      args,
      hasWords ? `${kWordsFile} は抽出ウィンドウの語です（「UTF-8 で保存」で同じファイルになります）。` : '',
    );
    if (!result.names || (result.status !== 0 && result.status !== 3)) {
      view.status('生成できませんでした。');
      view.error(this.coreFailure(result));
      return;
    }
    // The names and their columns as the core gives them, each with its lines in the CLI's text
    // and JSON.
    const { rows, columns } = result.names;
    const results = resultsAfterRun(state.results, rows, columns, { more });
    this.forgetUndo();
    this.setResults({ rows: results.rows, columns: results.columns });
    state.lastRun = { options: { ...options, presets: [...options.presets] } };
    view.moreEnabled(true);
    state.history = historyAfterRun(state.history, { options, seed, found: rows.length });
    storage.storeHistory(state.history);
    view.renderHistory(state.history);
    view.modelNote(result.model?.chosen ? `語に合わせて選んだ作り方: ${describeModel(result.model)}` : '');
    const asked = options.amount === 'names' ? Number(options.names) : null;
    const done = more
      ? `名前を ${results.added.toLocaleString('ja-JP')} 個足しました（全部で ${results.rows.length.toLocaleString('ja-JP')} 個）。`
      : `生成しました: 名前 ${rows.length.toLocaleString('ja-JP')} 個（再現用の番号 ${seed}）`;
    view.status(done);
    if (rows.length === 0 || (asked !== null && rows.length < asked) || (more && results.added === 0)) {
      const filtered = [options.startsWith, options.endsWith, options.contains, options.excludes, options.match].some(
        (text) => text !== '',
      );
      const { timeUp, timeByDefault, noOpening } = result.names;
      view.error(
        fewNamesMessage(
          {
            asked: asked ?? rows.length,
            found: rows.length,
            added: more ? results.added : undefined,
            filtered,
            noOpening,
            timeUp: timeUp && !timeByDefault,
          },
          (option) => this.nameOf(option),
        ),
      );
    }
    view.revealResults();
  }

  // A run of the history again: its options into the form (the seed field as it was), its seed
  // for this run, so that it gives the same names.
  async rerun(index) {
    const entry = this.state.history[index];
    if (!entry) return;
    const { options } = this.model.merge(this.defaults, { ...entry.options, seed: this.state.options.seed });
    this.state.options = options;
    this.view.writeForm(options);
    storage.storeOptions(options);
    await this.generate({ seed: entry.options.seed });
    // The history is drawn again without the button that ran it: the focus to the names it gave.
    if (this.view.doc.activeElement === this.view.doc.body) this.view.$('results-wrap').focus();
  }

  setResults(results) {
    this.state.results = results;
    if (!results) {
      this.state.lastRun = null;
      this.view.moreEnabled(false);
    }
    this.view.renderResults(results, this.state.favourites);
    this.keepWork();
  }

  requireResults() {
    if (this.state.results?.rows.length) return true;
    this.view.error('生成した名前がありません。先に生成してください。');
    return false;
  }

  // The names as the CLI writes them, in text or in JSON lines: each row holds its lines.
  resultText(format = 'text') {
    return joinLines(this.state.results.rows.map((row) => row[format]));
  }

  async copyResults() {
    if (!this.requireResults()) return;
    this.view.status(
      (await this.clipboard(this.resultText())) ? 'クリップボードにコピーしました。' : 'コピーできませんでした。',
    );
  }

  async copyName(name) {
    this.view.status((await this.clipboard(name)) ? `${name} をコピーしました。` : 'コピーできませんでした。');
  }

  saveNamesDat() {
    // The names as generated: every one ends with a line break.
    if (this.requireResults()) this.saveWordFile([...this.state.results.rows.map((row) => row.name), ''], 'names.dat');
  }

  saveNamesText() {
    if (!this.requireResults()) return;
    this.download(utf8.encode(this.resultText()), 'names.txt', 'text/plain;charset=utf-8');
    this.view.status('names.txt に保存しました。');
  }

  saveNamesJson() {
    if (!this.requireResults()) return;
    this.download(utf8.encode(this.resultText('json')), 'names.jsonl', 'application/jsonl');
    this.view.status('names.jsonl に保存しました。');
  }

  printNames(print) {
    if (!this.requireResults()) return;
    this.view.printNames(this.state.results.rows.map((row) => row.name));
    print();
  }

  // ------------------------------------------------------------ favourites

  toggleFavourite(name) {
    this.state.favourites = toggledFavourite(this.state.favourites, name);
    storage.storeFavourites(this.state.favourites);
    this.view.markFavourites(this.state.favourites);
    this.view.renderFavourites(this.state.favourites);
  }

  async copyFavourites() {
    const { favourites } = this.state;
    if (favourites.length === 0) return this.view.error('気に入りの名前がありません。');
    const copied = await this.clipboard(joinLines(favourites));
    this.view.status(copied ? '気に入りをコピーしました。' : 'コピーできませんでした。');
  }

  saveFavourites() {
    const { favourites } = this.state;
    if (favourites.length === 0) return this.view.error('気に入りの名前がありません。');
    return this.saveWordFile([...favourites, ''], 'favourites.dat');
  }

  clearFavourites() {
    this.state.favourites = [];
    storage.storeFavourites([]);
    this.view.markFavourites([]);
    this.view.renderFavourites([]);
    this.view.status('気に入りを空にしました。');
  }

  // ------------------------------------------------------------ new, undo, and what is kept

  // The work of the three panes, as it is kept and restored.
  work() {
    const { view, state } = this;
    return {
      input: { text: view.input.text, files: [...state.files] },
      words: view.words.text,
      results: state.results,
    };
  }

  restoreWork(work) {
    const { view, state } = this;
    view.input.text = work.input?.text ?? '';
    state.files = [...(work.input?.files ?? [])];
    this.renderFiles();
    view.words.text = work.words ?? '';
    this.setResults(work.results ?? null);
  }

  keepWork() {
    this.keeper.keep(() => this.work());
  }

  newDocument() {
    const { view, state } = this;
    const work = this.work();
    const empty = work.input.text === '' && work.input.files.length === 0 && work.words === '' && !work.results;
    const undo = { work, lastRun: state.lastRun, shown: view.shownRun() };
    this.restoreWork({});
    view.clearCommand();
    view.modelNote('');
    state.undo = empty ? null : undo;
    view.status(empty ? '新規作成しました。' : '新規作成しました。文章・抽出語・名前は「元に戻す」で戻せます。', {
      undo: !empty,
    });
  }

  undoNew() {
    if (!this.state.undo) return;
    const { work, lastRun, shown } = this.state.undo;
    this.restoreWork(work);
    this.state.lastRun = lastRun;
    this.view.moreEnabled(lastRun !== null);
    this.view.showRun(shown);
    this.state.undo = null;
    this.view.status('新規作成の前に戻しました。');
    // The button goes: the focus to the command beside it.
    this.view.$('new-button').focus();
  }

  forgetUndo() {
    if (!this.state.undo) return;
    this.state.undo = null;
    this.view.$('undo-button').hidden = true;
  }
}

// The settings the core chose, in words.
function describeModel({ smoothing, order, prior }) {
  if (smoothing === 'kn') return `前の ${order} 音を見て、短いつながりと混ぜてならす`;
  if (prior === '0') return `前の ${order} 音を見て、見たつながりを優先する`;
  return `前の ${order} 音を見て、見たつながりを優先し、見ないつながりも ${prior} 回分数える`;
}
