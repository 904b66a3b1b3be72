/*
 * Connects the window's menu commands to the functions in desktop_commands. Each call takes the
 * parent and dialogs from the host and the replaceable services from `seams`, whose launcher
 * writer and opener must not be null when used.
 */
#include "desktop/window_desktop.h"

#include "desktop/desktop_commands.h"
#include "ui/command_host.h"

namespace nanakamado::desktop {
namespace {

LauncherPlace PlaceOf(ui::ShortcutPlace place) {
    switch (place) {
        case ui::ShortcutPlace::Desktop: return LauncherPlace::Desktop;
        case ui::ShortcutPlace::Startup: return LauncherPlace::Startup;
        case ui::ShortcutPlace::Programs: return LauncherPlace::Programs;
    }
    // A value that no case names falls back to the desktop.
    return LauncherPlace::Desktop;
}

}  // namespace

void WindowDesktop::RegisterShortcut(ui::CommandHost& host, ui::ShortcutPlace place) {
    // The `desktop::` qualifier is needed: the member of the same name hides the free function.
    desktop::RegisterShortcut(host.DialogParent(), host.UserDialogs(), *seams.launchers, PlaceOf(place),
                              seams.Executable());
}

void WindowDesktop::ShowHelp(ui::CommandHost& host) {
    desktop::ShowHelp(host.DialogParent(), host.UserDialogs(), *seams.opener, seams.Executable());
}

void WindowDesktop::ShowVersion(ui::CommandHost& host) {
    ShowAbout(host.DialogParent(), host.State().Random, host.UserDialogs(), *seams.opener);
}

void WindowDesktop::OpenHomePage(ui::CommandHost& host) {
    desktop::OpenHomePage(host.DialogParent(), host.UserDialogs(), *seams.opener);
}

}  // namespace nanakamado::desktop
