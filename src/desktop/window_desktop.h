// The desktop integration as the window reaches it: its Shortcut and Help menus, through the
// seams that tests replace (the launcher writer, the URL opener, the executable's path).
#pragma once

#include "desktop/desktop_seams.h"
#include "ui/desktop_services.h"

namespace nanakamado::desktop {

class WindowDesktop : public ui::DesktopServices {
public:
    void RegisterShortcut(ui::CommandHost& host, ui::ShortcutPlace place) override;
    void ShowHelp(ui::CommandHost& host) override;
    void ShowVersion(ui::CommandHost& host) override;
    void OpenHomePage(ui::CommandHost& host) override;

    DesktopSeams seams;
};

}  // namespace nanakamado::desktop
