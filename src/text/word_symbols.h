// A word line as the model's symbols: word characters and placeholders, each two-katakana
// syllable folded into its placeholder, every other character dropped. The analysis, the walks
// of a higher order, the scores, the distance sort and the romanisation all read words this way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/katakana_tables.h"

namespace nanakamado {

// Calls each(symbol, spelled) for every symbol of a normalised line, in order; spelled is the
// number of the line's word characters the symbol stands for (2 for a folded syllable).
template <typename Each>
inline void ForEachWordSymbol(std::u16string_view normalised, Each&& each) {
    for (std::size_t i = 0; i < normalised.size(); ++i) {
        const char16_t c = normalised[i];
        int symbol = SymbolIndex(c);
        if (symbol == kNoSymbol) continue;
        int spelled = 1;
        // Characters outside the alphabet are dropped first, so look past them for the
        // syllable's second character.
        std::size_t next = i + 1;
        while (next < normalised.size() && SymbolIndex(normalised[next]) == kNoSymbol) ++next;
        if (next < normalised.size()) {
            const int folded = SyllableSymbol(c, normalised[next]);
            if (folded != kNoSymbol) {
                symbol = folded;
                spelled = 2;
                i = next;
            }
        }
        each(symbol, spelled);
    }
}

// The symbols of a line, normalised first as word lines are (trimmed, half-width widened).
std::vector<std::uint8_t> WordSymbols(std::u16string_view line);

}  // namespace nanakamado
