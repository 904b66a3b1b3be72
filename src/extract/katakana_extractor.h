// Katakana word extraction over a sequence of lines, as a pane shows them: a word may run on
// from the end of one line into the next, and a line that is one katakana word is a word alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/progress.h"

namespace nanakamado {

class KatakanaExtractor {
public:
    // Scans one line and appends the words it completes to words.
    void AddLine(std::u16string_view line, std::vector<std::u16string>& words);
    // Appends the word still pending after the last line; the extractor is then ready for new text.
    void Finish(std::vector<std::u16string>& words);

private:
    void EndWordInside(std::vector<std::u16string>& words);
    std::size_t ScanPiece(std::u16string_view text, bool& onlyWordCharacters, std::vector<std::u16string>& words);

    std::u16string pending_;
    std::u16string normalised_;
};

// Extracts the words of all lines. When progress asks to stop, the lines scanned so far are
// finished as after the last line.
std::vector<std::u16string> ExtractWords(const std::vector<std::u16string>& lines, const ProgressFn& progress = {});

}  // namespace nanakamado
