// The page's elements and how the state is drawn in them: every look-up by id is here, and
// nothing here runs a command.

import { commandWords, halfWidthNumber, kNumberFields } from './options.js';
import { LineView, TextView } from './text_view.js';

export const kShownRows = 5000; // rows drawn in the table; copy and save take them all
const kEditableWords = 20_000; // lines of a word list a text area holds
// Characters of an input text a text area holds: about 600 KB of Japanese, whose keys take tens of
// ms; five times as many take over 100 ms a key (bench/web_typing.mjs).
const kEditableInput = 200_000;

const number = (n) => n.toLocaleString('ja-JP');

// The text fields of the options, field by field.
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

// The element that names each field of the options: its control, whose label (or, without one,
// its aria-label) names it, or the element that labels a group of controls.
const kFieldElements = {
  ...kTextFields,
  walks: 'walks-select',
  smoothing: 'smoothing-select',
  order: 'order-select',
  sort: 'sort-select',
  from: 'from-select',
  min: 'min-label',
  max: 'max-label',
  romaji: 'romaji-check',
  score: 'score-check',
  presets: 'presets-legend',
};

export class PageView {
  constructor(doc, { onInputChange, onWordsChange }) {
    this.doc = doc;
    const $ = (id) => doc.getElementById(id);
    this.$ = $;
    this.input = new TextView({
      area: $('input-text'),
      view: $('input-view'),
      note: $('input-note'),
      editButton: $('edit-input-button'),
      tooLong: (text) => text.length > kEditableInput,
      describe: (lines) =>
        `${number(lines.length)} 行の大きな文章のため、書き換えずに表示しています（抽出はそのままできます）。`,
      onChange: onInputChange,
    });
    this.words = new TextView({
      area: $('word-list'),
      view: $('word-view'),
      note: $('word-note'),
      editButton: $('edit-words-button'),
      tooLong: (text) => countLines(text, kEditableWords) > kEditableWords,
      describe: (lines) =>
        `${number(lines.length)} 語あります。多いため、書き換えずに一覧で表示しています（生成・保存・整列はそのままできます）。`,
      onChange: onWordsChange,
    });
    this.preview = new LineView($('file-preview-view'));
    // The longest length is chosen as the shortest is: index.html writes the choices once.
    $('max-mode').replaceChildren(...[...$('min-mode').options].map((choice) => choice.cloneNode(true)));
    this.elapsedTimer = 0;
  }

  // ------------------------------------------------------------ status, errors and progress

  // A new status takes the last error away, unless it goes with it.
  status(text, { keepError = false, undo = false } = {}) {
    this.$('status').textContent = text;
    this.$('undo-button').hidden = !undo;
    if (!keepError) this.error('');
  }

  error(text) {
    const box = this.$('error');
    box.textContent = text;
    box.hidden = text === '';
  }

  fieldError(id, text) {
    const box = this.$(id);
    box.textContent = text ?? '';
    box.hidden = !text;
  }

  startProgress() {
    const started = performance.now();
    this.$('progress').removeAttribute('value');
    this.$('progress-text').textContent = '';
    this.$('progress-row').hidden = false;
    const tick = () => {
      this.$('elapsed').textContent = `経過 ${((performance.now() - started) / 1000).toFixed(1)} 秒`;
    };
    tick();
    this.elapsedTimer = setInterval(tick, 100);
  }

  stopProgress() {
    clearInterval(this.elapsedTimer);
    this.$('progress-row').hidden = true;
  }

  progress(label, done, total) {
    const bar = this.$('progress');
    if (total > 0) {
      bar.max = total;
      bar.value = done;
    } else {
      bar.removeAttribute('value');
    }
    const count = total > 0 ? `${number(done)} / ${number(total)}` : number(done);
    this.$('progress-text').textContent = `${label} ${count}`;
  }

  busy(busy) {
    for (const id of ['extract-button', 'generate-button', 'more-button', 'sort-words-button', 'save-words-button']) {
      this.$(id).disabled = busy || (id === 'more-button' && !this.canAddMore);
    }
    this.$('new-button').disabled = busy;
    this.doc.body.classList.toggle('busy', busy);
  }

  moreEnabled(enabled) {
    this.canAddMore = enabled;
    this.$('more-button').disabled = !enabled;
  }

  // ------------------------------------------------------------ the options' form

  writeForm(options) {
    const $ = this.$;
    $(options.amount === 'names' ? 'amount-names' : 'amount-walks').checked = true;
    $('walks-select').value = options.walks;
    $('smoothing-select').value = options.smoothing;
    $('order-select').value = options.order;
    $('sort-select').value = options.sort;
    $('from-select').value = options.from;
    $('romaji-check').checked = options.romaji;
    $('score-check').checked = options.score;
    for (const key of ['min', 'max']) {
      const fixed = options[key] !== 'est' && options[key] !== 'none';
      $(`${key}-mode`).value = fixed ? 'fixed' : options[key];
      $(`${key}-length`).value = fixed ? options[key] : '';
    }
    for (const [key, id] of Object.entries(kTextFields)) $(id).value = options[key];
    for (const box of this.presetBoxes()) box.checked = options.presets.includes(box.value);
    this.updateDependentFields();
  }

  // The options as the form holds them; presets the list does not show (yet) stay as they were.
  readForm(previous) {
    const $ = this.$;
    const lengthOf = (key) =>
      $(`${key}-mode`).value === 'fixed' ? halfWidthNumber($(`${key}-length`).value) : $(`${key}-mode`).value;
    const options = {
      amount: $('amount-walks').checked ? 'walks' : 'names',
      walks: $('walks-select').value,
      smoothing: $('smoothing-select').value,
      order: $('order-select').value,
      sort: $('sort-select').value,
      from: $('from-select').value,
      romaji: $('romaji-check').checked,
      score: $('score-check').checked,
      min: lengthOf('min'),
      max: lengthOf('max'),
      presets: previous.presets.filter((name) => !this.presetBoxes().some((box) => box.value === name)),
    };
    for (const [key, id] of Object.entries(kTextFields)) {
      const text = $(id).value.trim();
      options[key] = kNumberFields.includes(key) ? halfWidthNumber(text) : text;
    }
    for (const box of this.presetBoxes()) if (box.checked) options.presets.push(box.value);
    return options;
  }

  // The name the page shows for an encoding (a word of --from): the option of 文字コード.
  encodingLabel(from) {
    return [...this.$('from-select').options].find((option) => option.value === from)?.textContent.trim() ?? from;
  }

  presetBoxes() {
    return [...this.doc.querySelectorAll('#preset-list input[type="checkbox"]')];
  }

  // Fields that only count with another choice are switched off without it.
  updateDependentFields() {
    const $ = this.$;
    const names = !$('amount-walks').checked;
    $('walks-select').disabled = names;
    $('names-input').disabled = !names;
    $('max-walks-input').disabled = !names;
    $('like-input').disabled = $('sort-select').value !== 'like';
    // Smoothing that mixes in shorter runs takes no prior.
    $('prior-input').disabled = $('smoothing-select').value === 'kn';
    $('min-length').disabled = $('min-mode').value !== 'fixed';
    $('max-length').disabled = $('max-mode').value !== 'fixed';
  }

  // The name of a field of the options as the page shows it: its label's words (a label's
  // .field-name part, where the rest only explains: 時間の上限, not 時間の上限（秒）).
  fieldName(key) {
    const element = this.$(kFieldElements[key]);
    const label = element.labels?.[0] ?? (element.hasAttribute('aria-label') ? null : element);
    const name = label ? (label.querySelector('.field-name') ?? label).textContent : element.getAttribute('aria-label');
    return name.trim();
  }

  // The name the page shows for a word of a field's value: its choice's (抽出語から推定 for est),
  // or the word itself where the field has no choices.
  choiceName(key, word) {
    const choices = this.$({ min: 'min-mode', max: 'max-mode' }[key] ?? kFieldElements[key]);
    const choice = [...(choices.options ?? [])].find((each) => each.value === word);
    return choice ? choice.textContent.trim() : word;
  }

  // The ranges of the numeric fields as the CLI's option table has them, in their names.
  showRanges(model) {
    for (const [id, key] of [
      ['min-length', 'min'],
      ['max-length', 'max'],
      ['names-input', 'names'],
    ]) {
      const box = this.$(id);
      box.dataset.baseLabel ??= box.getAttribute('aria-label') ?? this.fieldName(key);
      box.setAttribute('aria-label', `${box.dataset.baseLabel}（${model.range(key)}）`);
    }
  }

  // A field that a message concerns: marked until the form changes, the message said under it
  // (and given to it as its description), its folds opened, and the focus on it (on the first
  // control of a group), as a browser does with a field it refuses.
  markField(key, message) {
    this.clearFieldMarks();
    const element = this.$(kFieldElements[key]);
    // A control itself; else the group its label names, or the fieldset its legend heads.
    const field =
      'labels' in element
        ? element
        : (this.doc.querySelector(`[aria-labelledby="${element.id}"]`) ?? element.closest('fieldset'));
    field.setAttribute('aria-invalid', 'true');
    field.dataset.messageMark = field.getAttribute('aria-describedby') ?? '';
    const note = this.doc.createElement('p');
    note.className = 'field-error';
    note.id = 'field-message';
    note.dataset.messageNote = '';
    note.textContent = message;
    (field.closest('.option') ?? field).after(note);
    field.setAttribute('aria-describedby', `${field.dataset.messageMark} ${note.id}`.trim());
    for (let fold = field.closest('details'); fold; fold = fold.parentElement.closest('details')) fold.open = true;
    (field.matches('input, select') ? field : field.querySelector('input:enabled, select:enabled'))?.focus();
  }

  clearFieldMarks() {
    for (const marked of this.doc.querySelectorAll('[data-message-mark]')) {
      marked.removeAttribute('aria-invalid');
      if (marked.dataset.messageMark) marked.setAttribute('aria-describedby', marked.dataset.messageMark);
      else marked.removeAttribute('aria-describedby');
      delete marked.dataset.messageMark;
    }
    for (const note of this.doc.querySelectorAll('[data-message-note]')) note.remove();
  }

  renderPresets(presets, chosen, onChange) {
    // Lists chosen on an earlier visit are shown, not folded away.
    if (chosen.length > 0) this.$('presets-details').open = true;
    const list = this.$('preset-list');
    list.replaceChildren();
    for (const preset of presets) {
      const label = this.doc.createElement('label');
      const box = this.doc.createElement('input');
      box.type = 'checkbox';
      box.value = preset.name;
      box.checked = chosen.includes(preset.name);
      box.addEventListener('change', onChange);
      const text = this.doc.createElement('span');
      text.textContent = preset.description || preset.name;
      const size = this.doc.createElement('span');
      size.className = 'words';
      size.textContent = `${number(Number(preset.words))} 語`;
      label.append(box, text, size);
      list.append(label);
    }
  }

  // ------------------------------------------------------------ the input pane

  renderFiles(files, { onRemove, onShow }) {
    const list = this.$('file-list');
    list.replaceChildren();
    this.hideFile();
    files.forEach((file, index) => {
      const item = this.doc.createElement('li');
      const name = this.doc.createElement('span');
      name.textContent = `${file.name}（${formatBytes(file.size)}）`;
      const show = this.button('中身', `${file.name} の中身を見る`);
      show.addEventListener('click', () => onShow(index));
      const remove = this.button('×', `${file.name} を外す`);
      remove.addEventListener('click', () => {
        onRemove(index);
        (list.querySelector('button') ?? this.$('open-button')).focus();
      });
      item.append(name, show, remove);
      list.append(item);
    });
  }

  // A file's text as extraction reads it, read-only, in a view of the lines in sight.
  showFile(name, from, lines) {
    this.$('file-preview-title').textContent = `${name} の中身（${this.encodingLabel(from)} として読んだもの）`;
    this.$('file-preview').hidden = false;
    this.preview.show(lines);
    this.$('file-preview-view').focus();
  }

  hideFile() {
    this.$('file-preview').hidden = true;
    this.preview.clear();
  }

  wordCount(count) {
    this.$('word-count').textContent = `${number(count)} 語`;
  }

  // ------------------------------------------------------------ the result pane

  showCommand(args, note) {
    // An argument a piece, so that a narrow window breaks the line only between arguments.
    const pieces = commandWords(args).flatMap((piece) => {
      const span = this.doc.createElement('span');
      span.className = 'argument';
      span.textContent = piece;
      return [' ', span];
    });
    this.$('command-line').replaceChildren(...pieces.slice(1));
    this.$('command-note').textContent = note;
    this.shownCommand = { args, note };
  }

  clearCommand() {
    this.$('command-line').textContent = '（まだ実行していません）';
    this.$('command-note').textContent = '';
    this.shownCommand = null;
  }

  // What the page shows of the last run, its command line and the model's note, to show again
  // with showRun.
  shownRun() {
    return { command: this.shownCommand ?? null, note: this.$('model-note').textContent };
  }

  showRun({ command, note }) {
    if (command) this.showCommand(command.args, command.note);
    else this.clearCommand();
    this.modelNote(note);
  }

  modelNote(text) {
    this.$('model-note').textContent = text;
    this.$('model-note').hidden = text === '';
  }

  renderResults(results, favourites) {
    const rows = results?.rows ?? [];
    const columns = results?.columns ?? {};
    const head = this.$('results-head');
    const headings = [
      ['name', '名前'],
      ['romaji', 'ローマ字'],
      ['score', 'ありそうな度合い'],
      ['distance', '違う音の数'],
    ];
    const shown = headings.filter(([key]) => key === 'name' || columns[key]);
    head.replaceChildren(
      ...shown.map(([key, text]) => {
        const th = this.doc.createElement('th');
        th.scope = 'col';
        th.textContent = text;
        th.className = key;
        return th;
      }),
      Object.assign(this.doc.createElement('th'), { scope: 'col', className: 'actions', textContent: '操作' }),
    );
    const body = this.doc.createDocumentFragment();
    const liked = new Set(favourites);
    for (const row of rows.slice(0, kShownRows)) {
      const tr = this.doc.createElement('tr');
      for (const [key] of shown) {
        const td = this.doc.createElement('td');
        td.textContent = row[key];
        td.className = key === 'score' || key === 'distance' ? `${key} number` : key;
        tr.append(td);
      }
      const actions = this.doc.createElement('td');
      actions.className = 'actions';
      actions.append(this.favouriteButton(row.name, liked.has(row.name)), this.copyButton(row.name));
      tr.append(actions);
      body.append(tr);
    }
    this.$('results-body').replaceChildren(body);
    this.$('results-table').hidden = rows.length === 0;
    this.$('results-empty').hidden = rows.length > 0 || results !== null;
    const more = rows.length - kShownRows;
    this.$('results-more').hidden = more <= 0;
    this.$('results-more').textContent =
      more > 0
        ? `ほかに ${number(more)} 個あります（表示は先頭の ${number(kShownRows)} 個まで。コピーと保存にはすべて入ります）。`
        : '';
    this.$('result-count').textContent = `${number(rows.length)} 個`;
  }

  // A button of a list: its text, its accessible name, its class and its data (what it does,
  // data-action, and on what).
  button(text, label, { className = '', ...data } = {}) {
    const button = this.doc.createElement('button');
    button.type = 'button';
    if (className) button.className = className;
    Object.assign(button.dataset, data);
    button.textContent = text;
    button.setAttribute('aria-label', label);
    return button;
  }

  favouriteButton(name, on) {
    const button = this.button(on ? '★' : '☆', `${name} を気に入りにする`, {
      className: 'favourite',
      name,
      action: 'favourite',
    });
    button.setAttribute('aria-pressed', String(on));
    return button;
  }

  copyButton(name) {
    return this.button('コピー', `${name} をコピー`, { className: 'copy-one', name, action: 'copy' });
  }

  // Marks the names of the table that are favourites, without drawing it again.
  markFavourites(favourites) {
    const liked = new Set(favourites);
    for (const button of this.doc.querySelectorAll('#results-body button.favourite')) {
      const on = liked.has(button.dataset.name);
      button.textContent = on ? '★' : '☆';
      button.setAttribute('aria-pressed', String(on));
    }
  }

  renderFavourites(favourites) {
    const list = this.$('favourite-list');
    // A button of the list that had the focus (its name's ×) leaves it on the same place's.
    const focused = [...list.querySelectorAll('button')].indexOf(this.doc.activeElement);
    list.replaceChildren(
      ...favourites.map((name) => {
        const item = this.doc.createElement('li');
        const text = this.doc.createElement('span');
        text.textContent = name;
        const copy = this.copyButton(name);
        const remove = this.button('×', `${name} を気に入りから外す`, { name, action: 'unfavourite' });
        item.append(text, copy, remove);
        return item;
      }),
    );
    this.$('favourite-count').textContent = `${number(favourites.length)} 個`;
    this.$('favourites-empty').hidden = favourites.length > 0;
    if (focused >= 0) {
      const buttons = list.querySelectorAll('button');
      (buttons[Math.min(focused, buttons.length - 1)] ?? this.$('copy-favourites-button')).focus();
    }
  }

  renderHistory(history) {
    const list = this.$('history-list');
    list.replaceChildren(
      ...history.map((entry, index) => {
        const item = this.doc.createElement('li');
        const when = new Date(entry.when).toLocaleString('ja-JP', { dateStyle: 'short', timeStyle: 'short' });
        const text = this.doc.createElement('span');
        text.textContent = `${when}・${describeRun(entry.options)}・名前 ${number(entry.found)} 個`;
        const again = this.button('もう一度', `${when} の生成をもう一度`, { action: 'rerun', index: String(index) });
        item.append(text, again);
        return item;
      }),
    );
    this.$('history-count').textContent = `${number(history.length)} 回`;
  }

  // The names alone, for the printer (style.css prints only this list).
  printNames(names) {
    this.$('print-names').replaceChildren(
      ...names.map((name) => Object.assign(this.doc.createElement('li'), { textContent: name })),
    );
  }

  // Brings the names into view after a run, where the pane is below the fold (a phone).
  revealResults() {
    const wrap = this.$('results-wrap');
    const box = wrap.getBoundingClientRect();
    if (box.top < 0 || box.top > this.doc.defaultView.innerHeight * 0.6) {
      wrap.scrollIntoView({ block: 'start', behavior: 'instant' });
    }
  }
}

// A run's settings in a few words, for the history.
function describeRun(options) {
  const amount = options.amount === 'walks' ? `${options.walks} 回試す` : `${options.names} 個`;
  const presets = options.presets.length > 0 ? `・語リスト ${options.presets.length} 個` : '';
  const filters = [options.startsWith, options.endsWith, options.contains, options.excludes, options.match].some(
    (text) => text !== '',
  )
    ? '・条件つき'
    : '';
  return `${amount}${presets}${filters}・番号 ${options.seed}`;
}

function formatBytes(size) {
  if (size < 1024) return `${size} バイト`;
  if (size < 1024 * 1024) return `${(size / 1024).toFixed(1)} KB`;
  return `${(size / 1024 / 1024).toFixed(1)} MB`;
}

// The lines of a text, counted up to a bound (a long text is not split for it).
function countLines(text, bound) {
  let lines = 0;
  for (let at = text.indexOf('\n'); at >= 0 && lines <= bound; at = text.indexOf('\n', at + 1)) lines += 1;
  return lines;
}
