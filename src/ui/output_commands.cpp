#include "ui/output_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryFile>

#include "documents/atomic_file.h"
#include "documents/word_file.h"
#include "text/codepage.h"
#include "ui/main_window.h"

namespace nanakamado::ui {
namespace {

void SavePane(MainWindow& window, QPlainTextEdit* pane, SaveFileRequest request, QString& lastFileName) {
    request.filter = QString::fromUtf8(kWordFileFilter);
    request.defaultSuffix = QStringLiteral("dat");
    request.fileName = lastFileName;
    const QString path = window.DialogSeam().SaveFile(&window, request);
    if (path.isEmpty()) return;
    lastFileName = path;
    const QString name = FileNamePart(path);
    window.SetPanel(3, name + QStringLiteral(" に保存中..."));
    try {
        WriteWordFile(std::filesystem::path(path.toStdU16String()), pane->toPlainText().toStdU16String());
    } catch (const WordFileEncodingError& e) {
        window.DialogSeam().Message(
            &window, QMessageBox::Critical, ApplicationTitle(),
            QStringLiteral("%1 に保存できません。\n%2 行目の文字 %3 は Shift-JIS で書けないため、"
                           "何も書き込みませんでした。")
                .arg(path)
                .arg(e.Line())
                .arg(QString::fromStdString(CodePointName(e.Character()))),
            QMessageBox::Ok);
        return;
    } catch (const FileError& e) {
        window.ShowFileError(path, e, QStringLiteral("に保存できません。"));
        return;
    }
    window.DialogSeam().Message(&window, QMessageBox::NoIcon, ApplicationTitle(),
                                path + QStringLiteral(" に保存しました。"), QMessageBox::Ok);
    window.SetPanel(3, name + QStringLiteral(" に保存しました。"));
}

// Text for the printing command: the editor of Windows reads the word-file bytes; elsewhere
// the command expects the system's own encoding.
QByteArray PrintBytes(const QString& text) {
#ifdef Q_OS_WIN
    return QByteArray::fromStdString(EncodeWordFile(text.toStdU16String()));
#else
    return text.toUtf8();
#endif
}

}  // namespace

QStringList DefaultPrintCommand() {
#ifdef Q_OS_WIN
    return {QStringLiteral("notepad.exe"), QStringLiteral("/p")};
#else
    return {QStringLiteral("lp")};
#endif
}

void SaveWords(MainWindow& window) {
    SaveFileRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.confirmOverwrite = true;
    request.confirmCreate = true;
    SavePane(window, window.Widgets().wordPane, request, window.LastWordFile());
}

void SaveResults(MainWindow& window) {
    SavePane(window, window.Widgets().resultPane, SaveFileRequest{}, window.LastResultFile());
}

void CopyResults(MainWindow& window) {
    QApplication::clipboard()->setText(window.Widgets().resultPane->toPlainText());
    window.SetPanel(3, QStringLiteral("クリップボードにコピーしました。"));
}

void PrintResults(MainWindow& window) {
    Dialogs& dialogs = window.DialogSeam();
    if (dialogs.Message(&window, QMessageBox::Question, ApplicationTitle(), QStringLiteral("生成結果を印刷します。"),
                        QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        return;
    }
    // A new file of our own, never an existing one; removed whatever happens.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("nanakamado-XXXXXX.txt")));
    if (!file.open() || file.write(PrintBytes(window.Widgets().resultPane->toPlainText())) < 0 || !file.flush()) {
        dialogs.Message(&window, QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷用の一時ファイルを書けません。\n%1").arg(file.errorString()),
                        QMessageBox::Ok);
        return;
    }
    file.close();

    QStringList command = window.PrintCommand();
    const QString program = command.takeFirst();
    QProcess process;
    QEventLoop wait;
    QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
    process.start(program, command << file.fileName());
    // The window keeps handling events meanwhile; a second print waits inside this one.
    if (process.state() != QProcess::NotRunning) wait.exec();
    if (process.state() != QProcess::NotRunning) process.waitForFinished(-1);

    if (process.error() == QProcess::FailedToStart) {
        dialogs.Message(&window, QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷できませんでした。印刷のコマンド %1 を起動できません。\n%2")
                            .arg(program, process.errorString()),
                        QMessageBox::Ok);
        return;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        dialogs.Message(&window, QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷できませんでした。印刷のコマンド %1 が失敗しました（終了コード %2）。\n%3")
                            .arg(program)
                            .arg(process.exitCode())
                            .arg(detail),
                        QMessageBox::Ok);
        return;
    }
    window.SetPanel(3, QStringLiteral(" 印刷しました。"));
}

}  // namespace nanakamado::ui
