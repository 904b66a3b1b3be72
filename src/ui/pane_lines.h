// Lines of a pane: as the pane displays them (the input pane wraps), and the line count
// that the status bar shows.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace nanakamado::ui {

// Lines of a non-wrapping pane: its blocks, without one final empty line after the last break.
std::vector<std::u16string> PaneLinesUtf16(const QPlainTextEdit* pane);
int PaneLineCount(const QPlainTextEdit* pane);
bool IsFinalEmptyBlock(const QTextBlock& block);

// Where a wrapping pane breaks its blocks into displayed lines. Laying text out is by far the
// dearest step of counting and scanning the input pane, so each block's breaks are kept (for
// the current width and font) and shared by the line count and by Extract.
class LineBreakCache {
public:
    // Start positions of the displayed lines of text (the first is 0).
    const std::vector<int>& Breaks(const QPlainTextEdit* pane, const QString& text);

    // Counts the pane's displayed lines, not counting one final empty line after the last
    // break. Gives up after budgetMs and returns nothing; the next call resumes where this one
    // stopped as long as the text is unchanged.
    std::optional<int> Count(const QPlainTextEdit* pane, int budgetMs);

private:
    void Validate(const QPlainTextEdit* pane);

    QHash<QPair<size_t, qsizetype>, std::vector<int>> breaks_;
    std::vector<int> single_{0};
    qreal width_ = -1;
    qreal fitsBelow_ = 0;  // text of fewer characters than this surely fits one line
    QString font_;
    bool wraps_ = false;
    // A count in progress.
    int revision_ = -1;
    int resumeBlock_ = 0;
    int partial_ = 0;
};

// Walks the lines of a wrapping pane as displayed, one at a time, so a long text can be
// scanned in time slices.
class DisplayedLines {
public:
    DisplayedLines(const QPlainTextEdit* pane, LineBreakCache& cache);
    bool Next(QString& line);

private:
    const QPlainTextEdit* pane_;
    LineBreakCache& cache_;
    QTextBlock block_;
    QString blockText_;
    std::vector<int> breaks_;
    std::size_t nextBreak_ = 0;
};

}  // namespace nanakamado::ui
