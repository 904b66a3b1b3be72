// The shortcut submenu's and the Help menu's commands, handed to src/desktop through the
// window's seams.
#pragma once

namespace nanakamado::ui {

class MainWindow;

void RegisterOnDesktop(MainWindow& window);
void RegisterAtStartup(MainWindow& window);
void RegisterInPrograms(MainWindow& window);
void ShowHelpPage(MainWindow& window);
void ShowVersionDialog(MainWindow& window);
void OpenHomePage(MainWindow& window);

}  // namespace nanakamado::ui
