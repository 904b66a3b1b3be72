#include "ui/output_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "documents/atomic_file.h"
#include "documents/file_error.h"
#include "documents/word_file.h"
#include "text/codepage.h"
#include "ui/command_host.h"

namespace nanakamado::ui {
namespace {

void SavePane(CommandHost& host, QPlainTextEdit* pane, SaveFileRequest request, QString& lastFileName) {
    request.filter = QString::fromUtf8(kWordFileFilter);
    request.defaultSuffix = QStringLiteral("dat");
    request.fileName = lastFileName;
    const QString path = host.UserDialogs().SaveFile(host.DialogParent(), request);
    if (path.isEmpty()) return;
    lastFileName = path;
    const QString name = FileNamePart(path);
    host.SetMessageAbout(name, QStringLiteral(" に保存中..."));
    try {
        WriteWordFile(std::filesystem::path(path.toStdU16String()), pane->toPlainText().toStdU16String());
    } catch (const WordFileEncodingError& e) {
        host.UserDialogs().Message(
            host.DialogParent(), QMessageBox::Critical, ApplicationTitle(),
            QStringLiteral("%1 に保存できません。\n%2 行目の文字 %3 は Shift-JIS で書けないため、"
                           "何も書き込みませんでした。")
                .arg(QDir::toNativeSeparators(path))
                .arg(e.Line())
                .arg(QString::fromStdString(CodePointName(e.Character()))),
            QMessageBox::Ok);
        return;
    } catch (const FileError& e) {
        ShowFileError(host, path, e, QStringLiteral("に保存できません。"));
        return;
    }
    host.UserDialogs().Message(host.DialogParent(), QMessageBox::NoIcon, ApplicationTitle(),
                               QDir::toNativeSeparators(path) + QStringLiteral(" に保存しました。"), QMessageBox::Ok);
    host.SetMessageAbout(name, QStringLiteral(" に保存しました。"));
}

// Text for the printing command: the editor of Windows reads the word-file bytes (a character
// without a Shift-JIS form throws WordFileEncodingError); elsewhere the command expects the
// system's own encoding.
QByteArray PrintBytes(const QString& text) {
#ifdef Q_OS_WIN
    return QByteArray::fromStdString(EncodeWordFile(text.toStdU16String()));
#else
    return text.toUtf8();
#endif
}

#ifdef Q_OS_WIN
// The print command's line as the editor is given it on Windows: the command's words (the
// program in double quotes when it holds a blank), then the file's path in double quotes.
QString PrintCommandLine(const QString& program, const QStringList& arguments, const QString& file) {
    QString line = QDir::toNativeSeparators(program);
    if (line.contains(u' ')) line = u'"' + line + u'"';
    for (const QString& argument : arguments) line += u' ' + argument;
    return line + QStringLiteral(" \"") + QDir::toNativeSeparators(file) + u'"';
}
#endif

}  // namespace

QStringList DefaultPrintCommand() {
#ifdef Q_OS_WIN
    // The system's own editor by its full path: a bare name would be looked for in the program's
    // folder and the current one first, where any file of that name would run in its place.
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    const QString system =
        length > 0 && length < MAX_PATH ? QString::fromWCharArray(folder, length) + u'\\' : QString();
    return {system + QStringLiteral("notepad.exe"), QStringLiteral("/p")};
#else
    return {QStringLiteral("lp")};
#endif
}

void SaveWords(CommandHost& host) {
    SaveFileRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.confirmOverwrite = true;
    request.confirmCreate = true;
    SavePane(host, host.WordPane(), request, host.State().LastWordFile);
}

void SaveResults(CommandHost& host) {
    SavePane(host, host.ResultPane(), SaveFileRequest{}, host.State().LastResultFile);
}

void CopyResults(CommandHost& host) {
    QApplication::clipboard()->setText(host.ResultPane()->toPlainText());
    host.SetStatus(StatusPanel::Message, QStringLiteral("クリップボードにコピーしました。"));
}

void PrintResults(CommandHost& host) {
    Dialogs& dialogs = host.UserDialogs();
    if (dialogs.Message(host.DialogParent(), QMessageBox::Question, ApplicationTitle(),
                        QStringLiteral("生成結果を印刷します。"),
                        QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        return;
    }
    QByteArray bytes;
    try {
        bytes = PrintBytes(host.ResultPane()->toPlainText());
    } catch (const WordFileEncodingError& e) {
        dialogs.Message(
            host.DialogParent(), QMessageBox::Critical, ApplicationTitle(),
            QStringLiteral("印刷できません。\n%1 行目の文字 %2 は Shift-JIS で書けないため、何も印刷しませんでした。")
                .arg(e.Line())
                .arg(QString::fromStdString(CodePointName(e.Character()))),
            QMessageBox::Ok);
        return;
    }
    // A new file of our own, never an existing one; removed whatever happens.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("nanakamado-XXXXXX.txt")));
    if (!file.open() || file.write(bytes) < 0 || !file.flush()) {
        const int cause = errno;  // of the call that failed; Qt's own text is in English
        dialogs.Message(host.DialogParent(), QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷用の一時ファイルを書けません。\n%1")
                            .arg(QString::fromUtf8(SystemReason(cause != 0 ? cause : EIO))),
                        QMessageBox::Ok);
        return;
    }
    file.close();

    QStringList command = host.PrintCommand();
    const QString program = command.takeFirst();
    QProcess process;
    QEventLoop wait;
    QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
#ifdef Q_OS_WIN
    // The line exactly as it is written; Qt's own quoting would double the blanks.
    std::wstring line = PrintCommandLine(program, command, file.fileName()).toStdWString();
    process.setCreateProcessArgumentsModifier(
        [&line](QProcess::CreateProcessArguments* arguments) { arguments->arguments = line.data(); });
    process.start(program, {});
#else
    process.start(program, command << file.fileName());
#endif
    // The window keeps handling events meanwhile; a second print waits inside this one.
    if (process.state() != QProcess::NotRunning) wait.exec();
    if (process.state() != QProcess::NotRunning) process.waitForFinished(-1);

    if (process.error() == QProcess::FailedToStart) {
        dialogs.Message(host.DialogParent(), QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷できませんでした。印刷のコマンド %1 を起動できません。\n%2")
                            .arg(program, QStandardPaths::findExecutable(program).isEmpty()
                                              ? QStringLiteral("コマンドが見つかりません。")
                                              : QStringLiteral("コマンドを実行できません。")),
                        QMessageBox::Ok);
        return;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        dialogs.Message(host.DialogParent(), QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷できませんでした。印刷のコマンド %1 が失敗しました（終了コード %2）。\n%3")
                            .arg(program)
                            .arg(process.exitCode())
                            .arg(detail),
                        QMessageBox::Ok);
        return;
    }
    host.SetStatus(StatusPanel::Message, QStringLiteral(" 印刷しました。"));
}

}  // namespace nanakamado::ui
