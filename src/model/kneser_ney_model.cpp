/*
 * Draws the next symbol and gives chances from step counts, which the constructor reduces once to
 * running sums and an alphabet that the const methods then read. A draw starts at the longest
 * context the history allows and falls back to shorter ones in whole numbers, ending in counts
 * that need no context. NextWeights and MeanLogChance make no draw: both rest on Chance, which
 * mixes the levels of the same table as a double.
 */
#include "model/kneser_ney_model.h"

#include <cmath>
#include <utility>

#include "model/fixed_log.h"
#include "text/kana_spelling.h"

namespace nanakamado {

// table_ reads *bigrams_ and sums_ is sized by order_, so those two members must stay declared
// first. sums_[0] stays empty, since DrawAny walks alphabet_ when no context is left.
KneserNeyModel::KneserNeyModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter)
    : bigrams_(std::move(bigrams)),
      order_(counter.Order()),
      settings_{Smoothing::KneserNey, counter.Order(), 0},
      table_(*bigrams_, counter),
      sums_(static_cast<std::size_t>(order_) + 1) {
    for (int length = 1; length <= order_; ++length) {
        const LevelCounts& counts = table_.counts.KneserNeyLevel(length, order_);
        sums_[static_cast<std::size_t>(length)] = RunningSums(
            table_.levels[length], [&](std::uint32_t step) { return counts.Discounted(counts.count[step]); });
    }
    const BaseCounts& base = table_.counts.Base();
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
        if (base.Uses(symbol)) alphabet_.push_back(static_cast<std::uint8_t>(symbol));
    }
}

const Discounts& KneserNeyModel::LevelDiscounts(int length) const {
    return length == 0 ? table_.counts.Base().discounts : table_.counts.KneserNeyLevel(length, order_).discounts;
}

std::size_t KneserNeyModel::ContextCount() const {
    std::size_t contexts = 0;
    // Contexts of one symbol are left out, so a model of order 1 reports 0.
    for (int length = 2; length <= order_; ++length) contexts += table_.levels[length].rowBegin.size();
    return contexts;
}

int KneserNeyModel::Draw(const SymbolHistory& history, RandomSource& random) const {
    // A spelling no katakana word has that the draw reaches through following anything, which it
    // gets no share of, is drawn again: the others keep their shares among themselves, in whole
    // numbers.
    for (;;) {
        // Reset for each try, because DrawAny only ever sets it to true.
        bool shared = false;
        const int next = DrawAny(history, random, shared);
        if (!shared || !IsUnwrittenStep(history.Latest(), next)) return next;
    }
}

int KneserNeyModel::DrawAny(const SymbolHistory& history, RandomSource& random, bool& shared) const {
    for (int length = std::min(order_, history.Length()); length >= 1; --length) {
        const std::uint32_t row = table_.levels.FindRow(history, length);
        const LevelCounts& counts = table_.counts.KneserNeyLevel(length, order_);
        // A context the list never had leaves the draw to a shorter one.
        if (row == kNoIndex || counts.rowTotal[row] == 0) continue;
        // At a scale of 1,000,000, a row total of 4 with a mass of 1,500,000 keeps draws below
        // 2,500,000 here, and PickNext reuses that same number; the rest go to a shorter context.
        const std::uint64_t total = counts.rowTotal[row] * kDiscountScale;
        const std::uint64_t draw = random.Below(total);
        if (draw >= total - counts.rowMass[row]) continue;  // the discounts' share: the shorter context draws
        return PickNext(table_.levels[length], sums_[static_cast<std::size_t>(length)], row, draw);
    }
    const BaseCounts& base = table_.counts.Base();
    // Returns before shared is set, so Draw hands kNoSymbol on instead of testing it as a step.
    if (base.total == 0) return kNoSymbol;
    shared = true;
    std::uint64_t draw = random.Below(base.total);
    if (draw < base.total - base.mass) {
        // With weights 2,300,000 and 1,400,000, a draw of 2,500,000 passes the first symbol and,
        // as 200,000, takes the second.
        for (const std::uint8_t symbol : alphabet_) {
            const std::uint64_t n = base.count[symbol];
            const std::uint64_t weight = n * kDiscountScale - base.discounts.For(n);
            if (draw < weight) return symbol;
            draw -= weight;
        }
    }
    // The discounts' share is split evenly over the alphabet.
    return alphabet_[static_cast<std::size_t>(random.Below(alphabet_.size()))];
}

double KneserNeyModel::Chance(const SymbolHistory& history, int symbol) const {
    return table_.counts.Chance(table_.levels.Find(history, symbol, order_), settings_);
}

std::vector<std::uint64_t> KneserNeyModel::NextWeights(const SymbolHistory& history) const {
    constexpr double kUnitsPerChance = 0x1p50;
    std::vector<std::uint64_t> weights(kMatrixSize, 0);
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
        // Each weight is rounded on its own, so a chance below 2^-51 becomes 0.
        weights[static_cast<std::size_t>(symbol)] =
            static_cast<std::uint64_t>(std::llround(Chance(history, symbol) * kUnitsPerChance));
    }
    return weights;
}

std::int64_t KneserNeyModel::MeanLogChance(std::span<const std::uint8_t> symbols) const {
    SymbolHistory history;
    std::int64_t sum = 0;
    for (const std::uint8_t symbol : symbols) {
        sum += FixedLog2Chance(Chance(history, symbol));
        history.Push(symbol);
    }
    // The word's end counts as a step too: three symbols average over four, and an empty word
    // still divides by one.
    sum += FixedLog2Chance(Chance(history, kBoundarySymbol));
    return FixedMeanNatural(sum, static_cast<std::int64_t>(symbols.size() + 1));
}

}  // namespace nanakamado
