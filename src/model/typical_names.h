// What the automatic settings keep of the new names: those as likely as a typical real word of
// their length, in the lengths the list's words have. Walks find the likeliest strings first, but
// many of those are not words of the list's kind, and the likeliest are short: a whole-word bound
// for each length keeps the names a real word of that length would be, and the lengths are then
// drawn down to the list's own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/walk_model.h"

namespace nanakamado {

// A word's whole chance under model (each symbol's and the end's), as a base-2 logarithm in fixed
// point (model/fixed_log.h); nullopt when the model cannot make it.
std::optional<std::int64_t> WordLog2Chance(const WalkModel& model, std::span<const std::uint8_t> symbols);

// The characters a word's symbols spell (a syllable two).
std::uint32_t SpelledLength(std::span<const std::uint8_t> symbols);

// A real word's whole-word chance where the model cannot make it.
inline constexpr std::int64_t kImpossibleWord = INT64_MIN;

// A new name must be at least as likely as this share of the real words of its length, counted
// from the least likely: as likely as 70 % of them are to a model that never saw them.
inline constexpr std::size_t kTypicalPercentile = 30;
// The fewest real words a length's bound is taken over: lengths with fewer take their neighbours'
// too, nearest first.
inline constexpr std::size_t kTypicalPool = 25;

// The whole-word chance at kTypicalPercentile of chances sorted from the least likely; nullopt
// when there are none or the word there cannot be made.
std::optional<std::int64_t> TypicalChance(std::span<const std::int64_t> sorted);

struct TypicalNames {
    // By spelled length, the bound (log2, fixed point) of a name of that length; the last serves
    // longer names.
    std::vector<std::int64_t> boundByLength;
    // The words of the list by spelled length: the lengths the names are drawn to.
    std::vector<std::uint64_t> lengthCounts;
};

// The bounds, from real words scored by models that never saw them: (spelled length, whole-word
// chance or kImpossibleWord) each. None when there is no such word, or when the words of every
// length are too seldom made to give one.
std::optional<TypicalNames> TypicalNamesOf(std::vector<std::pair<std::uint32_t, std::int64_t>> scored,
                                           std::vector<std::uint64_t> lengthCounts);

// Keeps the new names that meet the bound of their length; of those, a name of a length the walks
// make more often than the list has it is kept with the chance that brings that length down to the
// list's share (the walks' shares counted as they go, from a start of kLengthPatience names spread
// as the list's; whether a name is kept depends on its spelling alone, the same on every platform).
// The names that can meet the bounds are finitely many: once kTypicalityPatience names in a row are
// not kept, the filter is lifted for the rest of the run, so that a small list still makes the
// names asked for.
inline constexpr int kTypicalityPatience = 100;
inline constexpr std::uint64_t kLengthPatience = 100;

class TypicalityFilter {
public:
    TypicalityFilter(const WalkModel& model, TypicalNames typical);
    // Whether a new name (as its symbols) is kept.
    bool Keep(std::span<const std::uint8_t> symbols);
    bool Lifted() const { return lifted_; }

private:
    bool MeetsBound(std::uint32_t length, std::span<const std::uint8_t> symbols) const;
    bool FitsLength(std::uint32_t length, std::span<const std::uint8_t> symbols);

    const WalkModel& model_;
    TypicalNames typical_;
    std::uint64_t listTotal_ = 0;
    std::vector<std::uint64_t> madeCounts_;  // names that met their bound, by length
    std::uint64_t madeTotal_ = 0;
    int notKeptInRow_ = 0;
    bool lifted_ = false;
};

}  // namespace nanakamado
