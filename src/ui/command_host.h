// What the window offers its commands (extract, generate, load, output): the status panels,
// the pane states, the abort buttons, the three panes, the dialogs, the desktop integration and
// the shared state.
// Commands take this, never the window.
#pragma once

#include <QString>
#include <QStringList>

#include "documents/file_error.h"
#include "ui/app_state.h"
#include "ui/desktop_services.h"
#include "ui/dialogs.h"
#include "ui/line_breaks.h"
#include "ui/operation.h"
#include "ui/pane_lines.h"

class QPlainTextEdit;
class QWidget;

namespace nanakamado::ui {

class NameNovelty;

// The four panels of the status bar, left to right.
enum class StatusPanel {
    InputLines,  // the input pane's displayed lines, "12行"
    Words,       // the word pane's lines, "12個"
    Results,     // the result pane's lines, "12個"
    Message,     // what the last command did
};

enum class CountUnit { Lines, Items };

// A count as the status bar shows it: "12行" for lines of the input pane, "12個" for the rest.
inline QString CountText(qsizetype count, CountUnit unit) {
    return (unit == CountUnit::Lines ? QStringLiteral("%1行") : QStringLiteral("%1個")).arg(count);
}

// The states that commands leave the panes in. Each sets the input pane, the word pane, the
// generate controls and the result pane together, with their commands.
enum class PaneState {
    Busy,        // everything off: an extraction or an analysis is running
    InputOnly,   // the input pane and Extract on, the rest off: New, Extract on an empty pane, a drop
    TextLoaded,  // as InputOnly, the walk-count box keeping the window colour: a read, the word pane cleared
    WordsReady,  // input, word pane (with the focus) and generate controls on, results off: Extract ended
    AllOn,       // everything on: Generate ended
};

enum class AbortButton { Extract, Generate };

// The three panes, in the order the settings file numbers them.
enum class Pane { Input, Words, Results };

class SettingsDialog;

class CommandHost {
public:
    virtual void SetStatus(StatusPanel panel, const QString& text) = 0;
    // Panel 3 := name + outcome, name being a file's (or empty): where the panel is too narrow for
    // both, the name gives way in its middle, so that what happened to the file stays readable.
    virtual void SetMessageAbout(const QString& name, const QString& outcome) = 0;
    // Draws the status bar now, for a message shown before a step that holds the event loop.
    virtual void RepaintStatus() = 0;
    virtual void ApplyPaneState(PaneState state) = 0;
    // Shown enabled and raised over its strip, or hidden disabled.
    virtual void ShowAbortButton(AbortButton button, bool shown) = 0;

    virtual QPlainTextEdit* InputPane() = 0;
    virtual QPlainTextEdit* WordPane() = 0;
    virtual QPlainTextEdit* ResultPane() = 0;
    // The input pane's lines as it displays them.
    virtual DisplayedLines InputDisplayedLines() = 0;
    // Panel 0 after a load: the input pane's line count, 0 included.
    virtual void ShowInputLineCount() = 0;

    virtual AppState& State() = 0;
    // File dialogs, message boxes and the font chooser.
    virtual Dialogs& UserDialogs() = 0;
    // The window: the parent of dialogs and message boxes, and what Exit closes.
    virtual QWidget* DialogParent() = 0;
    // The text-printing command; the file's path is added as the last argument.
    virtual QStringList PrintCommand() const = 0;

    // A long operation's scope; a close asked for meanwhile takes effect when the last ends.
    virtual OperationScope BeginOperation() = 0;
    // Stops every running operation when control returns to it (new text replaces its task).
    virtual void SupersedeOperations() = 0;
    // The novelty test of the walks, and the names found but not shown yet.
    virtual NameNovelty& Novelty() = 0;
    // Shows the names found so far in the result pane, and their count.
    virtual void FlushResults() = 0;
    // The desktop integration: launchers, the help page, the version dialog, the home page.
    virtual DesktopServices& Desktop() = 0;
    // The settings dialog, made once with the window.
    virtual SettingsDialog& SettingsDialogBox() = 0;
    // The sort commands enabled exactly where sorting is not automatic.
    virtual void UpdateSortCommands() = 0;

protected:
    ~CommandHost() = default;
};

QPlainTextEdit* PaneOf(CommandHost& host, Pane pane);

// Panel 3 := plain, or, when one file's text fills the input pane, its name and fromFile.
void SetMessageAboutSource(CommandHost& host, const QString& plain, const QString& fromFile);

// The error box of a file that could not be read or written; what says what failed.
void ShowFileError(CommandHost& host, const QString& path, const FileError& error,
                   const QString& what = QStringLiteral("を開けません。"));

}  // namespace nanakamado::ui
