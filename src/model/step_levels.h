// The steps of the word lines, a context of one to six symbols and the symbol that followed it,
// distinct and linked, one level a context length: the layout every model and the choice of
// settings count on. A step's key is its context, the latest symbol highest, then its next
// symbol: the steps of one context stand together, their next symbols ascending, and dropping a
// context's oldest symbol keeps the keys' order, so each step finds its shorter one in one pass.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/symbol_history.h"

namespace nanakamado {

constexpr std::uint64_t StepKey(std::uint64_t context, int next) {
    return (context << 8) | static_cast<std::uint64_t>(next);
}
constexpr std::uint64_t KeyContext(std::uint64_t key) {
    return key >> 8;
}
constexpr int KeyNext(std::uint64_t key) {
    return static_cast<int>(key & 0xFF);
}

// The context of the last `length` symbols of history (length ≤ its length), the latest highest.
inline std::uint64_t StepContext(const SymbolHistory& history, int length) {
    const std::uint64_t last = history.Last(length);
    std::uint64_t context = 0;
    for (int i = 0; i < length; ++i) context = (context << 8) | ((last >> (8 * i)) & 0xFF);
    return context;
}

// Calls each(history, next) for every step of a word (its symbols, then the end): history holds
// what came before next, as a walk that drew the word would hold it.
template <typename Each>
void ForEachStep(std::span<const std::uint8_t> symbols, Each&& each) {
    SymbolHistory history;
    for (const std::uint8_t symbol : symbols) {
        each(static_cast<const SymbolHistory&>(history), static_cast<int>(symbol));
        history.Push(symbol);
    }
    each(static_cast<const SymbolHistory&>(history), kBoundarySymbol);
}

inline constexpr std::uint32_t kNoIndex = 0xFFFF'FFFF;

// The distinct steps of one context length.
struct StepLevel {
    std::vector<std::uint64_t> keys;      // ascending
    std::vector<std::uint32_t> rowOf;     // each step's context, numbered in key order
    std::vector<std::uint32_t> rowBegin;  // each context's first step
    std::vector<std::uint32_t> parent;    // the step after a context one symbol shorter (length 1: the next symbol)
    std::vector<bool> startsWord;         // the context starts the word: nothing stood before it

    std::uint32_t RowEnd(std::uint32_t row) const {
        return row + 1 < rowBegin.size() ? rowBegin[row + 1] : static_cast<std::uint32_t>(keys.size());
    }
};

// Where a step stands at one length: its context's row and the step, each kNoIndex where the
// levels lack it.
struct StepPlace {
    std::uint32_t row = kNoIndex;
    std::uint32_t step = kNoIndex;
};

// A step looked up at each context length its history has, from 1 to top.
struct StepChain {
    std::array<StepPlace, kMaxContextOrder + 1> at{};
    int top = 0;
    int previous = kBoundarySymbol;  // the latest symbol of the context
    int next = 0;
};

// Running sums of weight(step) within each context of level, for draws.
template <typename Weight>
std::vector<std::uint64_t> RunningSums(const StepLevel& level, Weight&& weight) {
    std::vector<std::uint64_t> sums(level.keys.size());
    for (std::uint32_t row = 0; row < level.rowBegin.size(); ++row) {
        std::uint64_t sum = 0;
        for (std::uint32_t step = level.rowBegin[row]; step < level.RowEnd(row); ++step)
            sums[step] = sum += weight(step);
    }
    return sums;
}

// The next symbol of the first step of row whose running sum exceeds draw (below the row's sum).
inline int PickNext(const StepLevel& level, const std::vector<std::uint64_t>& sums, std::uint32_t row,
                    std::uint64_t draw) {
    const auto first = sums.begin() + level.rowBegin[row];
    const auto at = std::upper_bound(first, sums.begin() + level.RowEnd(row), draw);
    return KeyNext(level.keys[static_cast<std::size_t>(at - sums.begin())]);
}

class StepLevels {
public:
    StepLevels() = default;
    // keys[length] for length 1 … the longest (keys[0] unused), distinct and ascending; the
    // shorter step of each step longer than one symbol must be among the keys below it.
    explicit StepLevels(std::vector<std::vector<std::uint64_t>> keys);

    int Longest() const { return static_cast<int>(levels_.size()) - 1; }
    const StepLevel& operator[](int length) const { return levels_[static_cast<std::size_t>(length)]; }
    // The context of the last `length` symbols of history, or kNoIndex.
    std::uint32_t FindRow(const SymbolHistory& history, int length) const;
    // The step of next after history, at every length up to `longest` (and the levels') that
    // history has.
    StepChain Find(const SymbolHistory& history, int next, int longest) const;
    // The chain of step `step` of length `length`, down its shorter steps.
    StepChain ChainOf(int length, std::uint32_t step) const;

private:
    std::vector<StepLevel> levels_;
};

}  // namespace nanakamado
