// How far apart two words are, counted in the model's symbols, so that a syllable such as キャ is
// one step: insertions, deletions, substitutions and transpositions of neighbours, each 1
// (Damerau–Levenshtein, unrestricted: a transposed pair may still be edited around). The memory
// it takes grows with the shorter word only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nanakamado {

std::size_t EditDistance(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace nanakamado
