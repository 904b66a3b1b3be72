// Lines of a pane as it holds them, and its line count; the input pane's displayed lines are
// in line_breaks.h.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace nanakamado::ui {

// Lines of a non-wrapping pane: its blocks, without one final empty line after the last break.
QStringList PaneLines(const QPlainTextEdit* pane);
std::vector<std::u16string> PaneLinesUtf16(const QPlainTextEdit* pane);
int PaneLineCount(const QPlainTextEdit* pane);
bool IsFinalEmptyBlock(const QTextBlock& block);

}  // namespace nanakamado::ui
