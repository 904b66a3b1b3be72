#include "model/model_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "model/context_model.h"
#include "model/fixed_log.h"
#include "model/kneser_ney_model.h"
#include "text/kana_spelling.h"
#include "text/katakana_tables.h"

namespace nanakamado {
namespace {

constexpr int kFoldBits = 3;
static_assert(kChoiceFolds <= (1 << kFoldBits));

// A product of many factors without overflow or underflow: a double's mantissa and a separate
// exponent. Multiplication and frexp round alike on every IEEE platform, and the last logarithm
// is taken in whole numbers, so the products compare alike everywhere.
class LogProduct {
public:
    // Multiplies by a chance (≤ 1), `times` times.
    void MultiplyChance(double chance, std::uint64_t times) {
        for (std::uint64_t i = 0; i < times; ++i) {
            mantissa_ *= chance;
            if (mantissa_ < 0x1p-500) Normalise(mantissa_, exponent_);
        }
    }
    // Multiplies by factor^times (factor > 0), squaring.
    void MultiplyPower(double factor, std::uint64_t times) {
        double base = factor;
        std::int64_t baseExponent = 0;
        Normalise(base, baseExponent);
        while (times != 0) {
            if ((times & 1) != 0) {
                mantissa_ *= base;
                exponent_ += baseExponent;
                Normalise(mantissa_, exponent_);
            }
            times >>= 1;
            if (times != 0) {
                base *= base;
                baseExponent *= 2;
                Normalise(base, baseExponent);
            }
        }
    }
    std::int64_t Log2() const {
        double mantissa = mantissa_;
        std::int64_t exponent = exponent_;
        Normalise(mantissa, exponent);
        return exponent * (std::int64_t{1} << kFixedFractionBits) + FixedLog2Chance(mantissa);
    }

private:
    static void Normalise(double& mantissa, std::int64_t& exponent) {
        int shift = 0;
        mantissa = std::frexp(mantissa, &shift);
        exponent += shift;
    }
    double mantissa_ = 1.0;
    std::int64_t exponent_ = 0;
};

// How often held-out steps had each count, and each context total, under one backoff order
// for one fold: the prior's candidates are then scored on the distinct values alone.
class BackoffTally {
public:
    explicit BackoffTally(std::size_t largestTotal)
        : byCount_(largestTotal + 1),
          byCountUnwritten_(largestTotal + 1),
          byTotal_(largestTotal + 1),
          byTotalCounted_(largestTotal + 1),
          byTotalNarrowed_(largestTotal + 1) {}

    // A step of `count` in a context of `total` after a symbol after which `excluded` symbols of
    // the list make a spelling no katakana word has; unwritten, when the step makes one (it gets
    // no share of the prior, and without a count no chance at all).
    void Add(std::uint32_t count, std::uint32_t total, std::uint32_t excluded, bool unwritten, std::uint32_t times) {
        if (unwritten && count == 0) {
            refused_ += times;
            return;
        }
        if (byCount_[count] == 0) counts_.push_back(count);
        byCount_[count] += times;
        if (unwritten) byCountUnwritten_[count] += times;
        if (byTotal_[total] == 0) totals_.push_back(total);
        byTotal_[total] += times;
        if (count != 0) byTotalCounted_[total] += times;
        if (excluded != 0) {
            byTotalNarrowed_[total] += times;
            narrowed_.emplace_back((std::uint64_t{total} << 32) | excluded, times);
        }
    }
    // Runs the narrowed totals together, once every step is added.
    void Finish() {
        std::sort(narrowed_.begin(), narrowed_.end());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < narrowed_.size(); ++i) {
            if (kept != 0 && narrowed_[kept - 1].first == narrowed_[i].first) {
                narrowed_[kept - 1].second += narrowed_[i].second;
            } else {
                narrowed_[kept++] = narrowed_[i];
            }
        }
        narrowed_.resize(kept);
    }
    // Scores the steps under a prior, then forgets them.
    void Score(const AdditivePrior& prior, HeldOutFigure& figure, LogProduct& chances, LogProduct& totals) const {
        figure.impossible += refused_;
        for (const std::uint32_t count : counts_) {
            // Without a prior a step never counted cannot be made.
            if (prior.millionths == 0 && count == 0) {
                figure.impossible += byCount_[0];
                continue;
            }
            if (prior.millionths == 0) {
                chances.MultiplyPower(static_cast<double>(count), byCount_[count]);
                continue;
            }
            const std::uint32_t unwritten = byCountUnwritten_[count];
            if (byCount_[count] != unwritten)
                chances.MultiplyPower(static_cast<double>(prior.Weight(count)), byCount_[count] - unwritten);
            if (unwritten != 0) chances.MultiplyPower(static_cast<double>(prior.Counted(count)), unwritten);
        }
        if (prior.millionths == 0) {
            // The totals are the counts' sums alone.
            for (const std::uint32_t total : totals_) {
                if (byTotalCounted_[total] != 0)
                    totals.MultiplyPower(static_cast<double>(total), byTotalCounted_[total]);
            }
            return;
        }
        for (const std::uint32_t total : totals_) {
            const std::uint32_t times = byTotal_[total] - byTotalNarrowed_[total];
            if (times != 0) totals.MultiplyPower(static_cast<double>(prior.Total(total)), times);
        }
        for (const auto& [key, times] : narrowed_) {
            totals.MultiplyPower(static_cast<double>(prior.Total(key >> 32, key & 0xFFFF'FFFF)), times);
        }
    }
    void Clear() {
        for (const std::uint32_t count : counts_) byCount_[count] = byCountUnwritten_[count] = 0;
        for (const std::uint32_t total : totals_) {
            byTotal_[total] = byTotalCounted_[total] = byTotalNarrowed_[total] = 0;
        }
        counts_.clear();
        totals_.clear();
        narrowed_.clear();
        refused_ = 0;
    }

private:
    std::vector<std::uint32_t> byCount_, byCountUnwritten_, byTotal_, byTotalCounted_, byTotalNarrowed_;
    std::vector<std::uint32_t> counts_, totals_;                     // the values seen
    std::vector<std::pair<std::uint64_t, std::uint64_t>> narrowed_;  // ((total, excluded), times)
    std::uint64_t refused_ = 0;
};

struct Candidate {
    HeldOutFigure figure;
    LogProduct chances;  // Kneser–Ney: the chances; backoff: their numerators
    LogProduct totals;   // backoff: their denominators
};

// The candidates the request leaves open, in the order ties are settled: Kneser–Ney before
// backoff, lower orders and priors first.
std::vector<Candidate> CandidatesOf(const ChoiceRequest& request) {
    const std::vector<Smoothing> smoothings = request.smoothing
                                                  ? std::vector<Smoothing>{*request.smoothing}
                                                  : std::vector<Smoothing>{Smoothing::KneserNey, Smoothing::Backoff};
    std::vector<int> orders;
    if (request.order) {
        orders.push_back(*request.order);
    } else {
        for (int order = 1; order <= kMaxContextOrder; ++order) orders.push_back(order);
    }
    const std::vector<std::uint64_t> priors =
        request.priorMillionths ? std::vector<std::uint64_t>{*request.priorMillionths} : ChoicePriors();
    std::vector<Candidate> candidates;
    for (const Smoothing smoothing : smoothings) {
        for (const int order : orders) {
            if (smoothing == Smoothing::KneserNey) {
                candidates.push_back(Candidate{{{smoothing, order, 0}}, {}, {}});
                continue;
            }
            for (const std::uint64_t prior : priors)
                candidates.push_back(Candidate{{{smoothing, order, prior}}, {}, {}});
        }
    }
    return candidates;
}

// The words a long list is chosen on: those whose spelling hash falls in its lowest buckets (of
// 4,096, by the hash's top bits; the fold is taken from the low ones), as many as fit the limit.
std::vector<std::size_t> WordsWithinLimit(const WordSymbolList& words, std::size_t stepLimit) {
    constexpr int kBucketBits = 12;
    std::vector<std::size_t> bucketSteps(std::size_t{1} << kBucketBits, 0);
    for (std::size_t i = 0; i < words.Size(); ++i)
        bucketSteps[SpellingHash(words[i]) >> (64 - kBucketBits)] += words[i].size() + 1;
    std::size_t buckets = 0;
    for (std::size_t steps = 0; buckets < bucketSteps.size() && steps + bucketSteps[buckets] <= stepLimit; ++buckets) {
        steps += bucketSteps[buckets];
    }
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < words.Size(); ++i) {
        if ((SpellingHash(words[i]) >> (64 - kBucketBits)) < buckets) chosen.push_back(i);
    }
    return chosen;
}

// Sorts keys of `bits` significant bits: least significant byte first, a pass for each byte
// that differs between the keys; scratch is room of the keys' size.
void SortKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch, int bits) {
    const int passes = (bits + 7) / 8;
    std::vector<std::array<std::size_t, 256>> counts(static_cast<std::size_t>(passes));
    for (const std::uint64_t key : keys) {
        for (int pass = 0; pass < passes; ++pass) ++counts[static_cast<std::size_t>(pass)][(key >> (8 * pass)) & 0xFF];
    }
    scratch.resize(keys.size());
    for (int pass = 0; pass < passes; ++pass) {
        std::array<std::size_t, 256>& at = counts[static_cast<std::size_t>(pass)];
        if (std::find(at.begin(), at.end(), keys.size()) != at.end()) continue;
        std::size_t sum = 0;
        for (std::size_t& count : at) sum += std::exchange(count, sum);
        for (const std::uint64_t key : keys) scratch[at[(key >> (8 * pass)) & 0xFF]++] = key;
        keys.swap(scratch);
    }
}

// The chosen words' steps of every length up to maxOrder, and how often each fold had each.
struct FoldedSteps {
    StepLevels levels;
    std::vector<std::vector<std::uint32_t>> foldCounts;  // by length: kChoiceFolds for each step
    std::vector<std::vector<std::uint32_t>> totals;      // by length
};

FoldedSteps CountByFold(const WordSymbolList& words, std::span<const std::size_t> chosen, int maxOrder) {
    const auto lengths = static_cast<std::size_t>(maxOrder) + 1;
    FoldedSteps folded;
    folded.foldCounts.resize(lengths);
    folded.totals.resize(lengths);
    std::vector<std::vector<std::uint64_t>> keys(lengths);
    // One length at a time, in buffers used again for each: each step's key with its word's fold
    // in the lowest bits, sorted, then run together.
    std::vector<std::uint64_t> counted;
    std::vector<std::uint64_t> scratch;
    for (int length = 1; length <= maxOrder; ++length) {
        counted.clear();
        for (const std::size_t index : chosen) {
            const std::span<const std::uint8_t> word = words[index];
            const auto fold = static_cast<std::uint64_t>(ChoiceFold(word));
            ForEachStep(word, [&](const SymbolHistory& history, int next) {
                if (history.Length() >= length)
                    counted.push_back((StepKey(StepContext(history, length), next) << kFoldBits) | fold);
            });
        }
        SortKeys(counted, scratch, 8 * (length + 1) + kFoldBits);
        std::vector<std::uint64_t>& distinct = keys[static_cast<std::size_t>(length)];
        std::vector<std::uint32_t>& foldCounts = folded.foldCounts[static_cast<std::size_t>(length)];
        std::vector<std::uint32_t>& totals = folded.totals[static_cast<std::size_t>(length)];
        for (std::size_t i = 0; i < counted.size(); ++i) {
            if (i == 0 || (counted[i] >> kFoldBits) != (counted[i - 1] >> kFoldBits))
                distinct.push_back(counted[i] >> kFoldBits);
        }
        foldCounts.assign(distinct.size() * kChoiceFolds, 0);
        totals.assign(distinct.size(), 0);
        std::size_t at = 0;
        for (std::size_t i = 0; i < counted.size(); ++i) {
            if (i != 0 && (counted[i] >> kFoldBits) != (counted[i - 1] >> kFoldBits)) ++at;
            ++foldCounts[at * kChoiceFolds + (counted[i] & ((1U << kFoldBits) - 1))];
            ++totals[at];
        }
    }
    folded.levels = StepLevels(std::move(keys));
    return folded;
}

// The counts of the words of every fold but `fold`: the totals less the fold's.
void CountTraining(const FoldedSteps& steps, int fold, StepCounts& counts) {
    for (int length = 1; length <= steps.levels.Longest(); ++length) {
        const std::vector<std::uint32_t>& totals = steps.totals[static_cast<std::size_t>(length)];
        const std::vector<std::uint32_t>& foldCounts = steps.foldCounts[static_cast<std::size_t>(length)];
        std::vector<std::uint64_t>& plain = counts.Plain(length);
        for (std::size_t step = 0; step < totals.size(); ++step)
            plain[step] = totals[step] - foldCounts[step * kChoiceFolds + static_cast<std::size_t>(fold)];
    }
    counts.Derive(steps.levels);
}

// Every candidate's figures on the held-out words of one fold, under the counts of the others.
class HeldOutScorer {
public:
    HeldOutScorer(const FoldedSteps& steps, std::vector<Candidate>& candidates)
        : steps_(steps), candidates_(candidates) {
        for (const Candidate& candidate : candidates_) {
            (candidate.figure.settings.smoothing == Smoothing::KneserNey ? anyKneserNey_ : anyBackoff_) = true;
        }
        if (!anyBackoff_) return;
        // No context is followed more often than the boundary or a symbol is, among all words.
        std::size_t largestTotal = 0;
        if (steps.levels.Longest() >= 1) {
            const StepLevel& level = steps.levels[1];
            std::vector<std::size_t> rowTotals(level.rowBegin.size(), 0);
            for (std::size_t step = 0; step < level.keys.size(); ++step)
                rowTotals[level.rowOf[step]] += steps.totals[1][step];
            for (const std::size_t each : rowTotals) largestTotal = std::max(largestTotal, each);
        }
        tallies_.assign(static_cast<std::size_t>(steps.levels.Longest()) + 1, BackoffTally(largestTotal));
    }

    // The held-out steps, each under its longest context: every step of the longest length, and
    // shorter ones only where the context is the whole word so far.
    void Score(const StepCounts& counts, int fold) {
        const int maxOrder = steps_.levels.Longest();
        std::array<double, kMaxContextOrder + 1> knChance{};
        for (int top = 1; top <= maxOrder; ++top) {
            const StepLevel& level = steps_.levels[top];
            const std::vector<std::uint32_t>& foldCounts = steps_.foldCounts[static_cast<std::size_t>(top)];
            for (std::uint32_t step = 0; step < level.keys.size(); ++step) {
                const std::uint32_t times = foldCounts[step * kChoiceFolds + static_cast<std::size_t>(fold)];
                if (times == 0 || (top < maxOrder && !level.startsWord[step])) continue;
                // A symbol no training word has: no candidate can make it, so none is scored on it.
                if (!counts.Base().Uses(KeyNext(level.keys[step]))) continue;
                const StepChain chain = steps_.levels.ChainOf(top, step);
                for (Candidate& candidate : candidates_) candidate.figure.symbols += times;
                if (anyKneserNey_) counts.KneserNeyChances(chain, maxOrder, knChance);
                for (int order = 1; anyBackoff_ && order <= maxOrder; ++order) {
                    const BackoffStep drawn = counts.Backoff(chain, order);
                    tallies_[static_cast<std::size_t>(order)].Add(
                        static_cast<std::uint32_t>(drawn.count), static_cast<std::uint32_t>(drawn.total),
                        static_cast<std::uint32_t>(counts.Excluded(chain.previous)),
                        IsUnwrittenStep(chain.previous, chain.next), times);
                }
                for (Candidate& candidate : candidates_) {
                    const ModelSettings& settings = candidate.figure.settings;
                    if (settings.smoothing != Smoothing::KneserNey) continue;
                    const double chance = knChance[static_cast<std::size_t>(settings.order)];
                    if (chance > 0) {
                        candidate.chances.MultiplyChance(chance, times);
                    } else {
                        candidate.figure.impossible += times;
                    }
                }
            }
        }
        for (BackoffTally& tally : tallies_) tally.Finish();
        for (Candidate& candidate : candidates_) {
            const ModelSettings& settings = candidate.figure.settings;
            if (settings.smoothing != Smoothing::Backoff) continue;
            tallies_[static_cast<std::size_t>(settings.order)].Score(
                counts.Prior(settings.priorMillionths), candidate.figure, candidate.chances, candidate.totals);
        }
        for (BackoffTally& tally : tallies_) tally.Clear();
    }

private:
    const FoldedSteps& steps_;
    std::vector<Candidate>& candidates_;
    bool anyKneserNey_ = false;
    bool anyBackoff_ = false;
    std::vector<BackoffTally> tallies_;
};

// The figures of every candidate, the best one first among equals.
void TakeFigures(std::vector<Candidate>& candidates, ModelChoice& choice) {
    for (Candidate& candidate : candidates) {
        candidate.figure.log2Sum = candidate.chances.Log2() - candidate.totals.Log2();
        choice.candidates.push_back(candidate.figure);
    }
    const HeldOutFigure* best = &choice.candidates.front();
    for (const HeldOutFigure& figure : choice.candidates) {
        if (figure.BetterThan(*best)) best = &figure;
    }
    choice.figure = *best;
    choice.settings = best->settings;
}

// What the names of settings are kept to: the whole-word chances of the chosen fold-0 words under
// settings, from the counts of the other folds, and the lengths of every word used.
void TypicalBounds(const WordSymbolList& words, std::span<const std::size_t> chosen, const FoldedSteps& steps,
                   const StepCounts& counts, ModelChoice& choice) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> scored;
    std::vector<std::uint64_t> lengthCounts;
    for (const std::size_t index : chosen) {
        const std::span<const std::uint8_t> word = words[index];
        const std::uint32_t length = SpelledLength(word);
        if (lengthCounts.size() <= length) lengthCounts.resize(length + 1, 0);
        ++lengthCounts[length];
        if (ChoiceFold(word) != 0) continue;
        std::int64_t sum = 0;
        ForEachStep(word, [&](const SymbolHistory& history, int next) {
            if (sum == kImpossibleWord) return;
            const double chance =
                counts.Chance(steps.levels.Find(history, next, steps.levels.Longest()), choice.settings);
            sum = chance > 0 ? sum + FixedLog2Chance(chance) : kImpossibleWord;
        });
        scored.emplace_back(length, sum);
    }
    // The bound over every length, to show.
    std::vector<std::int64_t> chances;
    for (const auto& [length, chance] : scored) chances.push_back(chance);
    std::sort(chances.begin(), chances.end());
    choice.typicalLog2 = TypicalChance(chances);
    choice.typical = TypicalNamesOf(std::move(scored), std::move(lengthCounts));
}

}  // namespace

std::shared_ptr<const WalkModel> MakeWalkModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                                               const ModelSettings& settings) {
    if (settings.smoothing == Smoothing::KneserNey)
        return std::make_shared<KneserNeyModel>(std::move(bigrams), counter);
    return std::make_shared<ContextModel>(std::move(bigrams), counter, settings.priorMillionths);
}

int ChoiceFold(std::span<const std::uint8_t> word) {
    return static_cast<int>(SpellingHash(word) % kChoiceFolds);
}

std::int64_t HeldOutFigure::MeanLogChance() const {
    const std::uint64_t possible = symbols - impossible;
    return possible == 0 ? 0 : FixedMeanNatural(log2Sum, static_cast<std::int64_t>(possible));
}

bool HeldOutFigure::BetterThan(const HeldOutFigure& other) const {
    if (impossible != other.impossible) return impossible < other.impossible;
    return log2Sum > other.log2Sum;
}

const std::vector<std::uint64_t>& ChoicePriors() {
    static const std::vector<std::uint64_t> priors = {0,      100,     316,     1000,      3162,      10'000,
                                                      31'623, 100'000, 316'228, 1'000'000, 3'162'278, 10'000'000};
    return priors;
}

ModelChoice ChooseModel(const WordSymbolList& words, const ChoiceRequest& request, const ProgressFn& progress) {
    std::vector<Candidate> candidates = CandidatesOf(request);
    int maxOrder = 1;
    for (const Candidate& candidate : candidates) maxOrder = std::max(maxOrder, candidate.figure.settings.order);
    const std::vector<std::size_t> chosen = WordsWithinLimit(words, request.stepLimit);
    const FoldedSteps steps = CountByFold(words, chosen, maxOrder);

    HeldOutScorer scorer(steps, candidates);
    StepCounts counts(steps.levels);
    // Fold 0 comes last, so that its counts stay for the typicality bound.
    for (int pass = 1; pass <= kChoiceFolds; ++pass) {
        const int fold = pass % kChoiceFolds;
        CountTraining(steps, fold, counts);
        scorer.Score(counts, fold);
        ReportProgress(progress, static_cast<std::uint64_t>(pass), kChoiceFolds);
    }

    ModelChoice choice;
    choice.wordsUsed = chosen.size();
    for (int length = 1; length <= maxOrder; ++length)
        choice.distinctSteps[static_cast<std::size_t>(length)] = steps.levels[length].keys.size();
    TakeFigures(candidates, choice);
    TypicalBounds(words, chosen, steps, counts, choice);
    return choice;
}

}  // namespace nanakamado
