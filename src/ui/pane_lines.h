// Lines of a pane as it holds them, and its line count; the input pane's displayed lines are
// in line_breaks.h.
//
// A pane that lists lines (the word and result panes, which do not wrap) holds the lines the
// program adds up to kLinesPerBlock in a block, joined by line separators (U+2028), which the
// pane displays as the line breaks they are: a block costs the document about 130 bytes, the
// text of a word a dozen or so. A pane's lines are its text split at its line breaks, the ends of
// its blocks and the line separators within them.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace nanakamado::ui {

inline constexpr int kLinesPerBlock = 64;

// Calls line() with each line of a non-wrapping pane, without one final empty line after the
// last break, until it returns false; false when it did.
bool ForEachPaneLine(const QPlainTextEdit* pane, const std::function<bool(std::u16string_view)>& line);
std::vector<std::u16string> PaneLinesUtf16(const QPlainTextEdit* pane);
int PaneLineCount(const QPlainTextEdit* pane);
// Whether the pane holds no line at all: cheaper than its count.
bool PaneIsEmpty(const QPlainTextEdit* pane);
// The lines a block holds: one more than its line separators.
int BlockLineCount(const QTextBlock& block);
bool IsFinalEmptyBlock(const QTextBlock& block);

}  // namespace nanakamado::ui
