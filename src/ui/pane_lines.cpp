/*
 * Reads a pane's text as lines, walking the document block by block and splitting each block at
 * its line separators. PaneLinesUtf16 collects what ForEachPaneLine hands out, while PaneLineCount
 * reaches the same number by counting separators alone. Both must agree that a break at the very
 * end opens no further line.
 */
#include "ui/pane_lines.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace nanakamado::ui {

// A block's length includes its own end mark, so an empty block has length 1.
bool IsFinalEmptyBlock(const QTextBlock& block) {
    return !block.next().isValid() && block.length() <= 1;
}

int BlockLineCount(const QTextBlock& block) {
    return static_cast<int>(block.text().count(QChar::LineSeparator)) + 1;
}

bool ForEachPaneLine(const QPlainTextEdit* pane, const std::function<bool(std::u16string_view)>& line) {
    for (QTextBlock block = pane->document()->begin(); block.isValid() && !IsFinalEmptyBlock(block);
         block = block.next()) {
        const QString text = block.text();
        // The views point into text, so a line is valid only during its callback.
        const std::u16string_view all(reinterpret_cast<const char16_t*>(text.utf16()),
                                      static_cast<std::size_t>(text.size()));
        const bool last = !block.next().isValid();
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = all.find(char16_t{QChar::LineSeparator}, start);
            if (end == std::u16string_view::npos) {
                // A block that ends the pane with a line separator ends with a break, not a line.
                if ((!last || start < all.size()) && !line(all.substr(start))) return false;
                break;
            }
            if (!line(all.substr(start, end - start))) return false;
            // May equal all.size() after a trailing separator; find and substr accept that and
            // give an empty rest.
            start = end + 1;
        }
    }
    return true;
}

std::vector<std::u16string> PaneLinesUtf16(const QPlainTextEdit* pane) {
    std::vector<std::u16string> lines;
    ForEachPaneLine(pane, [&](std::u16string_view line) {
        // Copied, since the view does not outlive the callback.
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

int PaneLineCount(const QPlainTextEdit* pane) {
    const QTextDocument* document = pane->document();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) lines += BlockLineCount(block);
    // One final empty line after the last break is not counted.
    const QString last = document->lastBlock().text();
    // "a" plus a break is two blocks, 2 - 1 = 1 line; an empty pane gives 1 - 1 = 0.
    return last.isEmpty() || last.endsWith(QChar::LineSeparator) ? lines - 1 : lines;
}

bool PaneIsEmpty(const QPlainTextEdit* pane) {
    return pane->document()->isEmpty();
}

}  // namespace nanakamado::ui
