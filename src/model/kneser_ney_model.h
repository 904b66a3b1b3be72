// Interpolated modified Kneser–Ney smoothing over contexts of up to `order` symbols
// (model/step_counts.h says how its chances are made), drawn in whole numbers level by level.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/context_counter.h"
#include "model/name_model.h"
#include "model/walk_model.h"

namespace nanakamado {

class KneserNeyModel final : public WalkModel {
public:
    // The model of the lines that went into both bigrams and counter, at the counter's order.
    KneserNeyModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter);

    const NameModel& Bigrams() const override { return *bigrams_; }
    int Order() const { return order_; }
    // The discounts of contexts of `length` symbols (0 … the order; 0 is following anything).
    const Discounts& LevelDiscounts(int length) const;
    std::size_t ContextCount() const override;
    std::size_t AlphabetSize() const override { return table_.counts.Base().symbols; }

    int Draw(const SymbolHistory& history, RandomSource& random) const override;
    double Chance(const SymbolHistory& history, int symbol) const override;
    // The chances in units of 2^-50: the interpolation's weights have no common whole-number
    // denominator that fits 64 bits.
    std::vector<std::uint64_t> NextWeights(const SymbolHistory& history) const override;
    std::int64_t MeanLogChance(std::span<const std::uint8_t> symbols) const override;

private:
    // A draw that may give a step Draw refuses; shared tells whether it came from following
    // anything.
    int DrawAny(const SymbolHistory& history, RandomSource& random, bool& shared) const;

    std::shared_ptr<const NameModel> bigrams_;
    int order_;
    ModelSettings settings_;
    StepTable table_;
    // Running sums of each length's discounted counts (millionths), and of following anything.
    std::vector<std::vector<std::uint64_t>> sums_;
    std::vector<std::uint8_t> alphabet_;  // ascending
};

}  // namespace nanakamado
