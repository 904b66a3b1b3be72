// The shortcut submenu's and the Help menu's commands, handed to src/desktop through the
// host's seams.
#pragma once

namespace nanakamado::ui {

class CommandHost;

void RegisterOnDesktop(CommandHost& host);
void RegisterAtStartup(CommandHost& host);
void RegisterInPrograms(CommandHost& host);
void ShowHelpPage(CommandHost& host);
void ShowVersionDialog(CommandHost& host);
void OpenHomePage(CommandHost& host);

}  // namespace nanakamado::ui
