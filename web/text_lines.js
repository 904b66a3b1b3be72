// Lines of a text, and the rows of a long list that a view of the lines in sight draws.

// The lines of a text, without the empty piece after a final line break.
export function textLines(text) {
  if (text === '') return [];
  const lines = text.split(/\r?\n/);
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The lines as a text, a line break after each.
export function joinLines(lines) {
  return lines.length > 0 ? `${lines.join('\n')}\n` : '';
}

// The rows a view scrolled to scrollTop shows, `height` high, of `count` rows rowHeight high:
// the first and how many (one more than fit, for the one cut at the bottom).
export function visibleRows({ scrollTop, height, rowHeight, count }) {
  const first = Math.min(Math.max(0, Math.floor(scrollTop / rowHeight)), Math.max(0, count - 1));
  const shown = Math.min(count - first, Math.ceil(height / rowHeight) + 1);
  return { first, count: Math.max(0, shown) };
}
