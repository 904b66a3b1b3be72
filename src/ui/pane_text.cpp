/*
 * Clears, extends and sorts the text of an editor pane. New lines take one path: AppendPaneLines
 * joins them into a single string, and AppendPaneText inserts that with one cursor edit.
 * SortPaneLines copies the lines out first, since ClearPane then destroys them, and refills the
 * pane through the same path.
 */
#include "ui/pane_text.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "text/collation.h"
#include "ui/pane_lines.h"

namespace nanakamado::ui {

void ClearPane(QPlainTextEdit* pane) {
    const QSignalBlocker blocker(pane);
    pane->clear();
}

void AppendPaneLines(QPlainTextEdit* pane, const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1Char('\n');
    }
    AppendPaneText(pane, text);
}

void AppendPaneText(QPlainTextEdit* pane, const QString& lines) {
    if (lines.isEmpty()) return;
    QTextDocument* document = pane->document();
    // An empty last block means the text already ends in a line break. After "a" a break is put in
    // front, after "a\n" none is, so added text starts a line without leaving a blank one.
    const bool newLine = !document->isEmpty() && !document->lastBlock().text().isEmpty();
    // The program's additions are not the user's to undo; keeping them on the stack would also
    // double the memory of a large pane.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(newLine ? QLatin1Char('\n') + lines : lines);
    document->setUndoRedoEnabled(undo);
}

void SortPaneLines(QPlainTextEdit* pane) {
    std::vector<std::u16string> lines = PaneLinesUtf16(pane);
    SortLines(lines);
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines) sorted.append(QString::fromStdU16String(line));
    ClearPane(pane);
    AppendPaneLines(pane, sorted);
}

}  // namespace nanakamado::ui
