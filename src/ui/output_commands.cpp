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
#include "ui/Unit1.h"

namespace nanakamado::ui {
namespace {


void SavePane(TForm1& form, QPlainTextEdit* pane, SaveFileRequest request, QString& lastFileName) {
    request.filter = QString::fromUtf8(kWordFileFilter);
    request.defaultSuffix = QStringLiteral("dat");
    request.fileName = lastFileName;
    const QString path = form.DialogSeam().SaveFile(&form, request);
    if (path.isEmpty()) return;
    lastFileName = path;
    const QString name = FileNamePart(path);
    form.SetPanel(3, name + QStringLiteral(" に保存中..."));
    try {
        WriteWordFile(std::filesystem::path(path.toStdU16String()), pane->toPlainText().toStdU16String());
    } catch (const WordFileEncodingError& e) {
        form.DialogSeam().Message(&form, QMessageBox::Critical, ApplicationTitle(),
                                  QStringLiteral("%1 に保存できません。\n%2 行目の文字 %3 は Shift-JIS で書けないため、"
                                                 "何も書き込みませんでした。")
                                      .arg(path)
                                      .arg(e.Line())
                                      .arg(QString::fromStdString(CodePointName(e.Character()))),
                                  QMessageBox::Ok);
        return;
    } catch (const FileError& e) {
        form.ShowFileError(path, e, QStringLiteral("に保存できません。"));
        return;
    }
    form.DialogSeam().Message(&form, QMessageBox::NoIcon, ApplicationTitle(), path + QStringLiteral(" に保存しました。"),
                              QMessageBox::Ok);
    form.SetPanel(3, name + QStringLiteral(" に保存しました。"));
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

void Save2Click(TForm1& form) {
    SaveFileRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.confirmOverwrite = true;
    request.confirmCreate = true;
    SavePane(form, form.Widgets().Memo2, request, form.SaveFileName(2));
}

void Save3Click(TForm1& form) { SavePane(form, form.Widgets().Memo3, SaveFileRequest{}, form.SaveFileName(3)); }

void ClipP3Click(TForm1& form) {
    QApplication::clipboard()->setText(form.Widgets().Memo3->toPlainText());
    form.SetPanel(3, QStringLiteral("クリップボードにコピーしました。"));
}

void Print3Click(TForm1& form) {
    Dialogs& dialogs = form.DialogSeam();
    if (dialogs.Message(&form, QMessageBox::Question, ApplicationTitle(), QStringLiteral("生成結果を印刷します。"),
                        QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        return;
    }
    // A new file of our own, never an existing one; removed whatever happens.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("nanakamado-XXXXXX.txt")));
    if (!file.open() || file.write(PrintBytes(form.Widgets().Memo3->toPlainText())) < 0 || !file.flush()) {
        dialogs.Message(&form, QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷用の一時ファイルを書けません。\n%1").arg(file.errorString()), QMessageBox::Ok);
        return;
    }
    file.close();

    QStringList command = form.PrintCommand();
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
        dialogs.Message(&form, QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷できませんでした。印刷のコマンド %1 を起動できません。\n%2")
                            .arg(program, process.errorString()),
                        QMessageBox::Ok);
        return;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        dialogs.Message(&form, QMessageBox::Critical, ApplicationTitle(),
                        QStringLiteral("印刷できませんでした。印刷のコマンド %1 が失敗しました（終了コード %2）。\n%3")
                            .arg(program)
                            .arg(process.exitCode())
                            .arg(detail),
                        QMessageBox::Ok);
        return;
    }
    form.SetPanel(3, QStringLiteral(" 印刷しました。"));
}

}  // namespace nanakamado::ui
