/*
 * Appends each word's symbols to one shared buffer and records where the word stops, which is also
 * where the next one starts.
 */
#include "model/word_symbol_list.h"

#include "text/normalise.h"
#include "text/word_symbols.h"

namespace nanakamado {

std::uint64_t SpellingHash(std::span<const std::uint8_t> symbols) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const std::uint8_t symbol : symbols) hash = (hash ^ symbol) * 0x100000001B3ULL;
    // Multiplication carries bits only upwards, so these shifts bring the high bits down into the
    // low ones.
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ULL;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBULL;
    return hash ^ (hash >> 31);
}

void WordSymbolList::AddLine(std::u16string_view line) {
    const std::u16string_view normalised = NormalisedView(line, normalised_);
    if (normalised.empty()) return;
    ForEachWordSymbol(normalised, [&](int symbol, int) { symbols_.push_back(static_cast<std::uint8_t>(symbol)); });
    // Pushed even when no symbol was added: ends 3, 3 make the second word empty.
    ends_.push_back(symbols_.size());
}

void WordSymbolList::Add(std::span<const std::uint8_t> symbols) {
    // The span must not come from this list's own operator[], since growing the buffer can move
    // it.
    symbols_.insert(symbols_.end(), symbols.begin(), symbols.end());
    ends_.push_back(symbols_.size());
}

}  // namespace nanakamado
