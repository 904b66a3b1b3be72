/*
 * Draws names symbol by symbol from a counted model, spells them out, and hands on those that fit
 * the length limits and are not yet taken. The overloads differ in where the next symbol comes
 * from, bigram rows or longer contexts, but share one walking loop and one run loop, so part tests
 * and stopping work alike for both. A single random source serves the opening and then the steps,
 * so the order of draws decides which names come out.
 */
#include "model/name_generator.h"

#include <algorithm>
#include <span>

#include "model/folded_line_set.h"
#include "model/symbol_spelling.h"
#include "text/katakana_tables.h"

namespace nanakamado {
namespace {

// Both ends count as inside: limits 3 and 6 pass lengths 3 to 6. Comparing in signed 64 bits keeps
// the limits from being converted to an unsigned size.
bool WithinLimits(std::size_t length, const NameModel& model) {
    const auto n = static_cast<std::int64_t>(length);
    return n >= model.MinLength && n <= model.MaxLength;
}

// How many steps of one walk may pass between two progress calls.
constexpr std::uint64_t kStepsPerProgressCall = 4096;

// One walk: steps.Next() draws the symbol after those pushed so far (kNoSymbol when none can
// follow), steps.Push() records it; how each drawn symbol spells the name is the same whatever
// the model looks back at. A start, when given, draws the opening symbols first.
template <typename Steps>
WalkOutcome Walk(const NameModel& model, Steps& steps, RandomSource& random, const std::function<bool()>& stop,
                 const PrefixStart* start) {
    WalkOutcome walk;
    std::u16string open;
    std::int64_t separators = 0;
    const int middleDot = SymbolIndex(kMiddleDot);
    // The opening's symbols come first, its last drawn before the walk draws any of its own.
    const std::span<const int> path = start != nullptr ? start->Path() : std::span<const int>();
    const int last = start != nullptr ? start->DrawLast(random) : kNoSymbol;
    // One symbol is drawn beyond the path, so a path of two symbols makes an opening of three.
    const std::size_t opening = start != nullptr ? path.size() + 1 : 0;
    for (std::size_t opened = 0;;) {
        int next = kNoSymbol;
        if (opened < opening) {
            next = opened < path.size() ? path[opened] : last;
            ++opened;
        } else {
            // Asked only before the model's own draws, so a stop never cuts an opening short.
            if (stop && stop()) break;
            next = steps.Next();
            if (next == kNoSymbol || next == kBoundarySymbol) break;
        }

        AppendSpelling(next, open);
        if (next == middleDot) {
            // A dropped part still uses up a separator: with MaxSeparators 1, a first part that
            // fails leaves no room, and a fitting second part is dropped too. The length test
            // leaves out the ・ just spelled into open.
            ++separators;
            if (WithinLimits(open.size() - 1, model) && separators <= model.MaxSeparators) walk.candidate += open;
            open.clear();
        }
        // Opening symbols are recorded as well, so the first free draw follows on from them.
        steps.Push(next);
    }
    // The last part joins the candidate untested; its length is kept apart for LastPartFits. It is
    // 0 when the walk ends right after a ・.
    walk.lastPartLength = open.size();
    walk.candidate += open;
    return walk;
}

// The bigram walk: the next symbol from the row of the last one.
struct BigramSteps {
    const NameModel& model;
    RandomSource& random;
    int current = kBoundarySymbol;

    int Next() {
        const std::int64_t total = model.RowTotal(current);
        // A row with no counts has nothing to draw from, and the draw below needs a range above
        // zero.
        if (total <= 0) return kNoSymbol;
        const auto draw = static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(total)));
        // Counts 2, 0, 3 give sums 2, 2, 5: draws 0 and 1 pick column 0, draws 2 to 4 pick column
        // 2, and the uncounted column 1 is never picked.
        const NameModel::Row& sums = model.CumulativeCounts[static_cast<std::size_t>(current)];
        // The first column whose running sum exceeds the draw: symbol c with probability count ÷ total.
        return static_cast<int>(std::upper_bound(sums.begin(), sums.end(), draw) - sums.begin());
    }
    void Push(int symbol) { current = symbol; }
};

// The longer-context counterpart of BigramSteps: the model draws from the whole history, which
// therefore has to receive each symbol through Push before the next draw.
struct ContextSteps {
    const WalkModel& model;
    RandomSource& random;
    SymbolHistory history;

    int Next() { return model.Draw(history, random); }
    void Push(int symbol) { history.Push(symbol); }
};

// Runs the walks one after another, testing and handing over each candidate before the next walk
// starts, so that taken can already see earlier names.
template <typename WalkOne>
std::uint64_t RunWalks(const NameModel& model, WalkOne&& walkOne, std::uint64_t walks, const TakenFn& taken,
                       const AcceptFn& accept, const ProgressFn& progress) {
    if (model.Empty()) return 0;
    std::uint64_t done = 0;
    bool stopped = false;
    // Runs on from walk to walk, so many short walks also add up to a progress call from within a
    // walk.
    std::uint64_t steps = 0;
    const std::function<bool()> stop = [&] {
        if (progress && ++steps % kStepsPerProgressCall == 0 && !progress(done, walks)) stopped = true;
        return stopped;
    };
    while (done < walks && !stopped) {
        WalkOutcome walk = walkOne(stop);
        ++done;
        // Earlier parts were tested while walking, so only the last needs it here. The candidate
        // is moved out only after taken has looked at it.
        if (LastPartFits(walk, model) && !taken(walk.candidate)) accept(std::move(walk.candidate));
        // Once progress has answered no in mid-walk it is not asked again.
        if (!stopped && !ReportProgress(progress, done, walks)) stopped = true;
    }
    return done;
}

}  // namespace

WalkOutcome WalkName(const NameModel& model, RandomSource& random, const std::function<bool()>& stop,
                     const PrefixStart* start) {
    BigramSteps steps{model, random};
    return Walk(model, steps, random, stop, start);
}

WalkOutcome WalkName(const WalkModel& model, RandomSource& random, const std::function<bool()>& stop,
                     const PrefixStart* start) {
    ContextSteps steps{model, random, {}};
    return Walk(model.Bigrams(), steps, random, stop, start);
}

bool LastPartFits(const WalkOutcome& walk, const NameModel& model) {
    return WithinLimits(walk.lastPartLength, model);
}

std::uint64_t GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks, RandomSource& random,
                            const TakenFn& taken, const AcceptFn& accept, const ProgressFn& progress,
                            const PrefixStart* start) {
    // Checked before any walk, since WalkName must not be given an impossible start.
    if (!model || (start != nullptr && start->Impossible())) return 0;
    return RunWalks(
        *model, [&](const std::function<bool()>& stop) { return WalkName(*model, random, stop, start); }, walks, taken,
        accept, progress);
}

std::uint64_t GenerateNames(std::shared_ptr<const WalkModel> model, std::uint64_t walks, RandomSource& random,
                            const TakenFn& taken, const AcceptFn& accept, const ProgressFn& progress,
                            const PrefixStart* start) {
    if (!model || (start != nullptr && start->Impossible())) return 0;
    // The bigrams supply the emptiness test and length limits; the symbols come from the walk
    // model. The lambda only borrows the model, which the shared pointer parameter keeps alive for
    // the run.
    return RunWalks(
        model->Bigrams(), [&](const std::function<bool()>& stop) { return WalkName(*model, random, stop, start); },
        walks, taken, accept, progress);
}

std::vector<std::u16string> GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks,
                                          RandomSource& random, const std::vector<std::u16string>& wordLines,
                                          const ProgressFn& progress) {
    // The temporary set lives until the call returns, long enough for the walks that consult it.
    return GenerateNames(std::move(model), walks, random, FoldedLineSet(wordLines), progress);
}

std::vector<std::u16string> GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks,
                                          RandomSource& random, const FoldedLineSet& words,
                                          const ProgressFn& progress) {
    // The set finds repeats with letter case ignored, while names keeps the spelling and the order
    // of acceptance.
    FoldedLineSet results;
    std::vector<std::u16string> names;
    GenerateNames(
        std::move(model), walks, random,
        [&](std::u16string_view candidate) { return words.Contains(candidate) || results.Contains(candidate); },
        [&](std::u16string name) {
            // Added before the move, which would leave name without its text.
            results.Add(name);
            names.push_back(std::move(name));
        },
        progress);
    return names;
}

}  // namespace nanakamado
