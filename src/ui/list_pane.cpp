#include "ui/list_pane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "ui/pane_lines.h"

namespace nanakamado::ui {

void CountBlockLines(QPlainTextEdit* pane, QTextBlock from) {
    // The pane does not wrap: a block laid out has as many lines as this too.
    for (QTextBlock block = from; block.isValid(); block = block.next()) block.setLineCount(BlockLineCount(block));
    // The layout reports a new size itself only when it lays a block out; the pane's scroll bar
    // follows that signal.
    QAbstractTextDocumentLayout* layout = pane->document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

void ListPane::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    sinceDoubleClick_.start();
    doubleClickAt_ = event->position().toPoint();
}

void ListPane::mousePressEvent(QMouseEvent* event) {
    const bool tripleClick =
        event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
        sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
        (event->position().toPoint() - doubleClickAt_).manhattanLength() < QApplication::startDragDistance();
    sinceDoubleClick_.invalidate();
    if (!tripleClick) return QPlainTextEdit::mousePressEvent(event);
    // The line, not the block: from the start of the displayed line to the start of the next.
    QTextCursor cursor = cursorForPosition(event->position().toPoint());
    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.layout();
    const int at = cursor.positionInBlock();
    const QTextLine line = layout->lineForTextPosition(at);
    const int start = block.position() + (line.isValid() ? line.textStart() : 0);
    int end = block.position() + block.length();  // past the block's break
    if (line.isValid() && line.lineNumber() + 1 < layout->lineCount()) {
        end = block.position() + layout->lineAt(line.lineNumber() + 1).textStart();
    }
    end = std::min(end, document()->characterCount() - 1);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    event->accept();
}

void ListPane::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // A new width has the pane's layout take every block as one line again.
    if (event->oldSize().width() != event->size().width()) CountBlockLines(this, document()->begin());
}

}  // namespace nanakamado::ui
