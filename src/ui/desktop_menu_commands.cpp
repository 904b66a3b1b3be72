/*
 * Forwards the shortcut and help commands to the desktop namespace, handing over the host's window
 * as dialog parent and the services each call needs. The shortcut commands differ only in the
 * place they pass to Register.
 */
#include "ui/desktop_menu_commands.h"

#include "desktop/desktop_commands.h"
#include "ui/command_host.h"

namespace nanakamado::ui {
namespace {

// launchers is dereferenced at once, so it must be set before a command runs.
void Register(CommandHost& host, desktop::LauncherPlace place) {
    desktop::DesktopSeams& seams = host.DesktopSeam();
    desktop::RegisterShortcut(host.DialogParent(), host.DialogSeam(), *seams.launchers, place, seams.Executable());
}

}  // namespace

void RegisterOnDesktop(CommandHost& host) {
    Register(host, desktop::LauncherPlace::Desktop);
}
void RegisterAtStartup(CommandHost& host) {
    Register(host, desktop::LauncherPlace::Startup);
}
void RegisterInPrograms(CommandHost& host) {
    Register(host, desktop::LauncherPlace::Programs);
}

void ShowHelpPage(CommandHost& host) {
    desktop::DesktopSeams& seams = host.DesktopSeam();
    desktop::ShowHelp(host.DialogParent(), host.DialogSeam(), *seams.opener, seams.Executable());
}

// Passes the shared Random of AppState instead of making a generator here.
void ShowVersionDialog(CommandHost& host) {
    desktop::ShowAbout(host.DialogParent(), host.State().Random, host.DialogSeam(), *host.DesktopSeam().opener);
}

void OpenHomePage(CommandHost& host) {
    desktop::OpenHomePage(host.DialogParent(), host.DialogSeam(), *host.DesktopSeam().opener);
}

}  // namespace nanakamado::ui
