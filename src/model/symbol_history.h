// The symbols of a word so far, as every model looks back at them.
#pragma once

#include <cstdint>

#include "text/katakana_tables.h"

namespace nanakamado {

// The longest context a model looks back at, in symbols.
inline constexpr int kMaxContextOrder = 6;

// The symbols of a word so far, the boundary that starts every word first; the last eight are
// kept. A boundary starts the word again: a walk ends where it draws one, so a word line that
// holds one inside is counted and scored as the two words the bigram model sees.
class SymbolHistory {
public:
    void Push(int symbol) {
        if (symbol == kBoundarySymbol) {
            *this = SymbolHistory();
            return;
        }
        packed_ = (packed_ << 8) | static_cast<std::uint64_t>(symbol);
        ++length_;
    }
    int Length() const { return length_; }
    int Latest() const { return static_cast<int>(packed_ & 0xFF); }
    // The last `count` symbols (count ≤ 8), the latest in the lowest byte.
    std::uint64_t Last(int count) const {
        return count >= 8 ? packed_ : packed_ & ((std::uint64_t{1} << (8 * count)) - 1);
    }

private:
    std::uint64_t packed_ = kBoundarySymbol;
    int length_ = 1;
};

}  // namespace nanakamado
