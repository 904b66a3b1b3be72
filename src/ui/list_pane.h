// The word and result panes: each holds the lines the program adds in blocks of many lines
// (pane_lines.h), and behaves as if each line were a block of its own. A triple click selects
// the line under it with its break, and the scroll bar counts every line, laid out or not.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>

namespace nanakamado::ui {

class ListPane : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickAt_;
};

// Gives each block from `from` to the end its line count, which the pane's layout takes as 1
// until it lays the block out, and has the pane's scroll bar follow.
void CountBlockLines(QPlainTextEdit* pane, QTextBlock from);

}  // namespace nanakamado::ui
