// Extraction the plain way, for differential checks of the one-pass byte scan: the whole text
// decoded (UTF-8 through ICU), split into lines, and each line scanned as UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/text_reader.h"
#include "extract/katakana_extractor.h"
#include "text/codepage.h"

namespace nanakamado::test {

inline std::vector<std::u16string> StraightforwardWords(std::string_view bytes,
                                                        std::optional<TextEncoding> chosen = std::nullopt) {
    const TextEncoding encoding = ChooseEncoding(bytes, chosen);
    std::u16string text = DecodeText(TextBytes(bytes, encoding), encoding);
    text.resize(std::min(text.size(), text.find(u'\0')));
    return ExtractWords(SplitLines(text));
}

}  // namespace nanakamado::test
