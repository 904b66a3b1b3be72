// Lines of a pane: as the pane displays them (the input pane wraps), and the line count
// that the status bar shows.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <vector>

class QPlainTextEdit;

namespace nanakamado::ui {

// Lines of a non-wrapping pane: its blocks, without one final empty line after the last break.
QStringList PaneLines(const QPlainTextEdit* pane);
int PaneLineCount(const QPlainTextEdit* pane);

// Walks the lines of a wrapping pane as displayed, one at a time, so a long text can be
// scanned in time slices. Blocks that surely fit the pane's width skip the text layout.
class DisplayedLines {
public:
    explicit DisplayedLines(const QPlainTextEdit* pane);
    bool Next(QString& line);
    // Number of displayed lines, not counting one final empty line after the last break.
    static int Count(const QPlainTextEdit* pane);

private:
    friend class DisplayedLineCounter;
    // Start positions of the displayed lines of one block's text (first is 0).
    std::vector<int> Breaks(const QString& text) const;

    const QPlainTextEdit* pane_;
    QTextBlock block_;
    QString blockText_;
    std::vector<int> breaks_;
    std::size_t nextBreak_ = 0;
    qreal width_ = 0;
    qreal fitsBelow_ = 0;  // text of fewer characters than this surely fits one line
};

// The input pane's line count on every edit: remembers the wrapped line counts of long blocks
// for the current width and font, so typing into a large text does not lay it all out again.
class DisplayedLineCounter {
public:
    int Count(const QPlainTextEdit* pane);

private:
    QHash<QPair<size_t, int>, int> cache_;
    qreal width_ = -1;
    QString font_;
};

}  // namespace nanakamado::ui
