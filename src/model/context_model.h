// Walks that look further back than one symbol: which symbol followed the last N symbols of the
// word lines (N = 2 … 6), beside the bigram model, which holds the contexts of one symbol; and
// the draws and chances of such walks, with an additive (Dirichlet) prior over the symbols the
// list uses. A context the list never had backs off to the next shorter one, down to one symbol.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/name_model.h"
#include "model/random_source.h"
#include "model/step_rows.h"
#include "model/walk_model.h"
#include "text/katakana_tables.h"

namespace nanakamado {

// The prior is held in millionths, so that every weight is a whole number and a seed draws the
// same symbols on every platform.
inline constexpr std::uint64_t kPriorScale = 1'000'000;

// A counted step, (context length, context, next symbol) in one number: the length in the top
// byte, then the context's symbols (the latest lowest), then the next symbol. Sorting the keys
// groups the steps by context length, then by context, their next symbols ascending.
constexpr std::uint64_t StepKey(int length, std::uint64_t context, int next) {
    return (static_cast<std::uint64_t>(length) << 56) | (context << 8) | static_cast<std::uint64_t>(next);
}
constexpr int StepLength(std::uint64_t key) {
    return static_cast<int>(key >> 56);
}
constexpr std::uint64_t StepContext(std::uint64_t key) {
    return (key >> 8) & ((std::uint64_t{1} << 48) - 1);
}
constexpr int StepNext(std::uint64_t key) {
    return static_cast<int>(key & 0xFF);
}

// Counts, word line by word line, which symbol follows each context of 2 to `order` symbols.
class ContextCounter {
public:
    explicit ContextCounter(int order);  // 1 … kMaxContextOrder; order 1 counts nothing
    ContextCounter(const ContextCounter&) = delete;
    ContextCounter& operator=(const ContextCounter&) = delete;

    // A line as the bigram model reads it (normalised, syllables folded, framed by boundaries).
    void AddLine(std::u16string_view line);
    // A word as its symbols (of a line non-empty once normalised), framed by boundaries here.
    void AddSymbols(std::span<const std::uint8_t> symbols);
    int Order() const { return order_; }
    // Room for this many distinct steps, so that counting them moves none.
    void Reserve(std::size_t steps);
    // Every step counted, (key, count), in key order.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> SortedSteps() const;

private:
    void Count(const SymbolHistory& history, int next);
    void Add(std::uint64_t key);
    void Grow();
    void Rehash(int shift);

    int order_;
    // Open addressing over (context length, context, next symbol) keys, each with its count in
    // the same slot; key 0 marks a free slot.
    struct Slot {
        std::uint64_t key = 0;
        std::uint64_t count = 0;
    };
    std::vector<Slot> slots_;
    int shift_ = 64;  // 64 − log2 of the slots: a key's slot is the top bits of its hash
    std::size_t used_ = 0;
    std::u16string normalised_;
};

class ContextModel final : public WalkModel {
public:
    // The model of the lines that went into both bigrams and counter; prior in millionths.
    ContextModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                 std::uint64_t priorMillionths);

    const NameModel& Bigrams() const override { return *bigrams_; }
    int Order() const { return order_; }
    std::size_t ContextCount() const override { return rows_.Size(); }
    std::size_t AlphabetSize() const override { return alphabet_.size(); }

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
    using Row = StepRows::Row;
    // The row of the context of the last `length` symbols (length ≥ 2), or none.
    const Row* FindRow(const SymbolHistory& history, int length) const;
    // The row of the longest context seen (its length in length), or none: the bigram row (1).
    const Row* LongestRow(const SymbolHistory& history, int& length) const;
    // The weight and the total of symbol in a row of counts, with the prior.
    std::uint64_t Scaled(std::uint64_t count, int symbol) const;
    std::uint64_t ScaledTotal(std::uint64_t total) const;

    std::shared_ptr<const NameModel> bigrams_;
    int order_;
    std::uint64_t prior_;
    std::uint64_t scale_;                 // 1 without a prior, else kPriorScale
    StepRows rows_;                       // contexts of 2 … order symbols, with their counts
    std::vector<std::uint8_t> alphabet_;  // ascending
    std::vector<bool> inAlphabet_;
    std::vector<std::uint64_t> followCounts_;  // how often each symbol follows anything
    std::uint64_t followTotal_ = 0;
};

}  // namespace nanakamado
