/*
 * Turns a line into one byte per symbol; storage must outlive the walk, as the normalised view may
 * point into it.
 */
#include "text/word_symbols.h"

#include "text/normalise.h"

namespace nanakamado {

std::vector<std::uint8_t> WordSymbols(std::u16string_view line) {
    std::u16string storage;
    std::vector<std::uint8_t> symbols;
    ForEachWordSymbol(NormalisedView(line, storage),
                      [&](int symbol, int) { symbols.push_back(static_cast<std::uint8_t>(symbol)); });
    return symbols;
}

}  // namespace nanakamado
