// Random walks through the name model, each from the word boundary back to it, and the tests
// that decide which spelled candidates become names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/progress.h"
#include "model/folded_line_set.h"
#include "model/name_model.h"
#include "model/prefix_start.h"
#include "model/random_source.h"
#include "model/walk_model.h"

namespace nanakamado {

struct WalkOutcome {
    std::u16string candidate;        // kept parts, then the open (last) part
    std::size_t lastPartLength = 0;  // characters of the open part
};

// Makes one walk. Parts that end in ・ are tested as they are drawn and dropped with their ・
// when they fail. stop() is asked before each step; when it says yes the walk ends as if it had
// drawn the end of the word. An empty model (or an unreachable row) ends the walk at once.
// start, when given, draws the walk's opening symbols first; it must not be Impossible().
WalkOutcome WalkName(const NameModel& model, RandomSource& random, const std::function<bool()>& stop = {},
                     const PrefixStart* start = nullptr);
// The same, each symbol drawn after the context the model looks back at (the parts and their
// limits as above, from the model's bigrams); start planned for this model.
WalkOutcome WalkName(const WalkModel& model, RandomSource& random, const std::function<bool()>& stop = {},
                     const PrefixStart* start = nullptr);

// The length test of a finished walk's last part.
bool LastPartFits(const WalkOutcome& walk, const NameModel& model);

// Answers whether a candidate is already in the word list or among the results, at the moment it is asked.
using TakenFn = std::function<bool(std::u16string_view candidate)>;
// Receives an accepted name; afterwards TakenFn must see it.
using AcceptFn = std::function<void(std::u16string name)>;

// Makes up to `walks` walks over a snapshot of the model, so a model rebuilt meanwhile cannot
// disturb them. progress is called after every walk (and every few thousand steps of a long
// walk); false ends the current walk, whose candidate is still tested, and the run.
// Returns the number of walks made; none when the model is empty. start, when given, opens every
// walk (planned for this model); none are made when no walk can open so.
std::uint64_t GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks, RandomSource& random,
                            const TakenFn& taken, const AcceptFn& accept, const ProgressFn& progress = {},
                            const PrefixStart* start = nullptr);
// The same with walks that look further back, or smoothed.
std::uint64_t GenerateNames(std::shared_ptr<const WalkModel> model, std::uint64_t walks, RandomSource& random,
                            const TakenFn& taken, const AcceptFn& accept, const ProgressFn& progress = {},
                            const PrefixStart* start = nullptr);

// Convenience for whole runs: the names new to the known lines (letter case ignored) and to
// each other.
std::vector<std::u16string> GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks,
                                          RandomSource& random, const FoldedLineSet& known,
                                          const ProgressFn& progress = {});
// The same, knowing wordLines.
std::vector<std::u16string> GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks,
                                          RandomSource& random, const std::vector<std::u16string>& wordLines,
                                          const ProgressFn& progress = {});

}  // namespace nanakamado
