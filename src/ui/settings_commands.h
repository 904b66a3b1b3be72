// The settings dialog and the panes' font choosers as commands: Option ▸ Settings and each pane's
// "フォント設定(&F)".
#pragma once

namespace nanakamado::ui {

class CommandHost;
enum class Pane;

// Fills the dialog from the settings and the panes, shows it, and on OK takes the values back and
// gives each pane its sample's font. Nothing else: no sorting, the model stays current, and the
// settings file is written at close.
void OpenSettings(CommandHost& host);

// The pane's font chooser; the pane shows the choice at once.
void ChoosePaneFont(CommandHost& host, Pane pane);

}  // namespace nanakamado::ui
