/*
 * Packs a context length, the context and the symbol after it into one 64-bit key and counts equal
 * keys in a hash table. A line becomes symbols, each symbol gives one key for each context length
 * from two up to the order, and Add probes for the key's slot. StepTable then joins the sorted
 * keys with the bigram matrix, which supplies length one, so both must have been fed the same
 * lines before it is built.
 */
#include "model/context_counter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "text/normalise.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

// StepKey must stay below 2^56. As counted lengths start at 2, no real key is 0, the mark of a
// free slot.
constexpr int kLengthShift = 56;
constexpr int kFirstSlotBits = 12;

// Fibonacci hashing: the top bits of the product, after the key's high bits (its context
// length) are folded into the low ones.
std::size_t SlotOf(std::uint64_t key, int shift) {
    // A shift of 52 leaves 12 bits, so the slot is below 4096 without a mask. The shift must be
    // under 64 here, which is why Add grows an empty table first.
    return static_cast<std::size_t>(((key ^ (key >> 31)) * 0x9E3779B97F4A7C15ULL) >> shift);
}

}  // namespace

ContextCounter::ContextCounter(int order) : order_(order) {
    if (order < 1 || order > kMaxContextOrder) throw std::invalid_argument("context order out of range");
}

void ContextCounter::AddLine(std::u16string_view line) {
    if (order_ < 2) return;
    const std::u16string_view normalised = NormalisedView(line, normalised_);
    if (normalised.empty()) return;  // no word, as the bigram model has it
    symbols_.clear();
    ForEachWordSymbol(normalised, [&](int symbol, int) { symbols_.push_back(static_cast<std::uint8_t>(symbol)); });
    AddSymbols(symbols_);
}

void ContextCounter::AddSymbols(std::span<const std::uint8_t> symbols) {
    if (order_ < 2) return;
    ForEachStep(symbols, [&](const SymbolHistory& history, int next) {
        // Early in a word the history is shorter than the order: with order 4 and two symbols so
        // far, only length 2 is counted.
        const int longest = std::min(order_, history.Length());
        for (int length = 2; length <= longest; ++length) {
            Add((static_cast<std::uint64_t>(length) << kLengthShift) | StepKey(StepContext(history, length), next));
        }
    });
}

void ContextCounter::Add(std::uint64_t key) {
    // Keeping half the slots free guarantees that the probe below ends. An empty table grows here
    // too, since 2 > 0.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = SlotOf(key, shift_);; slot = (slot + 1) & mask) {
        Slot& at = slots_[slot];
        if (at.key == key) {
            ++at.count;
            return;
        }
        if (at.key == 0) {
            at = Slot{key, 1};
            ++used_;
            return;
        }
    }
}

void ContextCounter::Reserve(std::size_t steps) {
    int bits = kFirstSlotBits;
    while ((std::size_t{1} << bits) < 2 * steps) ++bits;
    // For 3000 steps, 6000 slots round up to 8192, a shift of 51. The table never shrinks.
    if ((std::size_t{1} << bits) > slots_.size()) Rehash(64 - bits);
}

void ContextCounter::Grow() {
    Rehash(slots_.empty() ? 64 - kFirstSlotBits : shift_ - 1);
}

// Old keys are distinct, so probing needs only a free slot. The members change last: a failed
// allocation leaves the old table whole.
void ContextCounter::Rehash(int shift) {
    std::vector<Slot> slots(std::size_t{1} << (64 - shift));
    const std::size_t mask = slots.size() - 1;
    for (const Slot& old : slots_) {
        if (old.key == 0) continue;
        std::size_t slot = SlotOf(old.key, shift);
        while (slots[slot].key != 0) slot = (slot + 1) & mask;
        slots[slot] = old;
    }
    slots_ = std::move(slots);
    shift_ = shift;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> ContextCounter::SortedSteps() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
    steps.reserve(used_);
    for (const Slot& slot : slots_) {
        if (slot.key != 0) steps.emplace_back(slot.key, slot.count);
    }
    std::sort(steps.begin(), steps.end());
    return steps;
}

StepTable::StepTable(const NameModel& bigrams, const ContextCounter& counter) {
    // Index 0 stays empty so that a context's length is its index.
    const auto lengths = static_cast<std::size_t>(counter.Order()) + 1;
    std::vector<std::vector<std::uint64_t>> keys(lengths);
    std::vector<std::vector<std::uint64_t>> plain(lengths);
    // One symbol from the bigrams, row by row: the keys' order.
    for (std::size_t from = 0; from < kMatrixSize; ++from) {
        for (std::size_t to = 0; to < kMatrixSize; ++to) {
            const std::int32_t count = bigrams.BigramCounts[from][to];
            if (count <= 0) continue;
            keys[1].push_back(StepKey(from, static_cast<int>(to)));
            plain[1].push_back(static_cast<std::uint64_t>(count));
        }
    }
    for (const auto& [key, count] : counter.SortedSteps()) {
        const auto length = static_cast<std::size_t>(key >> kLengthShift);
        // The levels take keys without the length byte. Sorted input keeps each level's keys
        // ascending, and each count has the same index as its key.
        keys[length].push_back(key & ((std::uint64_t{1} << kLengthShift) - 1));
        plain[length].push_back(count);
    }
    levels = StepLevels(std::move(keys));
    counts = StepCounts(levels);
    for (std::size_t length = 1; length < lengths; ++length)
        counts.Plain(static_cast<int>(length)) = std::move(plain[length]);
    counts.Derive(levels);
}

}  // namespace nanakamado
