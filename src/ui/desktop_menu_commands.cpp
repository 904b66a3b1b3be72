#include "ui/desktop_menu_commands.h"

#include "desktop/desktop_commands.h"
#include "ui/main_window.h"

namespace nanakamado::ui {
namespace {

void Register(MainWindow& window, desktop::LauncherPlace place) {
    desktop::DesktopSeams& seams = window.DesktopSeam();
    desktop::RegisterShortcut(&window, window.DialogSeam(), *seams.launchers, place, seams.Executable());
}

}  // namespace

void RegisterOnDesktop(MainWindow& window) {
    Register(window, desktop::LauncherPlace::Desktop);
}
void RegisterAtStartup(MainWindow& window) {
    Register(window, desktop::LauncherPlace::Startup);
}
void RegisterInPrograms(MainWindow& window) {
    Register(window, desktop::LauncherPlace::Programs);
}

void ShowHelpPage(MainWindow& window) {
    desktop::DesktopSeams& seams = window.DesktopSeam();
    desktop::ShowHelp(&window, window.DialogSeam(), *seams.opener, seams.Executable());
}

void ShowVersionDialog(MainWindow& window) {
    desktop::ShowAbout(&window, window.State().Random, window.DialogSeam(), *window.DesktopSeam().opener);
}

void OpenHomePage(MainWindow& window) {
    desktop::OpenHomePage(&window, window.DialogSeam(), *window.DesktopSeam().opener);
}

}  // namespace nanakamado::ui
