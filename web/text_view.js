// A text that a browser's text area holds while it is small enough to edit at ease, and a view of
// the lines in sight while it is not: a text area lays out every line of its text, which takes
// seconds a key for megabytes. The person can still take a long text into the text area to edit it.

import { joinLines, textLines, visibleRows } from './text_lines.js';

const kRowHeight = 24; // px, the view's line height (style.css: .text-view .line)

// A view that draws only the lines in sight of a list of lines, read-only.
export class LineView {
  constructor(view) {
    this.view = view;
    this.lines = [];
    this.spacer = view.ownerDocument.createElement('div');
    this.rows = view.ownerDocument.createElement('div');
    this.rows.className = 'lines';
    this.spacer.append(this.rows);
    view.append(this.spacer);
    view.addEventListener('scroll', () => this.draw());
  }

  show(lines) {
    this.lines = lines;
    this.spacer.style.height = `${lines.length * kRowHeight}px`;
    this.view.scrollTop = 0;
    this.draw();
  }

  clear() {
    this.lines = [];
    this.rows.replaceChildren();
  }

  draw() {
    const { first, count } = visibleRows({
      scrollTop: this.view.scrollTop,
      height: this.view.clientHeight,
      rowHeight: kRowHeight,
      count: this.lines.length,
    });
    const fragment = this.view.ownerDocument.createDocumentFragment();
    for (const line of this.lines.slice(first, first + count)) {
      const row = this.view.ownerDocument.createElement('div');
      row.className = 'line';
      row.textContent = line;
      fragment.append(row);
    }
    this.rows.style.transform = `translateY(${first * kRowHeight}px)`;
    this.rows.replaceChildren(fragment);
  }
}

export class TextView {
  // tooLong(text, lines): whether a text goes into the view; describe(lines): the note above it.
  constructor({ area, view, note, editButton, tooLong, describe, onChange }) {
    Object.assign(this, { area, view, note, editButton, tooLong, describe, onChange });
    this.lines = null; // the lines while the view shows them; null: the text area holds the text
    this.editing = false; // a long text taken into the text area to edit
    this.lineView = new LineView(view);
    // A long text pasted goes into the view without passing through the text area, whose layout of
    // it would hold up every key after; one the person took into the text area to edit stays there.
    area.addEventListener('paste', (event) => {
      const pasted = event.clipboardData?.getData('text/plain') ?? '';
      const { value, selectionStart, selectionEnd } = this.area;
      const next = value.slice(0, selectionStart) + pasted + value.slice(selectionEnd);
      if (this.editing || !this.tooLong(next)) return;
      event.preventDefault();
      this.text = next;
    });
    area.addEventListener('input', () => onChange());
    editButton.addEventListener('click', () => this.edit());
  }

  get text() {
    return this.lines === null ? this.area.value : joinLines(this.lines);
  }

  set text(text) {
    this.editing = false;
    if (!this.tooLong(text)) {
      this.showArea(text);
    } else {
      const focused = this.area.ownerDocument.activeElement === this.area;
      this.lines = textLines(text);
      this.area.value = '';
      this.area.hidden = true;
      this.view.hidden = false;
      this.note.hidden = false;
      this.editButton.hidden = false;
      this.note.textContent = this.describe(this.lines);
      this.lineView.show(this.lines);
      if (focused) this.view.focus();
    }
    this.onChange();
  }

  get isEmpty() {
    return this.lines === null ? this.area.value === '' : this.lines.length === 0;
  }

  get lineList() {
    return this.lines ?? textLines(this.area.value);
  }

  get count() {
    return this.lineList.length;
  }

  // Takes a long text into the text area, for editing: it can take a while.
  edit() {
    const focus = this.area.ownerDocument.activeElement === this.editButton;
    this.showArea(joinLines(this.lines ?? []));
    this.editing = true;
    if (focus) this.area.focus();
    this.onChange();
  }

  showArea(text) {
    this.lines = null;
    this.area.value = text;
    this.area.hidden = false;
    this.view.hidden = true;
    this.note.hidden = true;
    this.editButton.hidden = true;
    this.lineView.clear();
  }
}
