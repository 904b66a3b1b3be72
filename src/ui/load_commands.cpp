#include "ui/load_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "documents/text_reader.h"
#include "ui/Unit1.h"
#include "ui/pane_lines.h"
#include "ui/pane_text.h"

namespace nanakamado::ui {
namespace {

// The text-loaded state: input pane and Extract on; the word pane, the generate controls and
// the result pane off, the box keeping the window colour when keepBoxColour.
void SwitchToTextLoaded(TForm1& form, bool keepBoxColour) {
    form.EnableInputPane(true);
    form.EnableWordPane(false);
    if (keepBoxColour) {
        form.DisableGenerateControlsInWindowColour();
    } else {
        form.EnableGenerateControls(false);
    }
    form.EnableResultPane(false);
}

void EmptyWordAndResultPanes(TForm1& form) {
    form.Novelty().ClearResults();
    ClearPane(form.Widgets().Memo2);
    form.SetPanel(1, QString());
    form.SetPanel(2, QString());
}

}  // namespace

bool ReadTextFileIntoPane(TForm1& form, const QString& path) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(std::filesystem::path(path.toStdU16String()));
    } catch (const FileError& e) {
        form.ShowFileError(path, e);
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
    form.Operations().Supersede();
    form.HideAbortButtons();
    QPlainTextEdit* pane = form.Widgets().Memo1;
    pane->setUpdatesEnabled(false);
    AppendPaneText(pane, text);
    pane->setUpdatesEnabled(true);
    return true;
}

void OpenTxt1Click(TForm1& form) {
    AppState& state = form.State();
    const bool wasEmpty = PaneLineCount(form.Widgets().Memo1) == 0;
    OpenFilesRequest request;
    request.title = QStringLiteral("ファイルを開く\u3000（複数選択可）");
    request.filter = QString::fromUtf8(kOpenFilter);
    request.filterIndex = form.OpenFilterIndex();
    request.folder = QString::fromStdU16String(state.Settings.OpenFolder);
    request.fileName = state.SourceFileName;
    request.defaultSuffix = QStringLiteral("txt");
    const OpenFilesAnswer answer = form.DialogSeam().OpenFiles(&form, request);
    if (answer.files.isEmpty()) return;
    form.SetOpenFilterIndex(answer.filterIndex);
    state.Settings.OpenFolder = QDir::toNativeSeparators(QFileInfo(answer.files.first()).absolutePath() + QLatin1Char('/'))
                                    .toStdU16String();

    for (const QString& path : answer.files) {
        state.SourceFileName = path;
        form.SetPanel(3, FileNamePart(path) + QStringLiteral(" を読込み中..."));
        form.Widgets().StatusBar1->repaint();
        if (!ReadTextFileIntoPane(form, path)) return;  // earlier files stay; nothing is switched
        form.SetPanel(3, FileNamePart(path) + QStringLiteral(" を読込みました。"));
        form.Widgets().StatusBar1->repaint();
    }
    EmptyWordAndResultPanes(form);
    form.ShowInputLineCount();
    state.SourceFileName = wasEmpty ? answer.files.first() : QString();
    if (answer.files.size() >= 2) {
        form.SetPanel(3, QStringLiteral("%1個のファイルを読込みました。").arg(answer.files.size()));
        state.SourceFileName.clear();
    }
    SwitchToTextLoaded(form, true);
}

void Read1Click(TForm1& form) {
    form.New1Click();
    OpenTxt1Click(form);
}

void FormDropFiles(TForm1& form, const QStringList& paths) {
    if (paths.isEmpty()) return;
    AppState& state = form.State();
    const bool wasEmpty = PaneLineCount(form.Widgets().Memo1) == 0;
    const QString path = paths.first();  // further files of the same drop are ignored
    if (!ReadTextFileIntoPane(form, path)) return;
    form.SetPanel(3, FileNamePart(path) + QStringLiteral(" を受取りました。"));
    QPlainTextEdit* pane = form.Widgets().Memo1;
    pane->moveCursor(QTextCursor::End);
    pane->ensureCursorVisible();
    EmptyWordAndResultPanes(form);
    state.SourceFileName = wasEmpty ? path : QString();
    SwitchToTextLoaded(form, false);
}

void FormShow(TForm1& form, const QStringList& arguments) {
    for (const QString& path : arguments) {
        if (!ReadTextFileIntoPane(form, path)) return;  // the remaining arguments are skipped
        form.SetPanel(3, FileNamePart(path) + QStringLiteral(" を受取りました。"));
    }
    if (arguments.size() >= 2) {
        form.SetPanel(3, QStringLiteral("%1個のファイルを受取りました。").arg(arguments.size()));
        form.State().SourceFileName.clear();
    }
}

}  // namespace nanakamado::ui
