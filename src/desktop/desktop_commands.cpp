/*
 * Carries out the shortcut, help and version commands, showing messages through the given Dialogs
 * and opening pages through the given UrlOpener. Failures end in one critical message box. A
 * failure to open a page may get there by callback, after the command itself has returned, while
 * registering a shortcut runs from question to result before returning. The version dialog reports
 * its home page button as a result code, so the page opens once that dialog has closed.
 */
#include "desktop/desktop_commands.h"

#include <QDir>
#include <QFileInfo>

#include "desktop/about_dialog.h"
#include "desktop/build_info.h"
#include "desktop/install_paths.h"
#include "documents/file_error.h"
#include "ui/app_state.h"
#include "ui/dialogs.h"

namespace nanakamado::desktop {
namespace {

void Fail(QWidget* parent, ui::Dialogs& dialogs, const QString& text) {
    dialogs.Message(parent, QMessageBox::Critical, ui::ApplicationTitle(), text, QMessageBox::Ok);
}

// `parent` is both the message's parent and the context that cancels a late report once it is
// destroyed. `dialogs` is captured by reference, so it must live until the opener has finished;
// `shown` is copied because the caller's string may be gone by then.
void OpenOrSay(QWidget* parent, ui::Dialogs& dialogs, UrlOpener& opener, const QUrl& url, const QString& shown) {
    opener.Open(url, parent, [parent, &dialogs, shown](const QString& reason) {
        Fail(parent, dialogs, QStringLiteral("%1 を開けませんでした。\n%2").arg(shown, reason));
    });
}

}  // namespace

ShortcutQuestion QuestionFor(LauncherPlace place) {
    switch (place) {
        case LauncherPlace::Desktop: return {QStringLiteral("デスクトップに登録しますか？"), ui::ApplicationTitle()};
        case LauncherPlace::Startup: return {QStringLiteral("スタートアップに登録しますか？"), ui::ApplicationTitle()};
        case LauncherPlace::Programs:
            return {QStringLiteral("スタートメニューのプログラムに登録しますか？"), QStringLiteral("確認")};
    }
    // Reached only by a value outside the enumerators; both strings are then empty.
    return {};
}

void RegisterShortcut(QWidget* parent, ui::Dialogs& dialogs, LauncherWriter& writer, LauncherPlace place,
                      const QString& executable) {
    const ShortcutQuestion question = QuestionFor(place);
    if (dialogs.Message(parent, QMessageBox::Question, question.caption, question.text,
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    QString path;
    try {
        path = writer.Write(place, executable);
    } catch (const FileError& error) {
        // Going through UTF-16 keeps Japanese folder names intact whatever the narrow encoding is.
        const QString where = QDir::toNativeSeparators(QString::fromStdU16String(error.Path().u16string()));
        Fail(parent, dialogs,
             QStringLiteral("ショートカットを登録できませんでした。\n") +
                 ui::FileErrorMessage(where, error, QStringLiteral("に書き込めません。")));
        return;
    } catch (const UnsafeLauncherPath& unsafe) {
        // The desktop entry's text is built before any folder or file is touched, so after this an
        // existing launcher is unchanged. Shown() spells out the characters that a message box
        // could not display.
        Fail(parent, dialogs,
             QStringLiteral("ショートカットを登録できませんでした。\nプログラムのパスに、ショートカットには書けない文字"
                            "（改行などの制御文字、正しくない文字コード）があります。\n") +
                 unsafe.Shown());
        return;
    }
    dialogs.Message(parent, QMessageBox::NoIcon, ui::ApplicationTitle(),
                    QDir::toNativeSeparators(path) + QStringLiteral(" に登録しました。"), QMessageBox::Ok);
}

void ShowHelp(QWidget* parent, ui::Dialogs& dialogs, UrlOpener& opener, const QString& executable) {
    const QStringList candidates = HelpPageCandidates(executable);
    for (const QString& path : candidates) {
        // The first regular file wins, and a folder with the same name is passed over.
        if (QFileInfo(path).isFile()) {
            OpenOrSay(parent, dialogs, opener, QUrl::fromLocalFile(path), QDir::toNativeSeparators(path));
            return;
        }
    }
    QStringList shown;
    for (const QString& path : candidates) shown.append(QDir::toNativeSeparators(path));
    Fail(parent, dialogs,
         QStringLiteral("ヘルプファイルが見つかりません。次の場所を探しました。\n") + shown.join(u'\n'));
}

void OpenHomePage(QWidget* parent, ui::Dialogs& dialogs, UrlOpener& opener) {
    const QString url = QString::fromUtf8(kHomePageUrl);
    OpenOrSay(parent, dialogs, opener, QUrl(url), url);
}

void ShowAbout(QWidget* mainWindow, RandomSource& random, ui::Dialogs& dialogs, UrlOpener& opener) {
    AboutDialog dialog(random, mainWindow);
    if (dialog.exec() == AboutDialog::kHomePage) OpenHomePage(mainWindow, dialogs, opener);
}

}  // namespace nanakamado::desktop
