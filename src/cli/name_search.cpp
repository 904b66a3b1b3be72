#include "cli/name_search.h"

#include <chrono>

#include "cli/name_filters.h"
#include "model/name_generator.h"

namespace nanakamado::cli {

SearchOutcome SearchNames(const CliOptions& options, const std::shared_ptr<const NameModel>& bigrams,
                          const std::shared_ptr<const WalkModel>& contexts, const FoldedLineSet& known,
                          RandomSource& random, const ProgressFn& display) {
    using Clock = std::chrono::steady_clock;
    SearchOutcome outcome;
    NameFilters filters(options.filters);
    FoldedLineSet results;
    const std::uint64_t walks = options.names ? WalkBound(options) : options.count;
    const bool timed = options.timeLimitMilliseconds.has_value();
    const Clock::time_point deadline =
        timed ? Clock::now() + std::chrono::milliseconds(*options.timeLimitMilliseconds) : Clock::time_point();

    const auto taken = [&](std::u16string_view candidate) {
        return known.Contains(candidate) || results.Contains(candidate);
    };
    const auto accept = [&](std::u16string name) {
        // A walk that the time limit cut short ends where it was stopped, not where the model
        // ends words: its candidate is no name.
        if (outcome.timeUp || !filters.Pass(name)) return;
        results.Add(name);
        outcome.names.push_back(std::move(name));
    };
    // Asked after every walk and every few thousand steps of a long one.
    const ProgressFn progress = [&](std::uint64_t done, std::uint64_t total) {
        if (display && !display(done, total)) return false;
        if (options.names && outcome.names.size() >= *options.names) return false;
        if (timed && Clock::now() >= deadline) {
            outcome.timeUp = true;
            return false;
        }
        return true;
    };
    // Without a progress call the plain loop runs, as fast as before these options.
    const bool needsProgress = display || options.names || timed;
    outcome.walks = contexts
                        ? GenerateNames(contexts, walks, random, taken, accept, needsProgress ? progress : ProgressFn())
                        : GenerateNames(bigrams, walks, random, taken, accept, needsProgress ? progress : ProgressFn());
    return outcome;
}

}  // namespace nanakamado::cli
