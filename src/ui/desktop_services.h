// What the window's Shortcut and Help menus ask of the desktop integration: launchers, the help
// page, the version dialog and the home page. The integration lies above the window (src/desktop)
// and is handed to it when it is made, so the window never includes it.
#pragma once

namespace nanakamado::ui {

class CommandHost;

enum class ShortcutPlace { Desktop, Startup, Programs };

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Asks, writes a launcher of the program in place, and says where it went or why it could not.
    virtual void RegisterShortcut(CommandHost& host, ShortcutPlace place) = 0;
    virtual void ShowHelp(CommandHost& host) = 0;
    virtual void ShowVersion(CommandHost& host) = 0;
    virtual void OpenHomePage(CommandHost& host) = 0;
};

}  // namespace nanakamado::ui
