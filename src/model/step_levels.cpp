/*
 * Turns sorted step keys into linked levels and looks steps up in them. The constructor works from
 * the shortest context upward, because each level's parents are indices into the level just
 * finished below it. Find searches every length afresh from a history, while ChainOf starts at a
 * known step and follows the parents without searching.
 */
#include "model/step_levels.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace nanakamado {

// There is at least one level even for empty keys, so Longest() gives 0 and not −1.
StepLevels::StepLevels(std::vector<std::vector<std::uint64_t>> keys) : levels_(std::max<std::size_t>(keys.size(), 1)) {
    for (std::size_t length = 1; length < keys.size(); ++length) {
        StepLevel& level = levels_[length];
        level.keys = std::move(keys[length]);
        const std::size_t steps = level.keys.size();
        level.rowOf.resize(steps);
        level.parent.resize(steps);
        level.startsWord.resize(steps);
        const StepLevel& shorter = levels_[length - 1];
        std::size_t shorterRow = 0;
        for (std::size_t step = 0; step < steps; ++step) {
            const std::uint64_t context = KeyContext(level.keys[step]);
            const int next = KeyNext(level.keys[step]);
            // Equal contexts stand together, so a change of context is enough to open a new row.
            if (step == 0 || KeyContext(level.keys[step - 1]) != context)
                level.rowBegin.push_back(static_cast<std::uint32_t>(step));
            level.rowOf[step] = static_cast<std::uint32_t>(level.rowBegin.size() - 1);
            level.startsWord[step] = (context & 0xFF) == static_cast<std::uint64_t>(kBoundarySymbol);
            // Level 0 stays empty, so a step of length 1 keeps its next symbol as parent, not a
            // step index.
            if (length == 1) {
                level.parent[step] = static_cast<std::uint32_t>(next);
                continue;
            }
            // The shorter context is this one less its oldest symbol: a row of the level below,
            // reached in order.
            const std::uint64_t shorterContext = context >> 8;
            // shorterRow never moves back, as shortened contexts ascend too: 0x0503 and 0x0507
            // both shorten to 0x05 and stay on the same row.
            while (shorterRow < shorter.rowBegin.size() &&
                   KeyContext(shorter.keys[shorter.rowBegin[shorterRow]]) != shorterContext)
                ++shorterRow;
            if (shorterRow == shorter.rowBegin.size()) throw std::invalid_argument("a step without its shorter step");
            const auto first = shorter.keys.begin() + shorter.rowBegin[shorterRow];
            const auto last = shorter.keys.begin() + shorter.RowEnd(static_cast<std::uint32_t>(shorterRow));
            const auto at = std::lower_bound(first, last, StepKey(shorterContext, next));
            if (at == last || *at != StepKey(shorterContext, next))
                throw std::invalid_argument("a step without its shorter step");
            level.parent[step] = static_cast<std::uint32_t>(at - shorter.keys.begin());
        }
    }
}

std::uint32_t StepLevels::FindRow(const SymbolHistory& history, int length) const {
    const StepLevel& level = (*this)[length];
    const std::uint64_t context = StepContext(history, length);
    // Next symbol 0 gives the context's smallest possible key, so the search lands on its first
    // step if it has one.
    const auto at = std::lower_bound(level.keys.begin(), level.keys.end(), StepKey(context, 0));
    if (at == level.keys.end() || KeyContext(*at) != context) return kNoIndex;
    return level.rowOf[static_cast<std::size_t>(at - level.keys.begin())];
}

StepChain StepLevels::Find(const SymbolHistory& history, int next, int longest) const {
    StepChain chain;
    chain.previous = history.Latest();
    chain.next = next;
    chain.top = std::min({longest, Longest(), history.Length()});
    for (int length = 1; length <= chain.top; ++length) {
        const StepLevel& level = (*this)[length];
        const std::uint64_t key = StepKey(StepContext(history, length), next);
        const auto at = std::lower_bound(level.keys.begin(), level.keys.end(), key);
        const auto index = static_cast<std::uint32_t>(at - level.keys.begin());
        StepPlace& place = chain.at[static_cast<std::size_t>(length)];
        if (at != level.keys.end() && *at == key) {
            place = {level.rowOf[index], index};
        } else if (at != level.keys.end() && KeyContext(*at) == KeyContext(key)) {
            // The context can be known though the step is not. In a row with next symbols 3 and 7,
            // a search for 5 stops at 7, inside the row; one for 9 stops just past it, so the key
            // before is checked as well.
            place.row = level.rowOf[index];
        } else if (index > 0 && KeyContext(level.keys[index - 1]) == KeyContext(key)) {
            place.row = level.rowOf[index - 1];
        }
    }
    return chain;
}

StepChain StepLevels::ChainOf(int length, std::uint32_t step) const {
    StepChain chain;
    chain.top = length;
    const std::uint64_t key = (*this)[length].keys[step];
    // The latest symbol is the context's top byte: for length 2, 0x0503 shifted by 8 gives 5.
    chain.previous = static_cast<int>((KeyContext(key) >> (8 * (length - 1))) & 0xFF);
    chain.next = KeyNext(key);
    for (int at = length; at >= 1; --at) {
        const StepLevel& level = (*this)[at];
        chain.at[static_cast<std::size_t>(at)] = {level.rowOf[step], step};
        // After length 1 this holds a symbol, but the loop ends before it is used as an index.
        step = level.parent[step];
    }
    return chain;
}

}  // namespace nanakamado
