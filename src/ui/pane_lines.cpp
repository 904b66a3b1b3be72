/*
 * Reads a pane's lines from its text document, one for each block, in two string forms, and counts
 * them, leaving out a final empty block in all three cases so that the count matches the lists.
 */
#include "ui/pane_lines.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace nanakamado::ui {

bool IsFinalEmptyBlock(const QTextBlock& block) {
    // length() includes the block's separator, so an empty block has length 1, not 0.
    return !block.next().isValid() && block.length() <= 1;
}

QStringList PaneLines(const QPlainTextEdit* pane) {
    QStringList lines;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        if (IsFinalEmptyBlock(block)) break;
        lines.append(block.text());
    }
    return lines;
}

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
    // Two lines that both end with a break make three blocks and count as 2; an empty document has
    // one empty block and counts as 0.
    return IsFinalEmptyBlock(document->lastBlock()) ? blocks - 1 : blocks;
}

}  // namespace nanakamado::ui
