#include "ui/load_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "documents/text_reader.h"
#include "ui/main_window.h"
#include "ui/pane_lines.h"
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
    std::string bytes;
    try {
        bytes = ReadFileBytes(std::filesystem::path(path.toStdU16String()));
    } catch (const FileError& e) {
        window.ShowFileError(path, e);
        return false;
    }
    // Straight from the decoder into the one string the pane takes, line by line.
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    ForEachTextLine(bytes, [&](std::u16string_view line) {
        text.append(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(line.size()));
        text += QLatin1Char('\n');
    });
    bytes = std::string();
    // New text replaces the task of whatever runs now.
    window.Operations().Supersede();
    window.HideAbortButtons();
    QPlainTextEdit* pane = window.Widgets().inputPane;
    pane->setUpdatesEnabled(false);
    AppendPaneText(pane, text);
    pane->setUpdatesEnabled(true);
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
