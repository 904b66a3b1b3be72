#include "cli/name_search.h"

#include "cli/name_filters.h"
#include "model/name_generator.h"
#include "model/prefix_start.h"
#include "text/word_symbols.h"

namespace nanakamado::cli {

SearchOutcome SearchNames(const CliOptions& options, const std::shared_ptr<const NameModel>& bigrams,
                          const std::shared_ptr<const WalkModel>& contexts, const FoldedLineSet& known,
                          RandomSource& random, const ProgressFn& display, const SearchStop& stop,
                          const std::function<void(std::u16string)>& found, TypicalityFilter* typical) {
    using Clock = std::chrono::steady_clock;
    SearchOutcome outcome;
    const std::optional<Clock::time_point>& deadline = stop.deadline;
    NameFilters filters(options.filters, deadline);
    FoldedLineSet results;
    FoldedLineSet setAside;  // new names the typicality bound did not keep
    const std::optional<std::uint64_t> bound = WalkBound(options);
    const std::uint64_t walks = bound.value_or(UINT64_MAX);

    std::optional<PrefixStart> start;
    if (!options.filters.startsWith.empty()) {
        start = contexts ? PrefixStart::Plan(*contexts, options.filters.startsWith)
                         : PrefixStart::Plan(*bigrams, options.filters.startsWith);
        if (start && start->Impossible()) {
            outcome.noOpening = true;
            return outcome;
        }
    }

    const auto taken = [&](std::u16string_view candidate) {
        return known.Contains(candidate) || results.Contains(candidate) || setAside.Contains(candidate);
    };
    const auto accept = [&](std::u16string name) {
        // A walk that the deadline cut short ends where it was stopped, not where the model ends
        // words: its candidate is no name. Nor is a walk that spelled nothing.
        if (outcome.timeUp || outcome.interrupted || outcome.runaway || name.empty()) return;
        switch (filters.Check(name)) {
            case Verdict::Pass: break;
            case Verdict::Fail: return;
            case Verdict::TimeUp: outcome.timeUp = true; return;
            case Verdict::MatchTooLong: outcome.runaway = std::move(name); return;
        }
        if (typical != nullptr && !typical->Keep(WordSymbols(name))) {
            setAside.Add(name);
            return;
        }
        results.Add(name);
        ++outcome.names;
        found(std::move(name));
    };
    // Asked after every walk and every few thousand steps of a long one.
    const ProgressFn progress = [&](std::uint64_t done, std::uint64_t total) {
        // Walks bounded by time alone have no total to show.
        if (display && !display(done, bound ? total : 0)) return false;
        if (outcome.runaway || outcome.timeUp) return false;
        if (stop.interrupt != nullptr && stop.interrupt->load(std::memory_order_relaxed)) {
            outcome.interrupted = true;
            return false;
        }
        if (options.names && outcome.names >= *options.names) return false;
        if (deadline && Clock::now() >= *deadline) {
            outcome.timeUp = true;
            return false;
        }
        return true;
    };
    // Without a progress call the walks run in the plain loop, which asks nothing between walks.
    const bool needsProgress = display || options.names || deadline || stop.interrupt || options.filters.match;
    const PrefixStart* opening = start ? &*start : nullptr;
    outcome.walks =
        contexts
            ? GenerateNames(contexts, walks, random, taken, accept, needsProgress ? progress : ProgressFn(), opening)
            : GenerateNames(bigrams, walks, random, taken, accept, needsProgress ? progress : ProgressFn(), opening);
    return outcome;
}

}  // namespace nanakamado::cli
