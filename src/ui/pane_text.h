// Changing a pane's text the way the program does: its own emptying runs no change handling,
// lines it adds do (once per batch).
#pragma once

#include <QStringList>

class QPlainTextEdit;

namespace nanakamado::ui {

// Empties the pane without running its change handling.
void ClearPane(QPlainTextEdit* pane);

// Appends lines at the end of a pane that lists them, each ending with a line break, in blocks
// of kLinesPerBlock (pane_lines.h); the first starts on a new line.
void AppendPaneLines(QPlainTextEdit* pane, const QStringList& lines);
// The same for lines already joined, each followed by a line break.
void AppendPaneText(QPlainTextEdit* pane, const QString& lines);

// Sorts the pane's lines: emptied without change handling, then refilled (which runs it).
void SortPaneLines(QPlainTextEdit* pane);

}  // namespace nanakamado::ui
