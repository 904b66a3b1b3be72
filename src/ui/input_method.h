#pragma once

class QWidget;

namespace nanakamado::ui {

// Asks the input method to open in hiragana mode for pane, where the platform offers that
// (Windows); elsewhere the user's input method keeps its own mode.
void RequestHiraganaInput(QWidget* pane);

}  // namespace nanakamado::ui
