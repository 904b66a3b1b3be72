// Interpolated modified Kneser–Ney smoothing (Chen and Goodman) over contexts of up to `order`
// symbols. A step's chance after the last k symbols is its count less a discount, over the
// context's count, plus the discounts' sum over that count times its chance after the last k − 1
// symbols; below one symbol comes the chance of following anything at all, and below that an
// even share of the symbols the list uses. Counts at the order itself are how often a step was
// seen; below it, how many different symbols stood before the step (a context that starts the
// word has nothing before it and keeps its plain counts). Three discounts for each length (for
// counts of 1, 2 and 3 or more) are estimated from how many steps of that length were seen once,
// twice, three and four times.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/context_model.h"
#include "model/name_model.h"
#include "model/step_rows.h"
#include "model/walk_model.h"

namespace nanakamado {

// Discounts are held in millionths, so that every weight is a whole number and a seed draws the
// same symbols on every platform.
inline constexpr std::uint64_t kDiscountScale = 1'000'000;

struct Discounts {
    std::array<std::uint64_t, 3> millionths{};  // for a count of 1, 2, and 3 or more

    std::uint64_t For(std::uint64_t count) const {
        return count == 0 ? 0 : millionths[static_cast<std::size_t>(count < 3 ? count - 1 : 2)];
    }
};

// The discounts of one context length from how many of its steps were counted once, twice, three
// and four times (countOfCounts[0] … [3]): Y = n1 / (n1 + 2 n2), D1 = 1 − 2Y n2/n1 (= Y),
// D2 = 2 − 3Y n3/n2, D3+ = 3 − 4Y n4/n3, rounded to millionths. Where a quotient has no divisor,
// or D2 or D3+ falls outside (0, its count], it is the discount before it (and Y is 1/2 where no
// step was counted once or twice), so that every context leaves some share to the shorter one.
Discounts EstimateDiscounts(const std::array<std::uint64_t, 4>& countOfCounts);

// One step up the interpolation: (discounted + mass × lower) ÷ total, all in millionths but the
// chances; every model and the choice of settings compute it alike.
inline double InterpolatedChance(std::uint64_t discounted, std::uint64_t mass, std::uint64_t total, double lower) {
    const double shared = static_cast<double>(mass) * lower;
    return (static_cast<double>(discounted) + shared) / static_cast<double>(total);
}

class KneserNeyModel final : public WalkModel {
public:
    // The model of the lines that went into both bigrams and counter, at the counter's order.
    KneserNeyModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter);

    const NameModel& Bigrams() const override { return *bigrams_; }
    int Order() const { return order_; }
    // The discounts of contexts of `length` symbols (0 … the order; 0 is following anything).
    const Discounts& LevelDiscounts(int length) const { return discounts_[static_cast<std::size_t>(length)]; }
    std::size_t ContextCount() const override;
    std::size_t AlphabetSize() const override { return alphabet_.size(); }

    int Draw(const SymbolHistory& history, RandomSource& random) const override;
    double Chance(const SymbolHistory& history, int symbol) const override;
    // The chances in units of 2^-50: the interpolation's weights have no common whole-number
    // denominator that fits 64 bits.
    std::vector<std::uint64_t> NextWeights(const SymbolHistory& history) const override;
    std::int64_t MeanLogChance(std::span<const std::uint8_t> symbols) const override;

private:
    using Row = StepRows::Row;
    // What a row keeps beside its discounted counts, in millionths.
    struct Share {
        std::uint64_t total = 0;  // the counts' sum
        std::uint64_t mass = 0;   // the discounts' sum: what the shorter context shares
    };
    const Row* FindRow(const SymbolHistory& history, int length) const;
    double BaseChance(int symbol) const;
    void AddRows(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& steps, int length);

    std::shared_ptr<const NameModel> bigrams_;
    int order_;
    std::array<Discounts, kMaxContextOrder + 1> discounts_{};
    // Contexts of 1 … order symbols: their discounted counts, and their shares.
    StepRows rows_;
    std::vector<Share> shares_;
    // Following anything: the row of the symbols the list uses (the alphabet, ascending).
    Share base_;
    std::vector<std::uint8_t> alphabet_;
    std::vector<std::uint64_t> baseDiscounted_;  // by symbol
};

}  // namespace nanakamado
