/*
 * Carries values between the settings dialog, the application state and the panes. The dialog is
 * filled before it is shown, and read only when Run reports OK; after Cancel the early return
 * leaves options and fonts alone.
 */
#include "ui/settings_commands.h"

#include <QPlainTextEdit>

#include "ui/command_host.h"
#include "ui/pane_font.h"
#include "ui/settings_dialog.h"

namespace nanakamado::ui {

void OpenSettings(CommandHost& host) {
    AppState& state = host.State();
    SettingsDialog& dialog = host.SettingsDialogBox();
    dialog.Fill(state.Options, state.Model->EstimatedMinLength, state.Model->EstimatedMaxLength,
                {FontOf(host.InputPane()), FontOf(host.WordPane()), FontOf(host.ResultPane())});
    if (!dialog.Run(host.DialogParent())) return;
    dialog.StoreInto(state.Options);
    const std::array<PaneFontChoice, 3> fonts = dialog.ChosenFonts();
    // The enum value serves as the index, so it must match the order in which Fill received the
    // fonts: input, words, results.
    for (const Pane pane : {Pane::Input, Pane::Words, Pane::Results}) {
        SetFontOf(PaneOf(host, pane), fonts[static_cast<std::size_t>(pane)]);
    }
    host.UpdateSortCommands();
}

void ChoosePaneFont(CommandHost& host, Pane pane) {
    QPlainTextEdit* target = PaneOf(host, pane);
    if (const auto chosen = host.UserDialogs().ChooseFont(host.DialogParent(), FontOf(target)))
        SetFontOf(target, *chosen);
}

}  // namespace nanakamado::ui
