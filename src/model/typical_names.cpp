/*
 * Sets a lowest log chance for each spelled length from scored words, then keeps or refuses names
 * by that bound and by how often their length has come up. TypicalNamesOf builds the bounds that
 * TypicalityFilter reads. Keep changes the filter's counters, so its answer for a name depends on
 * the calls before it.
 */
#include "model/typical_names.h"

#include <algorithm>

#include "model/fixed_log.h"
#include "model/wide_multiply.h"
#include "model/word_symbol_list.h"
#include "text/katakana_tables.h"

namespace nanakamado {
namespace {

// A name's own uniform number in [0, 2^32), from its spelling.
std::uint64_t SpellingDraw(std::span<const std::uint8_t> symbols) {
    return SpellingHash(symbols) >> 32;
}

}  // namespace

std::optional<std::int64_t> TypicalChance(std::span<const std::int64_t> sorted) {
    if (sorted.empty()) return std::nullopt;
    // The index rounds down: were the percentile 25, 11 values would give 10 · 25 / 100 = 2, the
    // third lowest.
    const std::int64_t at = sorted[(sorted.size() - 1) * kTypicalPercentile / 100];
    if (at == kImpossibleWord) return std::nullopt;
    return at;
}

std::optional<std::int64_t> WordLog2Chance(const WalkModel& model, std::span<const std::uint8_t> symbols) {
    std::int64_t sum = 0;
    SymbolHistory history;
    const auto step = [&](int symbol) {
        const double chance = model.Chance(history, symbol);
        // Written this way round, the test also stops a NaN, and no logarithm of zero is taken.
        if (!(chance > 0)) return false;
        sum += FixedLog2Chance(chance);
        history.Push(symbol);
        return true;
    };
    for (const std::uint8_t symbol : symbols) {
        if (!step(symbol)) return std::nullopt;
    }
    // Ending here is a step with its own chance, so a word the model cannot end has none.
    if (!step(kBoundarySymbol)) return std::nullopt;
    return sum;
}

std::uint32_t SpelledLength(std::span<const std::uint8_t> symbols) {
    std::uint32_t length = 0;
    for (const std::uint8_t symbol : symbols) length += symbol >= kFirstPlaceholderSymbol ? 2 : 1;
    return length;
}

std::optional<TypicalNames> TypicalNamesOf(std::vector<std::pair<std::uint32_t, std::int64_t>> scored,
                                           std::vector<std::uint64_t> lengthCounts) {
    if (scored.empty()) return std::nullopt;
    std::sort(scored.begin(), scored.end());
    std::uint32_t longest = scored.back().first;
    TypicalNames typical;
    typical.lengthCounts = std::move(lengthCounts);
    typical.boundByLength.assign(longest + 1, kImpossibleWord);
    std::vector<std::int64_t> pool;
    bool any = false;
    for (std::uint32_t length = 0; length <= longest; ++length) {
        // The words of lengths length − width … length + width, the narrowest that holds enough.
        for (std::uint32_t width = 0;; ++width) {
            pool.clear();
            // Stops the unsigned subtraction from wrapping: length 2 with width 3 covers 0 to 5.
            const std::uint32_t low = length > width ? length - width : 0;
            for (const auto& [at, chance] : scored) {
                if (at >= low && at <= length + width) pool.push_back(chance);
            }
            // The second test ends the widening when all the words together are fewer than the
            // pool asks for.
            if (pool.size() >= kTypicalPool || pool.size() == scored.size()) break;
        }
        std::sort(pool.begin(), pool.end());
        if (const std::optional<std::int64_t> bound = TypicalChance(pool)) {
            typical.boundByLength[length] = *bound;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return typical;
}

TypicalityFilter::TypicalityFilter(const WalkModel& model, TypicalNames typical)
    : model_(model), typical_(std::move(typical)) {
    // Reads the member, since the parameter has already been moved from. A total of 0 makes
    // FitsLength pass every name.
    for (const std::uint64_t n : typical_.lengthCounts) listTotal_ += n;
}

bool TypicalityFilter::MeetsBound(std::uint32_t length, std::span<const std::uint8_t> symbols) const {
    const std::vector<std::int64_t>& bounds = typical_.boundByLength;
    // Names longer than any scored word share the longest length's bound.
    const std::int64_t bound = bounds[std::min<std::size_t>(length, bounds.size() - 1)];
    // A length whose real words cannot be made has no bound.
    if (bound == kImpossibleWord) return true;
    const std::optional<std::int64_t> chance = WordLog2Chance(model_, symbols);
    return chance && *chance >= bound;
}

bool TypicalityFilter::FitsLength(std::uint32_t length, std::span<const std::uint8_t> symbols) {
    if (listTotal_ == 0) return true;
    if (madeCounts_.size() <= length) madeCounts_.resize(length + 1, 0);
    // The name is counted before it is judged, and stays counted if refused, so below cannot be 0
    // when the list has words.
    ++madeCounts_[length];
    ++madeTotal_;
    // The list's share over the walks' (from kLengthPatience names spread as the list's), at most
    // one: listed (made + K) / (madeAt · total + K · listed).
    const std::uint64_t listed = length < typical_.lengthCounts.size() ? typical_.lengthCounts[length] : 0;
    // Were K 100, a length with 10 of the list's 100 words and 40 of 100 names made would give
    // above = 10 · 200 = 2000 and below = 40 · 100 + 100 · 10 = 5000, so 2 in 5 are kept. A length
    // the list lacks gives above = 0 and is refused.
    const std::uint64_t above = listed * (madeTotal_ + kLengthPatience);
    const std::uint64_t below = madeCounts_[length] * listTotal_ + kLengthPatience * listed;
    if (above >= below) return true;
    // draw / 2^32 < above / below, in whole numbers.
    std::uint64_t high = 0, low = 0;
    // Both sides are multiplied out and compared as 128-bit numbers in two halves, since draw ·
    // below can pass 64 bits.
    MultiplyWide(SpellingDraw(symbols), below, high, low);
    const std::uint64_t limitHigh = above >> 32, limitLow = above << 32;
    return high < limitHigh || (high == limitHigh && low < limitLow);
}

bool TypicalityFilter::Keep(std::span<const std::uint8_t> symbols) {
    if (lifted_) return true;
    const std::uint32_t length = SpelledLength(symbols);
    // The bound comes first, so names that fail it never enter the length counts.
    if (MeetsBound(length, symbols) && FitsLength(length, symbols)) {
        notKeptInRow_ = 0;
        return true;
    }
    // A long enough run of refusals lifts the filter for later calls; the name that completes the
    // run is still refused.
    if (++notKeptInRow_ >= kTypicalityPatience) lifted_ = true;
    return false;
}

}  // namespace nanakamado
