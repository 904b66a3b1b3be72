#pragma once

namespace nanakamado::ui {
class TForm1;

// Extract: lists the katakana words of the input pane, as displayed, in the word pane.
void RunExtract(TForm1& form);

}  // namespace nanakamado::ui
