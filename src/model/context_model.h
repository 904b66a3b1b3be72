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
#include <vector>

#include "model/name_model.h"
#include "model/random_source.h"
#include "text/katakana_tables.h"

namespace nanakamado {

inline constexpr int kMaxContextOrder = 6;
// The prior is held in millionths, so that every weight is a whole number and a seed draws the
// same symbols on every platform.
inline constexpr std::uint64_t kPriorScale = 1'000'000;

// The symbols of a walk so far, the boundary that starts every word first; the last eight are kept.
class SymbolHistory {
public:
    void Push(int symbol) {
        packed_ = (packed_ << 8) | static_cast<std::uint64_t>(symbol);
        ++length_;
    }
    int Length() const { return length_; }
    int Latest() const { return static_cast<int>(packed_ & 0xFF); }
    // The last `count` symbols (count ≤ 8), the latest in the lowest byte.
    std::uint64_t Last(int count) const {
        return count >= 8 ? packed_ : packed_ & ((std::uint64_t{1} << (8 * count)) - 1);
    }

private:
    std::uint64_t packed_ = kBoundarySymbol;
    int length_ = 1;
};

// Counts, word line by word line, which symbol follows each context of 2 to `order` symbols.
class ContextCounter {
public:
    explicit ContextCounter(int order);  // 1 … kMaxContextOrder; order 1 counts nothing
    ContextCounter(const ContextCounter&) = delete;
    ContextCounter& operator=(const ContextCounter&) = delete;

    // A line as the bigram model reads it (normalised, syllables folded, framed by boundaries).
    void AddLine(std::u16string_view line);
    int Order() const { return order_; }

private:
    friend class ContextModel;
    void Count(const SymbolHistory& history, int next);
    void Add(std::uint64_t key);
    void Grow();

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

class ContextModel {
public:
    // The model of the lines that went into both bigrams and counter; prior in millionths.
    ContextModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                 std::uint64_t priorMillionths);

    const NameModel& Bigrams() const { return *bigrams_; }
    int Order() const { return order_; }
    std::uint64_t PriorMillionths() const { return prior_; }
    // Distinct contexts of two symbols or more.
    std::size_t ContextCount() const { return rowKeys_.size(); }
    // Symbols the list uses (those that follow anything, the end of a word among them).
    std::size_t AlphabetSize() const { return alphabet_.size(); }

    // How many of the last symbols the next draw looks at: the longest context the list had, up
    // to the order; 1 is the bigram row.
    int ContextLength(const SymbolHistory& history) const;
    // The weight of each symbol in the next draw after history (whole numbers; the prior's share
    // is scaled by kPriorScale when there is a prior).
    std::vector<std::uint64_t> NextWeights(const SymbolHistory& history) const;
    // Draws the symbol after history; kNoSymbol when nothing can follow (an empty model).
    int Draw(const SymbolHistory& history, RandomSource& random) const;

    // The mean natural-log chance per symbol of a word's symbols (the end of the word counted as
    // one), in fixed point (model/fixed_log.h). A step taken is scored in the context the walk
    // would draw it from; a step that context never allows (where a part was dropped, say) is
    // scored in the shorter contexts, down to how often the symbol follows anything at all.
    std::int64_t MeanLogChance(std::span<const std::uint8_t> symbols) const;

private:
    struct Row {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    // The row of the context of the last `length` symbols (length ≥ 2), or none.
    const Row* FindRow(const SymbolHistory& history, int length) const;
    // The row of the longest context seen (its length in length), or none: the bigram row (1).
    const Row* LongestRow(const SymbolHistory& history, int& length) const;
    std::uint64_t RowTotal(const Row& row) const { return cumulative_[row.end - 1]; }
    std::uint64_t CountIn(const Row& row, int symbol) const;
    // The weight and the total of symbol in a row of counts, with the prior.
    std::uint64_t Scaled(std::uint64_t count, int symbol) const;
    std::uint64_t ScaledTotal(std::uint64_t total) const;

    std::shared_ptr<const NameModel> bigrams_;
    int order_;
    std::uint64_t prior_;
    std::uint64_t scale_;                 // 1 without a prior, else kPriorScale
    std::vector<std::uint64_t> rowKeys_;  // (length, context), sorted
    std::vector<Row> rows_;
    std::vector<std::uint8_t> next_;         // each row's symbols, ascending
    std::vector<std::uint64_t> cumulative_;  // each row's running sums of counts
    std::vector<std::uint8_t> alphabet_;     // ascending
    std::vector<bool> inAlphabet_;
    std::vector<std::uint64_t> followCounts_;  // how often each symbol follows anything
    std::uint64_t followTotal_ = 0;
};

}  // namespace nanakamado
