// Putting a file's text into the input pane without holding the window up: the file is read
// and decoded on a worker thread, its lines are held in blocks of bounded length, and the
// pane takes them in slices with the window's events handled in between.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string_view>

#include "documents/file_error.h"

class QPlainTextEdit;

namespace nanakamado::ui {

// The longest block the input pane holds. The pane lays a block out whole, at once, and with
// memory for every character, so a longer line is held as several blocks; each is displayed,
// counted and extracted as the lines it shows, as any wrapped line is.
inline constexpr qsizetype kMaxBlockLength = 8192;

// How much text the pane takes between two rounds of the window's events.
inline constexpr qsizetype kSliceLength = 1 << 16;

// Marks a file going into the input pane, for as long as it lives.
class PaneLoad {
public:
    PaneLoad();
    ~PaneLoad();
    PaneLoad(const PaneLoad&) = delete;
    PaneLoad& operator=(const PaneLoad&) = delete;
};
// Whether a file is going into the input pane now; another one waits for it.
bool PaneLoadRunning();

// Appends line and a line break to text. A line longer than kMaxBlockLength goes in pieces of
// at most that length, each cut where a character (a surrogate pair, a base with its marks)
// ends, each followed by a line break.
void AppendLineInBlocks(QString& text, std::u16string_view line);

// The file's lines as the input pane holds them (AppendLineInBlocks), read and decoded on a
// worker thread while the window handles its events. Throws FileError.
QString ReadPaneTextInBackground(const QString& path);

// Appends text (whole lines, each ending with a line break) at the end of the pane as the
// program does (AppendPaneText), without the pane's change handling, in slices of about sliceLength characters that end
// with a line break. Between slices betweenSlices runs and says whether to go on. True when all of the text went in.
bool AppendPaneTextInSlices(QPlainTextEdit* pane, const QString& text, qsizetype sliceLength,
                            const std::function<bool()>& betweenSlices);

}  // namespace nanakamado::ui
