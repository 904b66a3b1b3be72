#pragma once

namespace nanakamado::ui {
class CommandHost;

// Extract: lists the katakana words of the input pane, as displayed, in the word pane.
void RunExtract(CommandHost& host);

}  // namespace nanakamado::ui
