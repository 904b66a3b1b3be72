/*
 * Counts which symbol follows each context of two or more symbols, then turns those counts into a
 * model that draws next symbols and scores words. A counter is fed words first; the model's
 * constructor takes its steps in sorted order and groups them into one row per context. Every
 * query looks for the row of the longest context seen at the end of the history and falls back to
 * the bigram counts when there is none. Weights are integers: a count times a common scale, plus a
 * prior for each symbol that follows something in the bigram counts.
 */
#include "model/context_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "model/fixed_log.h"
#include "text/normalise.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

// A row's key is its steps' keys with the next symbol left out.
constexpr std::uint64_t RowKey(int length, std::uint64_t context) {
    return StepKey(length, context, 0);
}

constexpr int kFirstSlotBits = 12;

// Fibonacci hashing: the top bits of the product, after the key's high bits (its context
// length) are folded into the low ones.
std::size_t SlotOf(std::uint64_t key, int shift) {
    // The shift is 64 less the table's bit count, so the result is always a valid slot: with shift
    // 52 the top 12 bits remain, giving 0 to 4095.
    return static_cast<std::size_t>(((key ^ (key >> 31)) * 0x9E3779B97F4A7C15ULL) >> shift);
}

}  // namespace

// Order 1 is accepted but counts nothing, since contexts of one symbol are served by the bigram
// counts.
ContextCounter::ContextCounter(int order) : order_(order) {
    if (order < 1 || order > kMaxContextOrder) throw std::invalid_argument("context order out of range");
}

void ContextCounter::AddLine(std::u16string_view line) {
    if (order_ < 2) return;
    const std::u16string_view normalised = NormalisedView(line, normalised_);
    if (normalised.empty()) return;  // no word, as the bigram model has it
    SymbolHistory history;
    ForEachWordSymbol(normalised, [&](int symbol, int) {
        // Counted before it is pushed, so that the history holds only what came before the symbol.
        Count(history, symbol);
        history.Push(symbol);
    });
    // The end of the word is a step like the others, which is how the model learns where words
    // stop.
    Count(history, kBoundarySymbol);
}

void ContextCounter::AddSymbols(std::span<const std::uint8_t> symbols) {
    if (order_ < 2) return;
    SymbolHistory history;
    for (const std::uint8_t symbol : symbols) {
        Count(history, symbol);
        history.Push(symbol);
    }
    Count(history, kBoundarySymbol);
}

// Counts next once for each context length from 2 up to the order, as far as the history reaches:
// with order 4 and three symbols of history, one step of length 2 and one of length 3.
void ContextCounter::Count(const SymbolHistory& history, int next) {
    const int longest = std::min(order_, history.Length());
    for (int length = 2; length <= longest; ++length) {
        Add(StepKey(length, history.Last(length), next));
    }
}

void ContextCounter::Add(std::uint64_t key) {
    // Keeps at least half the slots empty, so the probe below always meets an empty one and ends.
    // It also gives an empty table its first slots before the mask is taken. With 4096 slots, 2048
    // keys fit; the next call doubles the table, even if its key is already there.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = SlotOf(key, shift_);; slot = (slot + 1) & mask) {
        Slot& at = slots_[slot];
        if (at.key == key) {
            ++at.count;
            return;
        }
        // Key 0 marks an empty slot, so no step may have it as its key.
        if (at.key == 0) {
            at = Slot{key, 1};
            ++used_;
            return;
        }
    }
}

// Makes room for that many distinct steps without growing on the way: 3000 steps need 6000 slots,
// hence 8192. A table that is already large enough is left as it is.
void ContextCounter::Reserve(std::size_t steps) {
    int bits = kFirstSlotBits;
    while ((std::size_t{1} << bits) < 2 * steps) ++bits;
    if ((std::size_t{1} << bits) > slots_.size()) Rehash(64 - bits);
}

void ContextCounter::Grow() {
    // One less in the shift is one more bit of slot number, so the table doubles.
    Rehash(slots_.empty() ? 64 - kFirstSlotBits : shift_ - 1);
}

void ContextCounter::Rehash(int shift) {
    std::vector<Slot> slots(std::size_t{1} << (64 - shift));
    const std::size_t mask = slots.size() - 1;
    for (const Slot& old : slots_) {
        if (old.key == 0) continue;
        // Slots depend on the shift, so each key is placed afresh. The old keys are all different,
        // so the probe only needs a free slot, and used_ stays as it was.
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
    // Slot order changes with the table's size; sorted by key, the same counts give the same list
    // however the table grew.
    std::sort(steps.begin(), steps.end());
    return steps;
}

// Without a prior the scale is 1 and counts stand as they are; with one, counts are scaled up so
// that the prior can weigh less than a single occurrence.
ContextModel::ContextModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                           std::uint64_t priorMillionths)
    : bigrams_(std::move(bigrams)),
      order_(counter.Order()),
      prior_(priorMillionths),
      scale_(priorMillionths == 0 ? 1 : kPriorScale),
      inAlphabet_(kMatrixSize, false),
      followCounts_(kMatrixSize, 0) {
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> entries = counter.SortedSteps();
    rows_.Reserve(entries.size());
    for (const auto& [key, count] : entries) {
        rows_.Add(RowKey(StepLength(key), StepContext(key)), static_cast<std::uint8_t>(StepNext(key)), count);
    }

    // Sums each column of the bigram counts: how often a symbol follows anything at all.
    for (std::size_t from = 0; from < kMatrixSize; ++from) {
        for (std::size_t to = 0; to < kMatrixSize; ++to) {
            followCounts_[to] += static_cast<std::uint64_t>(bigrams_->BigramCounts[from][to]);
        }
    }
    // Symbols that never follow another stay out of the alphabet and get no prior. The alphabet is
    // filled in ascending order, which Draw relies on.
    for (std::size_t symbol = 0; symbol < kMatrixSize; ++symbol) {
        followTotal_ += followCounts_[symbol];
        if (followCounts_[symbol] == 0) continue;
        inAlphabet_[symbol] = true;
        alphabet_.push_back(static_cast<std::uint8_t>(symbol));
    }
}

const ContextModel::Row* ContextModel::FindRow(const SymbolHistory& history, int length) const {
    return rows_.Find(RowKey(length, history.Last(length)));
}

// Tries contexts from the longest down to two symbols. A null result always comes with length 1
// and tells the caller to use the bigram row of the latest symbol.
const ContextModel::Row* ContextModel::LongestRow(const SymbolHistory& history, int& length) const {
    for (length = std::min(order_, history.Length()); length >= 2; --length) {
        if (const Row* row = FindRow(history, length)) return row;
    }
    length = 1;
    return nullptr;
}

int ContextModel::ContextLength(const SymbolHistory& history) const {
    int length = 1;
    LongestRow(history, length);
    return length;
}

std::uint64_t ContextModel::Scaled(std::uint64_t count, int symbol) const {
    return count * scale_ + (inAlphabet_[static_cast<std::size_t>(symbol)] ? prior_ : 0);
}

// Must equal the sum of Scaled over a row: counts 3, 1 and 0 in an alphabet of three give 4 ×
// scale + 3 × prior.
std::uint64_t ContextModel::ScaledTotal(std::uint64_t total) const {
    return total * scale_ + prior_ * alphabet_.size();
}

std::vector<std::uint64_t> ContextModel::NextWeights(const SymbolHistory& history) const {
    std::vector<std::uint64_t> weights(kMatrixSize, 0);
    int length = 1;
    const Row* row = LongestRow(history, length);
    const auto& bigramRow = bigrams_->BigramCounts[static_cast<std::size_t>(history.Latest())];
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
        const std::uint64_t count = row != nullptr
                                        ? rows_.WeightOf(*row, symbol)
                                        : static_cast<std::uint64_t>(bigramRow[static_cast<std::size_t>(symbol)]);
        weights[static_cast<std::size_t>(symbol)] = Scaled(count, symbol);
    }
    return weights;
}

int ContextModel::Draw(const SymbolHistory& history, RandomSource& random) const {
    int length = 1;
    const Row* row = LongestRow(history, length);
    const auto latest = static_cast<std::size_t>(history.Latest());
    if (prior_ == 0) {
        // The first symbol whose running sum exceeds the draw, as the bigram walk draws: with
        // order 1 and no prior, the same symbols for the same seed.
        if (row == nullptr) {
            const NameModel::Row& sums = bigrams_->CumulativeCounts[latest];
            const std::int64_t total = sums[kMatrixSize - 1];
            // Nothing ever followed this symbol, so there is nothing to draw from.
            if (total <= 0) return kNoSymbol;
            const auto draw = static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(total)));
            // For counts 0, 2, 3 the sums are 0, 2, 5: draws 0 and 1 give symbol 1, draws 2 to 4
            // give symbol 2, and symbol 0 is never drawn.
            return static_cast<int>(std::upper_bound(sums.begin(), sums.end(), draw) - sums.begin());
        }
        return rows_.Pick(*row, random.Below(rows_.Total(*row)));
    }
    // Every symbol of the list gets the prior's share; the row's counts are scaled to match.
    const std::uint64_t total = ScaledTotal(
        row != nullptr ? rows_.Total(*row) : static_cast<std::uint64_t>(bigrams_->RowTotal(static_cast<int>(latest))));
    if (total == 0) return kNoSymbol;
    std::uint64_t draw = random.Below(total);
    // The row's entries and the alphabet are walked side by side, both in ascending order. Each
    // symbol in the row must therefore be in the alphabet: an entry that is not would hold the
    // walk there, and the later counts would read as 0.
    std::uint32_t entry = row != nullptr ? row->begin : 0;
    for (const std::uint8_t symbol : alphabet_) {
        std::uint64_t count = 0;
        if (row == nullptr) {
            count = static_cast<std::uint64_t>(bigrams_->BigramCounts[latest][symbol]);
        } else if (entry < row->end && rows_.NextAt(entry) == symbol) {
            count = rows_.WeightAt(*row, entry);
            ++entry;
        }
        const std::uint64_t weight = Scaled(count, symbol);
        // With weights 5 and 3, a draw of 6 passes the first symbol, leaving 1, which falls to the
        // second.
        if (draw < weight) return symbol;
        draw -= weight;
    }
    return kNoSymbol;  // not reached: the weights add up to the total
}

// Uses the same row and weights as Draw, so this is the chance with which Draw picks the symbol; 0
// where Draw has nothing to pick from.
double ContextModel::Chance(const SymbolHistory& history, int symbol) const {
    int length = 1;
    const Row* row = LongestRow(history, length);
    const auto latest = static_cast<std::size_t>(history.Latest());
    const std::uint64_t count =
        row != nullptr ? rows_.WeightOf(*row, symbol)
                       : static_cast<std::uint64_t>(bigrams_->BigramCounts[latest][static_cast<std::size_t>(symbol)]);
    const std::uint64_t total = ScaledTotal(
        row != nullptr ? rows_.Total(*row) : static_cast<std::uint64_t>(bigrams_->RowTotal(static_cast<int>(latest))));
    return total == 0 ? 0.0 : static_cast<double>(Scaled(count, symbol)) / static_cast<double>(total);
}

// Scores a word step by step, moving to shorter contexts while a step has no weight. With a prior,
// an alphabet symbol has weight in the first row tried, so shorter contexts matter only without a
// prior or for symbols outside the alphabet.
std::int64_t ContextModel::MeanLogChance(std::span<const std::uint8_t> symbols) const {
    SymbolHistory history;
    std::int64_t sum = 0;
    const auto step = [&](int symbol) {
        std::uint64_t weight = 0;
        std::uint64_t total = 0;
        for (int length = ContextLength(history); length >= 2 && weight == 0; --length) {
            const Row* row = FindRow(history, length);
            if (row == nullptr) continue;  // a seen context's shorter ends are seen too; kept safe
            weight = Scaled(rows_.WeightOf(*row, symbol), symbol);
            total = ScaledTotal(rows_.Total(*row));
        }
        if (weight == 0) {
            const auto latest = static_cast<std::size_t>(history.Latest());
            weight = Scaled(
                static_cast<std::uint64_t>(bigrams_->BigramCounts[latest][static_cast<std::size_t>(symbol)]), symbol);
            total = ScaledTotal(static_cast<std::uint64_t>(bigrams_->RowTotal(static_cast<int>(latest))));
        }
        // Last resort: the symbol's share of all steps, whatever came before it.
        if (weight == 0) {
            weight = Scaled(followCounts_[static_cast<std::size_t>(symbol)], symbol);
            total = ScaledTotal(followTotal_);
        }
        // A symbol the list never has (no walk of this model makes one) counts as seen once.
        if (weight == 0) weight = 1;
        // Keeps the ratio at most 1 and the divisor above 0, also where the counts are all empty.
        if (total < weight) total = weight;
        sum += FixedLog2Ratio(weight, total);
        history.Push(symbol);
    };
    for (const std::uint8_t symbol : symbols) step(symbol);
    step(kBoundarySymbol);
    // The closing boundary is a step too: three symbols are averaged over four steps, and an empty
    // word over one.
    return FixedMeanNatural(sum, static_cast<std::int64_t>(symbols.size() + 1));
}

}  // namespace nanakamado
