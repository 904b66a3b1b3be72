#pragma once

namespace nanakamado::ui {
class MainWindow;

// Extract: lists the katakana words of the input pane, as displayed, in the word pane.
void RunExtract(MainWindow& window);

}  // namespace nanakamado::ui
