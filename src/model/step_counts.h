// The counting core of every model and of the choice of settings: how often each step was seen
// (plain counts), how many different symbols stood before it (continuation counts), each length's
// discounts, what follows anything at all, and the one chance of a step under each smoothing.
//
// A spelling that no katakana word has (text/kana_spelling.h) gets no smoothing: a model makes it
// only as often as its counts say, so never where its list does not have it, and the other steps
// after the same symbol share the chance it would have had.
//
// Backoff draws from the longest context the list had, up to its order, with an additive
// (Dirichlet) prior over the symbols the list uses. Kneser–Ney (interpolated, modified, after Chen
// and Goodman) gives a step after the last k symbols its count less a discount, over the
// context's count, plus the discounts' sum over that count times its chance after the last k − 1
// symbols; below one symbol comes the chance of following anything at all, and below that an even
// share of the symbols the list uses. Counts at the order itself are plain; below it they are
// continuation counts, but a context that starts the word has nothing before it and keeps its plain
// counts. Three discounts for each length (for counts of 1, 2 and 3 or more) are estimated from how
// many steps of that length were seen once, twice, three and four times.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/step_levels.h"
#include "text/katakana_tables.h"

namespace nanakamado {

enum class Smoothing { Backoff, KneserNey };

struct ModelSettings {
    Smoothing smoothing = Smoothing::Backoff;
    int order = 1;
    std::uint64_t priorMillionths = 0;  // backoff only

    bool operator==(const ModelSettings&) const = default;
};

// Discounts and the prior are held in millionths, so that every weight is a whole number and a
// seed draws the same symbols on every platform.
inline constexpr std::uint64_t kDiscountScale = 1'000'000;
inline constexpr std::uint64_t kPriorScale = 1'000'000;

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

// Backoff's prior: after every context each symbol of the list counts `millionths` millionths
// more. Without one, the weights are the counts themselves.
struct AdditivePrior {
    std::uint64_t millionths = 0;
    std::uint64_t symbols = 0;  // the list's

    std::uint64_t Scale() const { return millionths == 0 ? 1 : kPriorScale; }
    // The weight of a symbol of the list that a context was followed by `count` times.
    std::uint64_t Weight(std::uint64_t count) const { return count * Scale() + millionths; }
    // The same for a symbol that gets no share of the prior there.
    std::uint64_t Counted(std::uint64_t count) const { return count * Scale(); }
    // The weights' sum in a context followed `total` times, less the prior of `excluded` symbols
    // of the list that get no share of it there.
    std::uint64_t Total(std::uint64_t total, std::uint64_t excluded = 0) const {
        return total * Scale() + millionths * (symbols - excluded);
    }
};

// The counts of one context length, with each context's total and discounts' sum.
struct LevelCounts {
    std::vector<std::uint64_t> count;     // by step
    std::vector<std::uint64_t> rowTotal;  // by context
    std::vector<std::uint64_t> rowMass;   // the discounts' sum, in millionths: the shorter context's share
    Discounts discounts;

    std::uint64_t CountAt(StepPlace place) const { return place.step == kNoIndex ? 0 : count[place.step]; }
    std::uint64_t TotalAt(StepPlace place) const { return place.row == kNoIndex ? 0 : rowTotal[place.row]; }
    // The step's count less its discount, in millionths.
    std::uint64_t Discounted(std::uint64_t n) const { return n * kDiscountScale - discounts.For(n); }
    // The step's interpolated chance at this length, from its chance after a context one shorter.
    double Chance(StepPlace place, double lower) const;
    // Each context's total and discounts' sum, and the discounts, from the counts.
    void Summarise(const StepLevel& level);
};

// Following anything (length 0): for each symbol how many different symbols stood before it.
struct BaseCounts {
    std::vector<std::uint64_t> count;  // by symbol
    std::uint64_t total = 0;           // in millionths
    std::uint64_t mass = 0;            // the discounts' sum, in millionths
    std::uint64_t symbols = 0;         // the list's: those counted
    Discounts discounts;

    bool Uses(int symbol) const { return count[static_cast<std::size_t>(symbol)] != 0; }
    double Chance(int symbol) const;
};

// What backoff draws a step from: the longest context the list had, up to the order.
struct BackoffStep {
    int length = 1;
    std::uint64_t count = 0;
    std::uint64_t total = 0;
};

class StepCounts {
public:
    StepCounts() = default;
    // Room for the counts of every length of levels.
    explicit StepCounts(const StepLevels& levels);

    // The plain counts of the steps of `length` symbols, by step, to be set before Derive.
    std::vector<std::uint64_t>& Plain(int length) { return plain_[static_cast<std::size_t>(length)].count; }
    // Derives the rest from the plain counts: the contexts' figures and the discounts of every
    // length, the continuation counts below the longest, and following anything.
    void Derive(const StepLevels& levels);

    const LevelCounts& PlainLevel(int length) const { return plain_[static_cast<std::size_t>(length)]; }
    // The counts Kneser–Ney of `order` interpolates at `length`: plain at the order, continuation
    // counts below it.
    const LevelCounts& KneserNeyLevel(int length, int order) const {
        return (length == order ? plain_ : continued_)[static_cast<std::size_t>(length)];
    }
    const BaseCounts& Base() const { return base_; }
    AdditivePrior Prior(std::uint64_t millionths) const { return {millionths, base_.symbols}; }

    // How many symbols of the list make a spelling no katakana word has after previous.
    std::uint64_t Excluded(int previous) const { return excludedCount_[static_cast<std::size_t>(previous)]; }

    // The chance of the chain's step under settings (whose order is at most the levels' longest).
    double Chance(const StepChain& chain, const ModelSettings& settings) const;
    // Kneser–Ney's chance of the chain's step for every order from 1 to maxOrder, into byOrder
    // (byOrder[order]): one pass up the lengths serves them all.
    void KneserNeyChances(const StepChain& chain, int maxOrder, std::span<double> byOrder) const;
    // The context backoff of `order` draws the chain's step from.
    BackoffStep Backoff(const StepChain& chain, int order) const;

private:
    void ExcludeUnwritten();

    std::vector<LevelCounts> plain_;      // by length, 1 … longest
    std::vector<LevelCounts> continued_;  // by length, 1 … longest − 1
    BaseCounts base_;
    std::vector<std::uint64_t> excludedCount_;  // by previous: the symbols of the list that get no smoothing
    std::vector<double> excludedBase_;          // by previous: their chances of following anything
};

}  // namespace nanakamado
