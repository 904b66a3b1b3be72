/*
 * Brings the text of files into the input pane, whether they are picked in a dialog, dropped or
 * named on the command line. Each route hands its paths to ReadTextFileIntoPane one at a time, and
 * the first failure ends the route before its closing steps. After success the dialog and drop
 * routes empty the word and result panes, then settle the source name and the pane state; the
 * command-line route does none of this beyond clearing the name for several files.
 */
#include "ui/load_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <filesystem>

#include "documents/file_error.h"
#include "documents/text_reader.h"
#include "ui/command_host.h"
#include "ui/name_novelty.h"
#include "ui/pane_commands.h"
#include "ui/pane_lines.h"
#include "ui/pane_loading.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {

bool ReadTextFileIntoPane(CommandHost& host, const QString& path) {
    const PaneLoad load;
    if (const std::optional<FileError> refused =
            NotARegularFile(std::filesystem::path(path.toStdU16String()), /*writing=*/false)) {
        ShowFileError(host, path, *refused);
        return false;
    }
    // The whole text is in memory before the pane or a running operation is touched, so a failed
    // read leaves both as they were.
    QString text;
    try {
        text = ReadPaneTextInBackground(path);
    } catch (const FileError& e) {
        ShowFileError(host, path, e);
        return false;
    }
    // New text replaces the task of whatever runs now.
    const OperationScope scope = host.BeginOperation();
    // The operation just replaced may have been an extract or a generate whose abort button is
    // still showing.
    host.ShowAbortButton(AbortButton::Extract, false);
    host.ShowAbortButton(AbortButton::Generate, false);
    QPlainTextEdit* pane = host.InputPane();
    // The scope is still held between slices, so a close request arriving then waits until the
    // batch is in.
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

void ReadAppend(CommandHost& host) {
    AppState& state = host.State();
    // Taken before the loop, since the pane holds the new text afterwards.
    const bool wasEmpty = PaneIsEmpty(host.InputPane());
    OpenFilesRequest request;
    request.title = QStringLiteral("ファイルを開く\u3000（複数選択可）");
    request.filter = QString::fromUtf8(kOpenFilter);
    request.filterIndex = state.OpenFilterIndex;
    request.folder = QString::fromStdU16String(state.Options.OpenFolder);
    request.fileName = state.SourceFileName;
    request.defaultSuffix = QStringLiteral("txt");
    const OpenFilesAnswer answer = host.UserDialogs().OpenFiles(host.DialogParent(), request);
    // A cancelled dialog leaves the stored filter and folder unchanged.
    if (answer.files.isEmpty()) return;
    state.OpenFilterIndex = answer.filterIndex;
    // The folder keeps its closing separator: /data/in/a.txt gives /data/in/.
    state.Options.OpenFolder =
        QDir::toNativeSeparators(QFileInfo(answer.files.first()).absolutePath() + QLatin1Char('/')).toStdU16String();

    for (const QString& path : answer.files) {
        state.SourceFileName = path;
        host.SetMessageAbout(FileNamePart(path), QStringLiteral(" を読込み中..."));
        host.RepaintStatus();
        if (!ReadTextFileIntoPane(host, path)) return;  // earlier files stay; nothing is switched
        host.SetMessageAbout(FileNamePart(path), QStringLiteral(" を読込みました。"));
        host.RepaintStatus();
    }
    EmptyWordAndResultPanes(host);
    host.ShowInputLineCount();
    // One file read into an empty pane gives its path; added to existing text it gives an empty
    // name, as do two or more files below.
    state.SourceFileName = wasEmpty ? answer.files.first() : QString();
    if (answer.files.size() >= 2) {
        host.SetStatus(StatusPanel::Message,
                       CountText(answer.files.size(), CountUnit::Items) + QStringLiteral("のファイルを読込みました。"));
        state.SourceFileName.clear();
    }
    host.ApplyPaneState(PaneState::TextLoaded);
}

void ReadNew(CommandHost& host) {
    // Must come first, because ReadAppend checks on entry whether the pane is empty.
    NewDocument(host);
    ReadAppend(host);
}

void ReadDroppedFiles(CommandHost& host, const QStringList& paths) {
    if (paths.isEmpty()) return;
    AppState& state = host.State();
    const bool wasEmpty = PaneIsEmpty(host.InputPane());
    const QString path = paths.first();  // further files of the same drop are ignored
    if (!ReadTextFileIntoPane(host, path)) return;
    host.SetMessageAbout(FileNamePart(path), QStringLiteral(" を受取りました。"));
    QPlainTextEdit* pane = host.InputPane();
    // Appended text ends the pane, so this scrolls to the end of the dropped file.
    pane->moveCursor(QTextCursor::End);
    pane->ensureCursorVisible();
    EmptyWordAndResultPanes(host);
    state.SourceFileName = wasEmpty ? path : QString();
    host.ApplyPaneState(PaneState::InputOnly);
}

void ReadCommandLineFiles(CommandHost& host, const QStringList& arguments) {
    for (const QString& path : arguments) {
        if (!ReadTextFileIntoPane(host, path)) return;  // the remaining arguments are skipped
        host.SetMessageAbout(FileNamePart(path), QStringLiteral(" を受取りました。"));
    }
    // With one argument the message naming that file stays; with two or more the total replaces
    // it.
    if (arguments.size() >= 2) {
        host.SetStatus(StatusPanel::Message,
                       CountText(arguments.size(), CountUnit::Items) + QStringLiteral("のファイルを受取りました。"));
        host.State().SourceFileName.clear();
    }
}

}  // namespace nanakamado::ui
