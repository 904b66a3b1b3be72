// The commands of the shortcut submenu and the help menu.
#pragma once

#include <QString>

#include "desktop/launcher.h"
#include "desktop/url_opener.h"

class QWidget;

namespace nanakamado {
class RandomSource;
namespace ui {
class Dialogs;
}
}  // namespace nanakamado

namespace nanakamado::desktop {

struct ShortcutQuestion {
    QString text;
    QString caption;
};

ShortcutQuestion QuestionFor(LauncherPlace place);

// Asks, writes the launcher and says where it went; a failure is reported with the path and
// the reason, never as success.
void RegisterShortcut(QWidget* parent, ui::Dialogs& dialogs, LauncherWriter& writer, LauncherPlace place,
                      const QString& executable);

// Opens the help page; when there is none, says where it was looked for.
void ShowHelp(QWidget* parent, ui::Dialogs& dialogs, UrlOpener& opener, const QString& executable);

void OpenHomePage(QWidget* parent, ui::Dialogs& dialogs, UrlOpener& opener);

// The version dialog, modal over `mainWindow`; its "&HomePage" button opens the home page.
void ShowAbout(QWidget* mainWindow, RandomSource& random, ui::Dialogs& dialogs, UrlOpener& opener);

}  // namespace nanakamado::desktop
