// The words of a list as the model reads them (their symbols), held in one buffer, so that they
// can be counted again once the order of a model is known, and held out in turn to choose it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nanakamado {

// A word's hash from its symbols alone (FNV-1a, then splitmix64's finish), the same on every
// platform: repeats of a word share it (its fold in the choice of settings, its own draw among
// the typical names).
std::uint64_t SpellingHash(std::span<const std::uint8_t> symbols);

class WordSymbolList {
public:
    // A word line as the bigram model counts it: nothing for a line empty once normalised, else
    // its symbols (none for a line of no katakana, which still counts as a word that ends at once).
    void AddLine(std::u16string_view line);
    void Add(std::span<const std::uint8_t> symbols);

    std::size_t Size() const { return ends_.size(); }
    std::span<const std::uint8_t> operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::span<const std::uint8_t>(symbols_).subspan(begin, ends_[i] - begin);
    }

private:
    std::vector<std::uint8_t> symbols_;
    std::vector<std::size_t> ends_;
    std::u16string normalised_;
};

}  // namespace nanakamado
