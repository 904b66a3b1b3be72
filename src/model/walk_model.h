// What a walk that looks back further than one symbol needs of its model, whatever the smoothing:
// the symbols drawn so far, a draw of the next one, its chance, and the score of a whole word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/name_model.h"
#include "model/random_source.h"
#include "model/symbol_history.h"
#include "text/katakana_tables.h"

namespace nanakamado {

class WalkModel {
public:
    virtual ~WalkModel() = default;

    // The bigram model of the same lines: the parts, length limits and estimates of the walks.
    virtual const NameModel& Bigrams() const = 0;
    // Draws the symbol after history, in whole-number arithmetic (a seed draws the same symbols on
    // every platform); kNoSymbol when nothing can follow (an empty model).
    virtual int Draw(const SymbolHistory& history, RandomSource& random) const = 0;
    // The chance that Draw gives symbol after history.
    virtual double Chance(const SymbolHistory& history, int symbol) const = 0;
    // A whole-number weight for each symbol (kMatrixSize of them) in proportion to its chance after
    // history, so that a draw among some of them (the openings of --starts-with) is the same on
    // every platform.
    virtual std::vector<std::uint64_t> NextWeights(const SymbolHistory& history) const = 0;
    // The mean natural-log chance per symbol of a word's symbols (the end of the word counted as
    // one), in fixed point (model/fixed_log.h).
    virtual std::int64_t MeanLogChance(std::span<const std::uint8_t> symbols) const = 0;
    // Distinct contexts of two symbols or more.
    virtual std::size_t ContextCount() const = 0;
    // Symbols the list uses (those that follow anything, the end of a word among them).
    virtual std::size_t AlphabetSize() const = 0;
};

}  // namespace nanakamado
