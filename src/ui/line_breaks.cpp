#include "ui/line_breaks.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "ui/pane_lines.h"  // IsFinalEmptyBlock

namespace nanakamado::ui {
namespace {

// The breaks of one block, for one state of the wrapping.
struct BlockBreaks final : QTextBlockUserData {
    int generation = -1;
    std::vector<int> starts;
};

// Characters that no font, the fallback fonts included, draws wider than twice the em height,
// nor joins to their neighbours in a way that widens them: printable ASCII, the CJK symbols,
// kana, the unified ideographs and the full- and half-width forms. A tab, whose width is the
// way to the next tab stop, is not one of them, nor is a wide dash or a ligature.
bool NarrowCharacter(char16_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF01 && c <= 0xFF9F);
}

}  // namespace

LineBreakCache::~LineBreakCache() {
    QObject::disconnect(contentsChanged_);
}

void LineBreakCache::Validate(const QPlainTextEdit* pane) {
    QTextDocument* document = pane->document();
    if (document != document_) {
        QObject::disconnect(contentsChanged_);
        document_ = document;
        ++generation_;
        // A block whose text changes loses its breaks; the blocks between the first and the
        // last that a change touched are new.
        contentsChanged_ = QObject::connect(
            document, &QTextDocument::contentsChange, document, [this, document](int from, int, int added) {
                ++changes_;
                const QTextBlock last = document->findBlock(from + added);
                for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
                    if (block.userData() != nullptr) block.setUserData(nullptr);
                    if (block == last) break;
                }
            });
    }
    const bool wraps = pane->lineWrapMode() != QPlainTextEdit::NoWrap;
    // The width the pane's own layout gives each line.
    const qreal width = wraps ? pane->viewport()->width() - 2 * document->documentMargin() : 0;
    const QFont font = document->defaultFont();
    const int wrapMode = static_cast<int>(document->defaultTextOption().wrapMode());
    if (width == width_ && font == font_ && wraps == wraps_ && wrapMode == wrapMode_) return;
    ++generation_;
    width_ = width;
    font_ = font;
    wraps_ = wraps;
    wrapMode_ = wrapMode;
    const QFontMetricsF metrics(font);
    fitsBelow_ = wraps && width > 0 ? width / (2 * std::max(metrics.height(), metrics.maxWidth())) : 1e12;
}

bool LineBreakCache::SurelyFitsOneLine(const QString& text) const {
    if (!wraps_) return true;
    if (text.size() >= fitsBelow_) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return NarrowCharacter(c.unicode()); });
}

const std::vector<int>& LineBreakCache::Breaks(const QPlainTextEdit* pane, const QTextBlock& block) {
    Validate(pane);
    const QString text = block.text();
    if (SurelyFitsOneLine(text)) return single_;
    auto* kept = dynamic_cast<BlockBreaks*>(block.userData());
    if (kept != nullptr && kept->generation == generation_) return kept->starts;

    QTextLayout layout(text, font_);
    layout.setTextOption(pane->document()->defaultTextOption());
    layout.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    if (starts.empty()) starts.push_back(0);
    auto* data = new BlockBreaks;
    data->generation = generation_;
    data->starts = std::move(starts);
    QTextBlock(block).setUserData(data);
    return data->starts;
}

std::optional<int> LineBreakCache::Count(const QPlainTextEdit* pane, int budgetMs) {
    Validate(pane);
    if (changes_ != countChanges_ || generation_ != countGeneration_) {
        countChanges_ = changes_;
        countGeneration_ = generation_;
        resumeBlock_ = 0;
        partial_ = 0;
    }
    const QTextDocument* document = pane->document();
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = document->findBlockByNumber(resumeBlock_);
    for (; block.isValid() && !IsFinalEmptyBlock(block); block = block.next()) {
        partial_ += static_cast<int>(Breaks(pane, block).size());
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
        breaks_ = cache_.Breaks(pane_, block_);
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
