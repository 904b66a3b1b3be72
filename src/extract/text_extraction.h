// Extraction straight from a text file's bytes, decoding and scanning in one pass where the
// encoding allows it, without a string for every line or every word.
#pragma once

#include <optional>
#include <string_view>

#include "base/progress.h"
#include "extract/katakana_extractor.h"
#include "text/codepage.h"

namespace nanakamado {

// Hands words() the words that KatakanaExtractor finds in the lines of ForEachTextLine(bytes,
// chosen), in order, the last pending one included: as Utf8Word where the text is UTF-8 or
// Shift-JIS (found by KatakanaByteScanner), as UTF-16 where it is another encoding. progress hears the number of lines
// scanned now and then (no total); a stop it asks for is not taken. Returns the encoding read. A large text whose
// encoding is to be detected is scanned as UTF-8 on this thread while a second one detects it; words() is called on
// this thread only.
TextEncoding ExtractWordsFromBytes(std::string_view bytes, std::optional<TextEncoding> chosen, WordSink words,
                                   const ProgressFn& progress = {});

}  // namespace nanakamado
