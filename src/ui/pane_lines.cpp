#include "ui/pane_lines.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

namespace nanakamado::ui {
namespace {

bool IsFinalEmptyBlock(const QTextBlock& block) { return !block.next().isValid() && block.length() <= 1; }

}  // namespace

QStringList PaneLines(const QPlainTextEdit* pane) {
    QStringList lines;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        if (IsFinalEmptyBlock(block)) break;
        lines.append(block.text());
    }
    return lines;
}

int PaneLineCount(const QPlainTextEdit* pane) {
    const QTextDocument* document = pane->document();
    const int blocks = document->blockCount();
    return IsFinalEmptyBlock(document->lastBlock()) ? blocks - 1 : blocks;
}

DisplayedLines::DisplayedLines(const QPlainTextEdit* pane) : pane_(pane), block_(pane->document()->begin()) {
    const bool wraps = pane->lineWrapMode() != QPlainTextEdit::NoWrap;
    // The width the pane's own layout gives each line.
    width_ = wraps ? pane->viewport()->width() - 2 * pane->document()->documentMargin() : 0;
    const QFontMetricsF metrics(pane->document()->defaultFont());
    // No glyph, fallback fonts included, is wider than twice the em height.
    const qreal widest = 2 * std::max(metrics.height(), metrics.maxWidth());
    fitsBelow_ = wraps ? width_ / widest : 1e12;
}

std::vector<int> DisplayedLines::Breaks(const QString& text) const {
    if (text.size() < fitsBelow_ || width_ <= 0) return {0};
    QTextLayout layout(text, pane_->document()->defaultFont());
    layout.setTextOption(pane_->document()->defaultTextOption());
    layout.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    if (starts.empty()) starts.push_back(0);
    return starts;
}

bool DisplayedLines::Next(QString& line) {
    while (nextBreak_ >= breaks_.size()) {
        if (!block_.isValid() || IsFinalEmptyBlock(block_)) return false;
        blockText_ = block_.text();
        breaks_ = Breaks(blockText_);
        nextBreak_ = 0;
        block_ = block_.next();
    }
    const int start = breaks_[nextBreak_];
    const int end = nextBreak_ + 1 < breaks_.size() ? breaks_[nextBreak_ + 1] : static_cast<int>(blockText_.size());
    ++nextBreak_;
    line = blockText_.mid(start, end - start);
    return true;
}

int DisplayedLines::Count(const QPlainTextEdit* pane) {
    DisplayedLines lines(pane);
    int count = 0;
    // Only the break positions are needed; skip copying line text.
    while (lines.block_.isValid() && !IsFinalEmptyBlock(lines.block_)) {
        count += static_cast<int>(lines.Breaks(lines.block_.text()).size());
        lines.block_ = lines.block_.next();
    }
    return count;
}

int DisplayedLineCounter::Count(const QPlainTextEdit* pane) {
    DisplayedLines lines(pane);
    const QString font = pane->document()->defaultFont().toString();
    if (lines.width_ != width_ || font != font_) {
        cache_.clear();
        width_ = lines.width_;
        font_ = font;
    }
    int count = 0;
    for (QTextBlock block = pane->document()->begin(); block.isValid() && !IsFinalEmptyBlock(block);
         block = block.next()) {
        const QString text = block.text();
        if (text.size() < lines.fitsBelow_) {
            ++count;
            continue;
        }
        const QPair<size_t, int> key(qHash(text), static_cast<int>(text.size()));
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.insert(key, static_cast<int>(lines.Breaks(text).size()));
        count += it.value();
    }
    return count;
}

}  // namespace nanakamado::ui
