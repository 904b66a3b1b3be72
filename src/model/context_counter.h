// Counting the steps of the word lines as they are read, for the models that look back further
// than one symbol: which symbol followed each context of 2 to `order` symbols. With the bigram
// model of the same lines (the contexts of one symbol) they make a model's levels and counts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/name_model.h"
#include "model/step_counts.h"
#include "model/step_levels.h"

namespace nanakamado {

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
    // Every step counted, (its context length in the top byte over its StepKey, count), in key
    // order: by length, then as the levels order them.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> SortedSteps() const;

private:
    void Add(std::uint64_t key);
    void Grow();
    void Rehash(int shift);

    int order_;
    // Open addressing over (context length, step) keys, each with its count in the same slot;
    // key 0 marks a free slot.
    struct Slot {
        std::uint64_t key = 0;
        std::uint64_t count = 0;
    };
    std::vector<Slot> slots_;
    int shift_ = 64;  // 64 − log2 of the slots: a key's slot is the top bits of its hash
    std::size_t used_ = 0;
    std::u16string normalised_;
    std::vector<std::uint8_t> symbols_;
};

// The steps of the lines counted into bigrams (one symbol) and counter (two symbols and more),
// as levels with their counts.
struct StepTable {
    StepTable(const NameModel& bigrams, const ContextCounter& counter);

    StepLevels levels;
    StepCounts counts;
};

}  // namespace nanakamado
