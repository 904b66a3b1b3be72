/*
 * Draws the next symbol of a walk, and scores whole words, from counts of what followed each
 * context. LongestRow picks the longest context of the history that has a row, and Weight and
 * Total turn that row's counts into weights with the prior mixed in. Draw, NextWeights and Chance
 * have to agree on these weights, so a change to one of them affects the others. The constructor
 * works out the tables once, and the const methods only read them.
 */
#include "model/context_model.h"

#include <algorithm>
#include <utility>

#include "model/fixed_log.h"
#include "text/kana_spelling.h"

namespace nanakamado {

// Members are initialised in the order the class declares them, and this relies on it: table_
// reads the bigrams_ already moved in, prior_ reads table_, and sums_ takes its size from order_.
// The bigrams pointer must not be null.
ContextModel::ContextModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                           std::uint64_t priorMillionths)
    : bigrams_(std::move(bigrams)),
      order_(counter.Order()),
      settings_{Smoothing::Backoff, counter.Order(), priorMillionths},
      table_(*bigrams_, counter),
      prior_(table_.counts.Prior(priorMillionths)),
      sums_(static_cast<std::size_t>(order_) + 1),
      followCounts_(kMatrixSize, 0) {
    const StepLevels& levels = table_.levels;
    for (int length = 1; length <= order_; ++length) {
        const std::vector<std::uint64_t>& counts = table_.counts.PlainLevel(length).count;
        sums_[static_cast<std::size_t>(length)] =
            RunningSums(levels[length], [&](std::uint32_t step) { return counts[step]; });
    }
    const StepLevel& bigramSteps = levels[1];
    for (std::size_t step = 0; step < bigramSteps.keys.size(); ++step) {
        const std::uint64_t count = table_.counts.PlainLevel(1).count[step];
        // The parent of a one-symbol step serves as the index of the symbol that follows. If c
        // came 3 times after a and 2 times after b, its entry becomes 5.
        followCounts_[bigramSteps.parent[step]] += count;
        followTotal_ += count;
    }
}

std::size_t ContextModel::ContextCount() const {
    std::size_t contexts = 0;
    // One-symbol contexts are left out, so order 1 gives 0.
    for (int length = 2; length <= order_; ++length) contexts += table_.levels[length].rowBegin.size();
    return contexts;
}

std::uint32_t ContextModel::LongestRow(const SymbolHistory& history, int& length) const {
    for (length = std::min(order_, history.Length()); length >= 1; --length) {
        const std::uint32_t row = table_.levels.FindRow(history, length);
        // With order 4 and three symbols of history, lengths 3, 2 and 1 are tried. Length 1 is
        // returned even without a row, so callers must check for kNoIndex.
        if (row != kNoIndex || length == 1) return row;
    }
    // Reached only with an empty history; length is set back to 1 so that callers can still index
    // a level.
    length = 1;
    return kNoIndex;
}

int ContextModel::ContextLength(const SymbolHistory& history) const {
    int length = 1;
    LongestRow(history, length);
    return length;
}

std::uint64_t ContextModel::Weight(std::uint64_t count, int previous, int symbol) const {
    // A symbol the list does not use gets nothing, not even the prior's share. An unwritten step
    // keeps only its own scaled count.
    if (!table_.counts.Base().Uses(symbol)) return 0;
    return IsUnwrittenStep(previous, symbol) ? prior_.Counted(count) : prior_.Weight(count);
}

std::uint64_t ContextModel::Total(std::uint64_t total, int previous) const {
    // This must equal the sum of Weight over the symbols, or Draw would run past the last one. It
    // needs previous because that decides which symbols get no share.
    return prior_.Total(total, table_.counts.Excluded(previous));
}

std::vector<std::uint64_t> ContextModel::NextWeights(const SymbolHistory& history) const {
    std::vector<std::uint64_t> weights(kMatrixSize, 0);
    int length = 1;
    const std::uint32_t row = LongestRow(history, length);
    if (row != kNoIndex) {
        const StepLevel& level = table_.levels[length];
        const std::vector<std::uint64_t>& counts = table_.counts.PlainLevel(length).count;
        for (std::uint32_t step = level.rowBegin[row]; step < level.RowEnd(row); ++step)
            weights[static_cast<std::size_t>(KeyNext(level.keys[step]))] = counts[step];
    }
    // Turns the counts into weights in place. Symbols without a count are visited too, since the
    // prior may give them a share, even when no row was found.
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
        std::uint64_t& weight = weights[static_cast<std::size_t>(symbol)];
        weight = Weight(weight, history.Latest(), symbol);
    }
    return weights;
}

int ContextModel::Draw(const SymbolHistory& history, RandomSource& random) const {
    int length = 1;
    const std::uint32_t row = LongestRow(history, length);
    const StepLevel& level = table_.levels[length];
    const std::uint64_t rowTotal = row == kNoIndex ? 0 : table_.counts.PlainLevel(length).rowTotal[row];
    if (prior_.millionths == 0) {
        // The first symbol whose running sum exceeds the draw, as the bigram walk draws: with
        // order 1 and no prior, the same symbols for the same seed.
        if (rowTotal == 0) return kNoSymbol;
        // A total above 0 means that row is valid here. With counts 3, 1 and 2 the running sums
        // are 3, 4 and 6, so a draw of 3 picks the second symbol.
        return PickNext(level, sums_[static_cast<std::size_t>(length)], row, random.Below(rowTotal));
    }
    // Every symbol of the list gets the prior's share, but for a spelling no katakana word has;
    // the row's counts are scaled to match.
    const std::uint64_t total = Total(rowTotal, history.Latest());
    if (total == 0) return kNoSymbol;
    std::uint64_t draw = random.Below(total);
    const std::vector<std::uint64_t>& counts = table_.counts.PlainLevel(length).count;
    std::uint32_t entry = row == kNoIndex ? 0 : level.rowBegin[row];
    const std::uint32_t end = row == kNoIndex ? 0 : level.RowEnd(row);
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
        std::uint64_t count = 0;
        // The row is walked alongside the symbols, which works because its steps are in ascending
        // order of next symbol. A missing row is an empty range, leaving the prior alone.
        if (entry < end && KeyNext(level.keys[entry]) == symbol) count = counts[entry++];
        const std::uint64_t weight = Weight(count, history.Latest(), symbol);
        if (weight == 0) continue;
        // With weights 5, 0 and 2, a draw of 5 passes the first symbol, becomes 0 and lands on the
        // third.
        if (draw < weight) return symbol;
        draw -= weight;
    }
    return kNoSymbol;  // not reached: the weights add up to the total
}

double ContextModel::Chance(const SymbolHistory& history, int symbol) const {
    // settings_ holds the same order, prior and backoff that the draws use.
    return table_.counts.Chance(table_.levels.Find(history, symbol, order_), settings_);
}

std::int64_t ContextModel::MeanLogChance(std::span<const std::uint8_t> symbols) const {
    SymbolHistory history;
    std::int64_t sum = 0;
    const auto step = [&](int symbol) {
        const StepChain chain = table_.levels.Find(history, symbol, order_);
        std::uint64_t weight = 0;
        std::uint64_t total = 0;
        // From the context a walk draws from down to the bigram row, the first that allows it.
        for (int length = table_.counts.Backoff(chain, order_).length; length >= 1 && weight == 0; --length) {
            const StepPlace place = chain.at[static_cast<std::size_t>(length)];
            if (length > 1 && place.row == kNoIndex) continue;  // a seen context's shorter ends are seen too; kept safe
            const LevelCounts& counts = table_.counts.PlainLevel(length);
            weight = Weight(counts.CountAt(place), chain.previous, symbol);
            total = Total(counts.TotalAt(place), chain.previous);
        }
        if (weight == 0) {
            // No context allowed the step, so it is scored by how often the symbol follows
            // anything.
            weight = Weight(followCounts_[static_cast<std::size_t>(symbol)], chain.previous, symbol);
            total = Total(followTotal_, chain.previous);
        }
        // A symbol the list never has (no walk of this model makes one) counts as seen once.
        if (weight == 0) weight = 1;
        // Keeps the ratio at 1 or below and the total at 1 or above, so the logarithm is defined
        // and never positive, as FixedMeanNatural requires.
        if (total < weight) total = weight;
        // A weight of 1 in a total of 8 adds −3 in fixed point.
        sum += FixedLog2Ratio(weight, total);
        history.Push(symbol);
    };
    for (const std::uint8_t symbol : symbols) step(symbol);
    step(kBoundarySymbol);
    // The added 1 is the boundary step, which also keeps an empty word from dividing by zero. Two
    // steps of −3 and −1 have a mean of −2, about −1.386 as a natural logarithm.
    return FixedMeanNatural(sum, static_cast<std::int64_t>(symbols.size() + 1));
}

}  // namespace nanakamado
