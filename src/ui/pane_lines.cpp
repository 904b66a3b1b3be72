#include "ui/pane_lines.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

namespace nanakamado::ui {

bool IsFinalEmptyBlock(const QTextBlock& block) { return !block.next().isValid() && block.length() <= 1; }

std::vector<std::u16string> PaneLinesUtf16(const QPlainTextEdit* pane) {
    std::vector<std::u16string> lines;
    for (QTextBlock block = pane->document()->begin(); block.isValid() && !IsFinalEmptyBlock(block);
         block = block.next()) {
        lines.push_back(block.text().toStdU16String());
    }
    return lines;
}

int PaneLineCount(const QPlainTextEdit* pane) {
    const QTextDocument* document = pane->document();
    const int blocks = document->blockCount();
    return IsFinalEmptyBlock(document->lastBlock()) ? blocks - 1 : blocks;
}

void LineBreakCache::Validate(const QPlainTextEdit* pane) {
    const bool wraps = pane->lineWrapMode() != QPlainTextEdit::NoWrap;
    // The width the pane's own layout gives each line.
    const qreal width = wraps ? pane->viewport()->width() - 2 * pane->document()->documentMargin() : 0;
    const QString font = pane->document()->defaultFont().toString();
    if (width == width_ && font == font_ && wraps == wraps_) return;
    breaks_.clear();
    revision_ = -1;
    width_ = width;
    font_ = font;
    wraps_ = wraps;
    const QFontMetricsF metrics(pane->document()->defaultFont());
    // No glyph, fallback fonts included, is wider than twice the em height.
    fitsBelow_ = wraps && width > 0 ? width / (2 * std::max(metrics.height(), metrics.maxWidth())) : 1e12;
}

const std::vector<int>& LineBreakCache::Breaks(const QPlainTextEdit* pane, const QString& text) {
    Validate(pane);
    if (text.size() < fitsBelow_) return single_;
    const QPair<size_t, qsizetype> key(qHash(text), text.size());
    auto it = breaks_.find(key);
    if (it != breaks_.end()) return it.value();

    QTextLayout layout(text, pane->document()->defaultFont());
    layout.setTextOption(pane->document()->defaultTextOption());
    layout.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    if (starts.empty()) starts.push_back(0);
    return breaks_.insert(key, std::move(starts)).value();
}

std::optional<int> LineBreakCache::Count(const QPlainTextEdit* pane, int budgetMs) {
    Validate(pane);
    const QTextDocument* document = pane->document();
    if (document->revision() != revision_) {
        revision_ = document->revision();
        resumeBlock_ = 0;
        partial_ = 0;
    }
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = document->findBlockByNumber(resumeBlock_);
    for (; block.isValid() && !IsFinalEmptyBlock(block); block = block.next()) {
        partial_ += static_cast<int>(Breaks(pane, block.text()).size());
        if (clock.elapsed() >= budgetMs && block.next().isValid()) {
            resumeBlock_ = block.blockNumber() + 1;
            return std::nullopt;
        }
    }
    resumeBlock_ = document->blockCount();
    return partial_;
}

DisplayedLines::DisplayedLines(const QPlainTextEdit* pane, LineBreakCache& cache)
    : pane_(pane), cache_(cache), block_(pane->document()->begin()) {}

bool DisplayedLines::Next(QString& line) {
    while (nextBreak_ >= breaks_.size()) {
        if (!block_.isValid() || IsFinalEmptyBlock(block_)) return false;
        blockText_ = block_.text();
        breaks_ = cache_.Breaks(pane_, blockText_);
        nextBreak_ = 0;
        block_ = block_.next();
    }
    const int start = breaks_[nextBreak_];
    const int end = nextBreak_ + 1 < breaks_.size() ? breaks_[nextBreak_ + 1] : static_cast<int>(blockText_.size());
    ++nextBreak_;
    line = blockText_.mid(start, end - start);
    return true;
}

}  // namespace nanakamado::ui
