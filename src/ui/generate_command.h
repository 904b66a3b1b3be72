#pragma once

namespace nanakamado::ui {
class MainWindow;

// Generate: analyses the word pane when the model is not current, then makes the chosen number
// of walks and appends the new names to the result pane.
void RunGenerate(MainWindow& window);

}  // namespace nanakamado::ui
