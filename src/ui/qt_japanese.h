// Qt's own texts (standard buttons, file dialogs, context menus of edit fields) in Japanese,
// whatever the system's language, as the rest of the window is.
#pragma once

class QCoreApplication;

namespace nanakamado::ui {

// Makes Japanese the default locale and installs Qt's Japanese translation, kept as long as
// application lives: the system's (package qt6-translations-l10n), else the one the Windows
// build holds; without either, Qt's texts stay as Qt has them.
void InstallQtJapaneseTexts(QCoreApplication& application);

}  // namespace nanakamado::ui
