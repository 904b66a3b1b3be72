// The word list of the word pane. A browser's text area lays out every line of its text, which
// takes seconds for hundreds of thousands of lines, so a long list is shown in a view that draws
// only the lines in sight; the person can still take it into the text area to edit it.

import { textLines } from './results.js';

export const kEditableLines = 20_000;
const kRowHeight = 24; // px, the view's line height (style.css: .word-view .row)

export class WordList {
  constructor({ area, view, note, editButton, onChange }) {
    this.area = area;
    this.view = view;
    this.note = note;
    this.editButton = editButton;
    this.onChange = onChange;
    this.lines = null; // the lines of a long list while the view shows it; null: the text area holds the list
    this.spacer = document.createElement('div');
    this.rows = document.createElement('div');
    this.rows.className = 'rows';
    this.spacer.append(this.rows);
    view.append(this.spacer);
    view.addEventListener('scroll', () => this.draw());
    area.addEventListener('input', () => onChange());
    editButton.addEventListener('click', () => this.edit());
  }

  // The list as text: a word a line, as the text area holds it.
  get text() {
    return this.lines === null ? this.area.value : joinLines(this.lines);
  }

  set text(text) {
    const lines = textLines(text);
    if (lines.length <= kEditableLines) {
      this.showArea(text);
    } else {
      this.lines = lines;
      this.area.value = '';
      this.area.hidden = true;
      this.view.hidden = false;
      this.note.hidden = false;
      this.editButton.hidden = false;
      this.note.textContent = `${lines.length.toLocaleString('ja-JP')} 語あります。多いため、書き換えずに一覧で表示しています（生成・保存・整列はそのままできます）。`;
      this.spacer.style.height = `${lines.length * kRowHeight}px`;
      this.view.scrollTop = 0;
      this.draw();
    }
    this.onChange();
  }

  get lineList() {
    return this.lines ?? textLines(this.area.value);
  }

  get count() {
    return this.lineList.length;
  }

  // Takes a long list into the text area, for editing: it can take a while.
  edit() {
    const focus = document.activeElement === this.editButton;
    this.showArea(joinLines(this.lines ?? []));
    if (focus) this.area.focus();
  }

  showArea(text) {
    this.lines = null;
    this.area.value = text;
    this.area.hidden = false;
    this.view.hidden = true;
    this.note.hidden = true;
    this.editButton.hidden = true;
    this.rows.replaceChildren();
  }

  draw() {
    if (this.lines === null) return;
    const first = Math.floor(this.view.scrollTop / kRowHeight);
    const count = Math.ceil(this.view.clientHeight / kRowHeight) + 1;
    const fragment = document.createDocumentFragment();
    for (const line of this.lines.slice(first, first + count)) {
      const row = document.createElement('div');
      row.className = 'row';
      row.textContent = line;
      fragment.append(row);
    }
    this.rows.style.transform = `translateY(${first * kRowHeight}px)`;
    this.rows.replaceChildren(fragment);
  }
}

function joinLines(lines) {
  return lines.length > 0 ? `${lines.join('\n')}\n` : '';
}
