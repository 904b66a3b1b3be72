// Where a wrapping pane breaks its blocks into displayed lines, for the line count and for
// Extract, which read the input pane's lines as it displays them.
#pragma once

#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTextBlock>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTextDocument;

namespace nanakamado::ui {

// Laying text out is by far the dearest step of counting and scanning the input pane, so each
// block's breaks are kept (for the current width, font and wrap mode) and shared by the line
// count and by Extract. They are kept in the block itself and dropped as soon as its text
// changes, so a block never meets the breaks of another text.
class LineBreakCache {
public:
    LineBreakCache() = default;
    ~LineBreakCache();
    LineBreakCache(const LineBreakCache&) = delete;
    LineBreakCache& operator=(const LineBreakCache&) = delete;

    // Start positions of the displayed lines of block (the first is 0).
    const std::vector<int>& Breaks(const QPlainTextEdit* pane, const QTextBlock& block);

    // Counts the pane's displayed lines, not counting one final empty line after the last
    // break. Gives up after budgetMs and returns nothing; the next call resumes where this one
    // stopped as long as neither the text nor the wrapping has changed.
    std::optional<int> Count(const QPlainTextEdit* pane, int budgetMs);

private:
    void Validate(const QPlainTextEdit* pane);
    bool SurelyFitsOneLine(const QString& text) const;

    QPointer<QTextDocument> document_;
    QMetaObject::Connection contentsChanged_;
    std::vector<int> single_{0};
    int generation_ = 0;  // bumped whenever the width, the font or the wrap mode changes
    qreal width_ = -1;
    qreal fitsBelow_ = 0;  // text of fewer characters than this, of the characters below, fits one line
    QFont font_;
    int wrapMode_ = -1;
    bool wraps_ = false;
    // A count in progress, and the text and wrapping it was made for.
    long long changes_ = 0;
    long long countChanges_ = -1;
    int countGeneration_ = -1;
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
