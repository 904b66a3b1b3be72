#include "ui/load_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "documents/text_reader.h"
#include "ui/main_window.h"
#include "ui/pane_lines.h"
#include "ui/pane_loading.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

// The text-loaded state: input pane and Extract on; the word pane, the generate controls and
// the result pane off, the box keeping the window colour when keepBoxColour.
void SwitchToTextLoaded(MainWindow& window, bool keepBoxColour) {
    window.EnableInputPane(true);
    window.EnableWordPane(false);
    if (keepBoxColour) {
        window.DisableGenerateControlsInWindowColour();
    } else {
        window.EnableGenerateControls(false);
    }
    window.EnableResultPane(false);
}

void EmptyWordAndResultPanes(MainWindow& window) {
    window.Novelty().ClearResults();
    ClearPane(window.Widgets().wordPane);
    window.SetPanel(1, QString());
    window.SetPanel(2, QString());
}

}  // namespace

bool ReadTextFileIntoPane(MainWindow& window, const QString& path) {
    const PaneLoad load;
    if (const std::optional<FileError> refused = NotARegularFile(path)) {
        window.ShowFileError(path, *refused);
        return false;
    }
    QString text;
    try {
        text = ReadPaneTextInBackground(path);
    } catch (const FileError& e) {
        window.ShowFileError(path, e);
        return false;
    }
    // New text replaces the task of whatever runs now.
    const OperationScope scope = window.BeginOperation();
    window.HideAbortButtons();
    QPlainTextEdit* pane = window.Widgets().inputPane;
    AppendPaneTextInSlices(pane, text, kSliceLength, [] {
        // The window repaints and answers its system; what the user does waits for the end of
        // the batch, so that no command runs on half a file.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    // The change handling, once for the batch.
    emit pane->textChanged();
    return true;
}

void ReadAppend(MainWindow& window) {
    AppState& state = window.State();
    const bool wasEmpty = PaneLineCount(window.Widgets().inputPane) == 0;
    OpenFilesRequest request;
    request.title = QStringLiteral("ファイルを開く\u3000（複数選択可）");
    request.filter = QString::fromUtf8(kOpenFilter);
    request.filterIndex = window.OpenFilterIndex();
    request.folder = QString::fromStdU16String(state.Settings.OpenFolder);
    request.fileName = state.SourceFileName;
    request.defaultSuffix = QStringLiteral("txt");
    const OpenFilesAnswer answer = window.DialogSeam().OpenFiles(&window, request);
    if (answer.files.isEmpty()) return;
    window.SetOpenFilterIndex(answer.filterIndex);
    state.Settings.OpenFolder =
        QDir::toNativeSeparators(QFileInfo(answer.files.first()).absolutePath() + QLatin1Char('/')).toStdU16String();

    for (const QString& path : answer.files) {
        state.SourceFileName = path;
        window.SetPanel(3, FileNamePart(path) + QStringLiteral(" を読込み中..."));
        window.Widgets().statusBar->repaint();
        if (!ReadTextFileIntoPane(window, path)) return;  // earlier files stay; nothing is switched
        window.SetPanel(3, FileNamePart(path) + QStringLiteral(" を読込みました。"));
        window.Widgets().statusBar->repaint();
    }
    EmptyWordAndResultPanes(window);
    window.ShowInputLineCount();
    state.SourceFileName = wasEmpty ? answer.files.first() : QString();
    if (answer.files.size() >= 2) {
        window.SetPanel(3, QStringLiteral("%1個のファイルを読込みました。").arg(answer.files.size()));
        state.SourceFileName.clear();
    }
    SwitchToTextLoaded(window, true);
}

void ReadNew(MainWindow& window) {
    window.NewDocument();
    ReadAppend(window);
}

void ReadDroppedFiles(MainWindow& window, const QStringList& paths) {
    if (paths.isEmpty()) return;
    AppState& state = window.State();
    const bool wasEmpty = PaneLineCount(window.Widgets().inputPane) == 0;
    const QString path = paths.first();  // further files of the same drop are ignored
    if (!ReadTextFileIntoPane(window, path)) return;
    window.SetPanel(3, FileNamePart(path) + QStringLiteral(" を受取りました。"));
    QPlainTextEdit* pane = window.Widgets().inputPane;
    pane->moveCursor(QTextCursor::End);
    pane->ensureCursorVisible();
    EmptyWordAndResultPanes(window);
    state.SourceFileName = wasEmpty ? path : QString();
    SwitchToTextLoaded(window, false);
}

void ReadCommandLineFiles(MainWindow& window, const QStringList& arguments) {
    for (const QString& path : arguments) {
        if (!ReadTextFileIntoPane(window, path)) return;  // the remaining arguments are skipped
        window.SetPanel(3, FileNamePart(path) + QStringLiteral(" を受取りました。"));
    }
    if (arguments.size() >= 2) {
        window.SetPanel(3, QStringLiteral("%1個のファイルを受取りました。").arg(arguments.size()));
        window.State().SourceFileName.clear();
    }
}

}  // namespace nanakamado::ui
