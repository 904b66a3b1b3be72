// Walks that look further back than one symbol: after the last N symbols of the word lines
// (N = 2 … 6), and the bigram model for the contexts of one symbol; the draws and chances of such
// walks, with an additive (Dirichlet) prior over the symbols the list uses. A context the list
// never had backs off to the next shorter one, down to one symbol.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/context_counter.h"
#include "model/name_model.h"
#include "model/random_source.h"
#include "model/walk_model.h"

namespace nanakamado {

class ContextModel final : public WalkModel {
public:
    // The model of the lines that went into both bigrams and counter; prior in millionths.
    ContextModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                 std::uint64_t priorMillionths);

    const NameModel& Bigrams() const override { return *bigrams_; }
    int Order() const { return order_; }
    std::size_t ContextCount() const override;
    std::size_t AlphabetSize() const override { return table_.counts.Base().symbols; }

    // How many of the last symbols the next draw looks at: the longest context the list had, up
    // to the order; 1 is the bigram row.
    int ContextLength(const SymbolHistory& history) const;
    // The weight of each symbol in the next draw after history: exactly the draw's (the prior's
    // share is scaled by kPriorScale when there is a prior).
    std::vector<std::uint64_t> NextWeights(const SymbolHistory& history) const override;
    // Draws the symbol after history; kNoSymbol when nothing can follow (an empty model).
    int Draw(const SymbolHistory& history, RandomSource& random) const override;
    // The draw's weight of symbol over the total of all weights; 0 where the draw never gives it.
    double Chance(const SymbolHistory& history, int symbol) const override;

    // The mean natural-log chance per symbol of a word's symbols (the end of the word counted as
    // one), in fixed point (model/fixed_log.h). A step taken is scored in the context the walk
    // would draw it from; a step that context never allows (where a part was dropped, say) is
    // scored in the shorter contexts, down to how often the symbol follows anything at all.
    std::int64_t MeanLogChance(std::span<const std::uint8_t> symbols) const override;

private:
    // The longest context of history the list had (its length in length ≥ 1), or kNoIndex where
    // even the bigram row is empty.
    std::uint32_t LongestRow(const SymbolHistory& history, int& length) const;
    // The draw's weight of symbol after previous, from its count, and the weights' sum of a
    // context followed `total` times.
    std::uint64_t Weight(std::uint64_t count, int previous, int symbol) const;
    std::uint64_t Total(std::uint64_t total, int previous) const;

    std::shared_ptr<const NameModel> bigrams_;
    int order_;
    ModelSettings settings_;
    StepTable table_;
    AdditivePrior prior_;
    std::vector<std::vector<std::uint64_t>> sums_;  // running sums of the counts, by length
    std::vector<std::uint64_t> followCounts_;       // how often each symbol follows anything
    std::uint64_t followTotal_ = 0;
};

}  // namespace nanakamado
