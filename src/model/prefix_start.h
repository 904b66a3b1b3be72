// Walks that begin with a text every name must start with (generate --starts-with), instead of
// walks from the word boundary of which a filter keeps those that happen to start so.
//
// A walk is a Markov chain: once its first symbols are drawn, the rest depends on them alone. So a
// walk whose opening symbols are drawn among the openings that spell one of the texts, each with
// its chance under the model relative to the others, and which then goes on as any walk does, has
// the distribution of a walk from the boundary kept because it starts with one of the texts.
// That holds while a name is the symbols drawn, spelled: a model that can draw ・ may drop a part
// it has drawn (too short, too long), and a later part may then start the name, so such a model
// keeps to walks from the boundary.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/name_model.h"
#include "model/random_source.h"
#include "model/walk_model.h"

namespace nanakamado {

class PrefixStart {
public:
    // How walks of the model open with one of the prefixes (normalised katakana). Nothing when
    // they cannot be drawn that way exactly: the model can draw ・, or the openings part more
    // than once (prefixes that differ before their last symbol, a syllable spelled two ways under
    // a prior or smoothing, more openings than are worth working out); the walks then start at the boundary.
    static std::optional<PrefixStart> Plan(const NameModel& model, std::span<const std::u16string> prefixes);
    static std::optional<PrefixStart> Plan(const WalkModel& model, std::span<const std::u16string> prefixes);

    // No walk of the model starts with any of the prefixes.
    bool Impossible() const { return last_.empty(); }

    // The symbols every opening starts with.
    std::span<const int> Path() const { return path_; }
    // Draws the symbol that completes an opening, after Path(), with its chance relative to the
    // others that do. Impossible() must be false.
    int DrawLast(RandomSource& random) const;

private:
    PrefixStart() = default;
    template <typename Weights>
    static std::optional<PrefixStart> PlanWith(const NameModel& bigrams, std::span<const std::u16string> prefixes,
                                               const Weights& weights);

    std::vector<int> path_;
    std::vector<int> last_;                  // the symbols that complete an opening, ascending
    std::vector<std::uint64_t> cumulative_;  // running sums of their weights
};

}  // namespace nanakamado
