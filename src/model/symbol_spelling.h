// How a drawn symbol spells a name: its character, or the two kana of the syllable whose
// placeholder it is.
#pragma once

#include <string>

#include "text/katakana_tables.h"

namespace nanakamado {

inline void AppendSpelling(int symbol, std::u16string& out) {
    const char16_t c = SymbolChar(symbol);
    const int row = PlaceholderRow(c);
    if (row >= 0) {
        out.append(SyllableTable()[static_cast<std::size_t>(row)].Syllable);
    } else {
        out.push_back(c);
    }
}

}  // namespace nanakamado
