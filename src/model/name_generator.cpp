#include "model/name_generator.h"

#include <algorithm>

#include "model/folded_line_set.h"
#include "text/katakana_tables.h"

namespace nanakamado {
namespace {

bool WithinLimits(std::size_t length, const NameModel& model) {
    const auto n = static_cast<std::int64_t>(length);
    return n >= model.MinLength && n <= model.MaxLength;
}

// How many steps of one walk may pass between two progress calls.
constexpr std::uint64_t kStepsPerProgressCall = 4096;

}  // namespace

WalkOutcome WalkName(const NameModel& model, RandomSource& random, const std::function<bool()>& stop) {
    WalkOutcome walk;
    std::u16string open;
    std::int64_t separators = 0;
    int current = BoundarySymbol;
    for (;;) {
        if (stop && stop()) break;
        const std::int64_t total = model.RowTotal(current);
        if (total <= 0) break;
        const auto draw = static_cast<std::int64_t>(random.Below(static_cast<std::uint64_t>(total)));
        const NameModel::Row& sums = model.CumulativeCounts[static_cast<std::size_t>(current)];
        // The first column whose running sum exceeds the draw: symbol c with probability count ÷ total.
        const int next = static_cast<int>(std::upper_bound(sums.begin(), sums.end(), draw) - sums.begin());
        if (next == BoundarySymbol) break;

        const char16_t c = SymbolChar(next);
        const int row = PlaceholderRow(c);
        if (row >= 0) {
            open.append(SyllableTable()[static_cast<std::size_t>(row)].Syllable);
        } else {
            open.push_back(c);
        }
        if (c == MiddleDot) {
            ++separators;
            if (WithinLimits(open.size() - 1, model) && separators <= model.MaxSeparators) walk.candidate += open;
            open.clear();
        }
        current = next;
    }
    walk.lastPartLength = open.size();
    walk.candidate += open;
    return walk;
}

bool LastPartFits(const WalkOutcome& walk, const NameModel& model) {
    return WithinLimits(walk.lastPartLength, model);
}

std::uint64_t GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks, RandomSource& random,
                            const TakenFn& taken, const AcceptFn& accept, const ProgressFn& progress) {
    if (!model || model->Empty()) return 0;
    std::uint64_t done = 0;
    bool stopped = false;
    std::uint64_t steps = 0;
    const auto stop = [&] {
        if (progress && ++steps % kStepsPerProgressCall == 0 && !progress(done, walks)) stopped = true;
        return stopped;
    };
    while (done < walks && !stopped) {
        WalkOutcome walk = WalkName(*model, random, stop);
        ++done;
        if (LastPartFits(walk, *model) && !taken(walk.candidate)) accept(std::move(walk.candidate));
        if (!stopped && !ReportProgress(progress, done, walks)) stopped = true;
    }
    return done;
}

std::vector<std::u16string> GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks,
                                          RandomSource& random, const std::vector<std::u16string>& wordLines,
                                          const ProgressFn& progress) {
    return GenerateNames(std::move(model), walks, random, FoldedLineSet(wordLines), progress);
}

std::vector<std::u16string> GenerateNames(std::shared_ptr<const NameModel> model, std::uint64_t walks,
                                          RandomSource& random, const FoldedLineSet& words,
                                          const ProgressFn& progress) {
    FoldedLineSet results;
    std::vector<std::u16string> names;
    GenerateNames(
        std::move(model), walks, random,
        [&](std::u16string_view candidate) { return words.Contains(candidate) || results.Contains(candidate); },
        [&](std::u16string name) {
            results.Add(name);
            names.push_back(std::move(name));
        },
        progress);
    return names;
}

}  // namespace nanakamado
