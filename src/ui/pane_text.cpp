/*
 * Empties, refills and sorts a pane through its text document. AppendPaneLines packs lines into
 * blocks and hands the joined text to AppendPaneText, which does the inserting; SortPaneLines
 * takes the lines out, clears the pane and appends them again in order.
 */
#include "ui/pane_text.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "text/collation.h"
#include "ui/list_pane.h"
#include "ui/pane_lines.h"

namespace nanakamado::ui {

void ClearPane(QPlainTextEdit* pane) {
    const QSignalBlocker blocker(pane);
    pane->clear();
}

void AppendPaneLines(QPlainTextEdit* pane, const QStringList& lines) {
    if (lines.isEmpty()) return;
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines[i];
        const bool blockEnds = (i + 1) % kLinesPerBlock == 0 || i + 1 == lines.size();
        text += blockEnds ? QChar(u'\n') : QChar(QChar::LineSeparator);
    }
    // Taken before the insertion: an empty last block receives the first new lines itself, so
    // counting has to start there.
    const int firstNewBlock = pane->document()->blockCount() - 1;
    AppendPaneText(pane, text);
    CountBlockLines(pane, pane->document()->findBlockByNumber(firstNewBlock));
}

void AppendPaneText(QPlainTextEdit* pane, const QString& lines) {
    if (lines.isEmpty()) return;
    QTextDocument* document = pane->document();
    const QString last = document->lastBlock().text();
    // An empty last block, or one ending with a separator, already offers a fresh line.
    const bool newLine = !last.isEmpty() && !last.endsWith(QChar::LineSeparator);
    // The program's additions are not the user's to undo; keeping them on the stack would also
    // double the memory of a large pane.
    const bool undo = document->isUndoRedoEnabled();
    // Switching undo off also drops the history the document had.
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
