#pragma once

namespace nanakamado::ui {
class CommandHost;

// Generate: analyses the word pane when the model is not current, then makes the chosen number
// of walks and appends the new names to the result pane.
void RunGenerate(CommandHost& host);

}  // namespace nanakamado::ui
