#include "model/model_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "model/context_model.h"
#include "model/fixed_log.h"
#include "model/kneser_ney_model.h"
#include "text/katakana_tables.h"

namespace nanakamado {
namespace {

constexpr int kFoldBits = 3;
static_assert(kChoiceFolds <= (1 << kFoldBits));

// A word's fold, from its symbols alone (FNV-1a, then splitmix64's finish): repeats of a word
// share it.
std::uint64_t SpellingHash(std::span<const std::uint8_t> symbols) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const std::uint8_t symbol : symbols) hash = (hash ^ symbol) * 0x100000001B3ULL;
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ULL;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBULL;
    return hash ^ (hash >> 31);
}

// Steps of one context length, counted by fold. A step's key is its context, the latest symbol
// highest, then its next symbol: the steps of one context stand together, and dropping a
// context's oldest symbol keeps the order, so each step finds its shorter one in one pass.
struct Level {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> foldCounts;  // kChoiceFolds for each step
    std::vector<std::uint32_t> totals;
    std::vector<std::uint32_t> rowOf;   // the step's context, numbered in order
    std::vector<std::uint32_t> parent;  // the step one symbol shorter (length 1: its next symbol)
    std::vector<std::uint32_t> rowBegin;
    std::vector<bool> startsWord;  // the context starts with the word's boundary
};

// A level's counts for one fold's training words: plain, or how many symbols stood before
// (continuation), with each context's figures and the level's discounts.
struct Counts {
    std::vector<std::uint32_t> count;
    std::vector<std::uint64_t> rowTotal;
    std::vector<std::array<std::uint32_t, 3>> rowSteps;  // steps counted 1, 2, and 3 or more times
    Discounts discounts;

    void Summarise(const Level& level) {
        const std::size_t rows = level.rowBegin.size();
        rowTotal.assign(rows, 0);
        rowSteps.assign(rows, {});
        std::array<std::uint64_t, 4> countOfCounts{};
        for (std::size_t step = 0; step < count.size(); ++step) {
            const std::uint32_t n = count[step];
            if (n == 0) continue;
            const std::uint32_t row = level.rowOf[step];
            rowTotal[row] += n;
            ++rowSteps[row][n < 3 ? n - 1 : 2];
            if (n <= 4) ++countOfCounts[n - 1];
        }
        discounts = EstimateDiscounts(countOfCounts);
    }
    std::uint64_t Mass(std::uint32_t row) const {
        std::uint64_t mass = 0;
        for (std::size_t i = 0; i < 3; ++i) mass += rowSteps[row][i] * discounts.millionths[i];
        return mass;
    }
    // The interpolated chance at this level for the step, given the shorter context's chance.
    double Chance(const Level& level, std::size_t step, double lower) const {
        const std::uint32_t row = level.rowOf[step];
        if (rowTotal[row] == 0) return lower;
        const std::uint64_t n = count[step];
        return InterpolatedChance(n * kDiscountScale - discounts.For(n), Mass(row), rowTotal[row] * kDiscountScale,
                                  lower);
    }
};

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
        : byCount_(largestTotal + 1), byTotal_(largestTotal + 1), byTotalCounted_(largestTotal + 1) {}

    void Add(std::uint32_t count, std::uint32_t total, std::uint32_t times) {
        if (byCount_[count] == 0) counts_.push_back(count);
        byCount_[count] += times;
        if (byTotal_[total] == 0) totals_.push_back(total);
        byTotal_[total] += times;
        if (count != 0) byTotalCounted_[total] += times;
    }
    // Scores the steps under a prior in millionths over an alphabet of `symbols`, then forgets them.
    void Score(std::uint64_t prior, std::uint64_t symbols, HeldOutFigure& figure, LogProduct& chances,
               LogProduct& totals) const {
        if (prior == 0) {
            // Each step's count over its context's total; a step never counted cannot be made.
            figure.impossible += byCount_[0];
            for (const std::uint32_t count : counts_) {
                if (count != 0) chances.MultiplyPower(count, byCount_[count]);
            }
            for (const std::uint32_t total : totals_) {
                if (byTotalCounted_[total] != 0) totals.MultiplyPower(total, byTotalCounted_[total]);
            }
            return;
        }
        for (const std::uint32_t count : counts_) {
            chances.MultiplyPower(static_cast<double>(count * kPriorScale + prior), byCount_[count]);
        }
        for (const std::uint32_t total : totals_) {
            totals.MultiplyPower(static_cast<double>(total * kPriorScale + prior * symbols), byTotal_[total]);
        }
    }
    void Clear() {
        for (const std::uint32_t count : counts_) byCount_[count] = 0;
        for (const std::uint32_t total : totals_) byTotal_[total] = byTotalCounted_[total] = 0;
        counts_.clear();
        totals_.clear();
    }

private:
    std::vector<std::uint32_t> byCount_, byTotal_, byTotalCounted_;
    std::vector<std::uint32_t> counts_, totals_;  // the values seen
};

struct Candidate {
    HeldOutFigure figure;
    LogProduct chances;  // Kneser–Ney: the chances; backoff: their numerators
    LogProduct totals;   // backoff: their denominators
};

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

void BuildLevels(const WordSymbolList& words, std::span<const std::size_t> chosen, int maxOrder,
                 std::vector<Level>& levels) {
    levels.assign(static_cast<std::size_t>(maxOrder) + 1, Level{});
    // One length at a time, in buffers used again for each: a word of n symbols has n + 1 steps,
    // and the t-th (the boundary counted) has contexts of 1 … t symbols.
    std::vector<std::uint64_t> counted;
    std::vector<std::uint64_t> scratch;
    std::vector<std::uint8_t> history;
    for (int length = 1; length <= maxOrder; ++length) {
        const auto symbols = static_cast<std::size_t>(length);
        Level& level = levels[symbols];
        counted.clear();
        for (const std::size_t index : chosen) {
            const std::span<const std::uint8_t> word = words[index];
            const auto fold = static_cast<std::uint64_t>(ChoiceFold(word));
            history.assign(1, static_cast<std::uint8_t>(kBoundarySymbol));
            history.insert(history.end(), word.begin(), word.end());
            for (std::size_t t = symbols; t <= history.size(); ++t) {
                const std::uint64_t next = t < history.size() ? history[t] : kBoundarySymbol;
                std::uint64_t context = 0;
                for (std::size_t i = 1; i <= symbols; ++i) context = (context << 8) | history[t - i];
                counted.push_back((((context << 8) | next) << kFoldBits) | fold);
            }
        }
        SortKeys(counted, scratch, 8 * (length + 1) + kFoldBits);
        std::size_t distinct = 0;
        for (std::size_t i = 0; i < counted.size(); ++i) {
            if (i == 0 || (counted[i] >> kFoldBits) != (counted[i - 1] >> kFoldBits)) ++distinct;
        }
        level.keys.clear();
        level.keys.reserve(distinct);
        level.foldCounts.assign(distinct * kChoiceFolds, 0);
        level.totals.assign(distinct, 0);
        for (const std::uint64_t key : counted) {
            const std::uint64_t step = key >> kFoldBits;
            if (level.keys.empty() || level.keys.back() != step) level.keys.push_back(step);
            const std::size_t at = level.keys.size() - 1;
            ++level.foldCounts[at * kChoiceFolds + (key & ((1U << kFoldBits) - 1))];
            ++level.totals[at];
        }
        const std::size_t steps = level.keys.size();
        level.rowOf.resize(steps);
        level.parent.resize(steps);
        level.startsWord.resize(steps);
        const Level& shorter = levels[static_cast<std::size_t>(length) - 1];
        std::size_t shorterRow = 0;
        for (std::size_t step = 0; step < steps; ++step) {
            const std::uint64_t context = level.keys[step] >> 8;
            const auto next = static_cast<std::uint32_t>(level.keys[step] & 0xFF);
            if (step == 0 || (level.keys[step - 1] >> 8) != context)
                level.rowBegin.push_back(static_cast<std::uint32_t>(step));
            level.rowOf[step] = static_cast<std::uint32_t>(level.rowBegin.size() - 1);
            level.startsWord[step] = (context & 0xFF) == static_cast<std::uint64_t>(kBoundarySymbol);
            if (length == 1) {
                level.parent[step] = next;
                continue;
            }
            // The shorter context is the step's less its oldest symbol: a row of the level below,
            // reached in order.
            const std::uint64_t shorterContext = context >> 8;
            while ((shorter.keys[shorter.rowBegin[shorterRow]] >> 8) != shorterContext) ++shorterRow;
            const auto first = shorter.keys.begin() + shorter.rowBegin[shorterRow];
            const auto last = shorterRow + 1 < shorter.rowBegin.size()
                                  ? shorter.keys.begin() + shorter.rowBegin[shorterRow + 1]
                                  : shorter.keys.end();
            const auto at = std::lower_bound(first, last, (shorterContext << 8) | next);
            level.parent[step] = static_cast<std::uint32_t>(at - shorter.keys.begin());
        }
    }
}

}  // namespace

std::optional<std::int64_t> WordLog2Chance(const WalkModel& model, std::span<const std::uint8_t> symbols) {
    std::int64_t sum = 0;
    SymbolHistory history;
    const auto step = [&](int symbol) {
        const double chance = model.Chance(history, symbol);
        if (!(chance > 0)) return false;
        sum += FixedLog2Chance(chance);
        history.Push(symbol);
        return true;
    };
    for (const std::uint8_t symbol : symbols) {
        if (!step(symbol)) return std::nullopt;
    }
    if (!step(kBoundarySymbol)) return std::nullopt;
    return sum;
}

bool TypicalityFilter::Keep(std::span<const std::uint8_t> symbols) {
    if (lifted_) return true;
    const std::optional<std::int64_t> chance = WordLog2Chance(model_, symbols);
    if (chance && *chance >= bound_) {
        shortInRow_ = 0;
        return true;
    }
    if (++shortInRow_ >= kTypicalityPatience) lifted_ = true;
    return false;
}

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
    // The candidates, in the order ties are settled.
    std::vector<Smoothing> smoothings;
    if (request.smoothing) {
        smoothings.push_back(*request.smoothing);
    } else {
        smoothings = {Smoothing::KneserNey, Smoothing::Backoff};
    }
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
            for (const std::uint64_t prior : priors) {
                candidates.push_back(Candidate{{{smoothing, order, prior}}, {}, {}});
            }
        }
    }
    const int maxOrder = orders.back();
    const auto levelCount = static_cast<std::size_t>(maxOrder) + 1;
    const bool anyKneserNey = smoothings.front() == Smoothing::KneserNey;
    const bool anyBackoff = smoothings.back() == Smoothing::Backoff;

    // A long list is chosen for on the words whose spelling hash falls in its lowest buckets (of
    // 4,096, by the hash's top bits; the fold is taken from the low ones), as many as fit.
    constexpr int kBucketBits = 12;
    std::vector<std::size_t> bucketSteps(std::size_t{1} << kBucketBits, 0);
    for (std::size_t i = 0; i < words.Size(); ++i)
        bucketSteps[SpellingHash(words[i]) >> (64 - kBucketBits)] += words[i].size() + 1;
    std::size_t buckets = 0;
    for (std::size_t steps = 0; buckets < bucketSteps.size() && steps + bucketSteps[buckets] <= request.stepLimit;
         ++buckets) {
        steps += bucketSteps[buckets];
    }
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < words.Size(); ++i) {
        if ((SpellingHash(words[i]) >> (64 - kBucketBits)) < buckets) chosen.push_back(i);
    }
    std::vector<Level> levels;
    BuildLevels(words, chosen, maxOrder, levels);

    // No context is followed more often than the boundary or a symbol is, among all words.
    std::size_t largestTotal = 0;
    if (maxOrder >= 1) {
        std::vector<std::size_t> rowTotals(levels[1].rowBegin.size(), 0);
        for (std::size_t step = 0; step < levels[1].keys.size(); ++step) {
            rowTotals[levels[1].rowOf[step]] += levels[1].totals[step];
        }
        for (const std::size_t each : rowTotals) largestTotal = std::max(largestTotal, each);
    }
    std::vector<BackoffTally> tallies;
    if (anyBackoff) tallies.assign(levelCount, BackoffTally(largestTotal));

    // For each fold: plain counts at every length, continuation counts below the longest, and
    // at length 0 how many symbols stood before each symbol.
    std::vector<Counts> plain(levelCount);
    std::vector<Counts> continued(levelCount);
    std::vector<double> knChance(levelCount);
    std::vector<std::size_t> chain(levelCount);
    // Fold 0 comes last, so that its counts stay for the typicality bound.
    std::uint64_t baseTotal = 0, baseMass = 0, alphabet = 0;
    Discounts baseDiscounts;
    for (int pass = 1; pass <= kChoiceFolds; ++pass) {
        const int fold = pass % kChoiceFolds;
        for (std::size_t length = 1; length < levelCount; ++length) {
            const Level& level = levels[length];
            Counts& counts = plain[length];
            counts.count.resize(level.keys.size());
            for (std::size_t step = 0; step < level.keys.size(); ++step) {
                counts.count[step] = level.totals[step] - level.foldCounts[step * kChoiceFolds + fold];
            }
            counts.Summarise(level);
        }
        for (std::size_t length = 0; length + 1 < levelCount; ++length) {
            Counts& counts = continued[length];
            counts.count.assign(length == 0 ? kMatrixSize : levels[length].keys.size(), 0);
            if (length > 0) {
                // A context that starts the word has nothing before it: its plain counts.
                const Level& level = levels[length];
                for (std::size_t step = 0; step < level.keys.size(); ++step) {
                    if (level.startsWord[step]) counts.count[step] = plain[length].count[step];
                }
            }
            const Level& longer = levels[length + 1];
            const std::vector<std::uint32_t>& longerCounts = plain[length + 1].count;
            for (std::size_t step = 0; step < longer.keys.size(); ++step) {
                if (longerCounts[step] != 0) ++counts.count[longer.parent[step]];
            }
            if (length > 0) counts.Summarise(levels[length]);
        }
        // Length 0: one row of every symbol.
        const Counts& base = continued[0];
        std::array<std::uint64_t, 4> countOfCounts{};
        baseTotal = baseMass = alphabet = 0;
        for (const std::uint32_t n : base.count) {
            if (n == 0) continue;
            ++alphabet;
            baseTotal += n;
            if (n <= 4) ++countOfCounts[n - 1];
        }
        baseDiscounts = EstimateDiscounts(countOfCounts);
        for (const std::uint32_t n : base.count) baseMass += baseDiscounts.For(n);

        // The held-out steps, each under its longest context: every step of the longest length,
        // and shorter ones only where the context is the whole word so far.
        for (std::size_t top = 1; top < levelCount; ++top) {
            const Level& level = levels[top];
            for (std::size_t step = 0; step < level.keys.size(); ++step) {
                const std::uint32_t times = level.foldCounts[step * kChoiceFolds + fold];
                if (times == 0 || (top + 1 < levelCount && !level.startsWord[step])) continue;
                const auto next = static_cast<std::size_t>(level.keys[step] & 0xFF);
                // A symbol no training word has: no candidate can make it, so none is scored on it.
                if (base.count[next] == 0) continue;
                chain[top] = step;
                for (std::size_t length = top; length > 1; --length) {
                    chain[length - 1] = levels[length].parent[chain[length]];
                }
                for (Candidate& candidate : candidates) candidate.figure.symbols += times;
                if (anyKneserNey) {
                    // Up the lengths: each length's plain counts over the shorter ones' continuation
                    // counts, for a model of that order; continuation counts for a longer one.
                    const std::uint64_t n = base.count[next];
                    double lower = InterpolatedChance(n * kDiscountScale - baseDiscounts.For(n), baseMass,
                                                      baseTotal * kDiscountScale, 1.0 / static_cast<double>(alphabet));
                    for (std::size_t length = 1; length <= top; ++length) {
                        knChance[length] = plain[length].Chance(levels[length], chain[length], lower);
                        if (length + 1 < levelCount)
                            lower = continued[length].Chance(levels[length], chain[length], lower);
                    }
                    // A word shorter than the order: its whole-word context, at a lower length.
                    for (std::size_t length = top + 1; length < levelCount; ++length) knChance[length] = lower;
                }
                for (std::size_t order = 1; anyBackoff && order < levelCount; ++order) {
                    // The longest context the training words had, down to the bigram row.
                    std::size_t length = std::min(order, top);
                    const auto rowTotal = [&](std::size_t at) {
                        return plain[at].rowTotal[levels[at].rowOf[chain[at]]];
                    };
                    while (length > 1 && rowTotal(length) == 0) --length;
                    tallies[order].Add(plain[length].count[chain[length]], static_cast<std::uint32_t>(rowTotal(length)),
                                       times);
                }
                for (Candidate& candidate : candidates) {
                    if (candidate.figure.settings.smoothing != Smoothing::KneserNey) continue;
                    const double chance = knChance[static_cast<std::size_t>(candidate.figure.settings.order)];
                    if (chance > 0) {
                        candidate.chances.MultiplyChance(chance, times);
                    } else {
                        candidate.figure.impossible += times;
                    }
                }
            }
        }
        for (Candidate& candidate : candidates) {
            const ModelSettings& settings = candidate.figure.settings;
            if (settings.smoothing == Smoothing::Backoff) {
                tallies[static_cast<std::size_t>(settings.order)].Score(
                    settings.priorMillionths, alphabet, candidate.figure, candidate.chances, candidate.totals);
            }
        }
        for (BackoffTally& tally : tallies) tally.Clear();
        ReportProgress(progress, static_cast<std::uint64_t>(pass), kChoiceFolds);
    }

    ModelChoice choice;
    choice.wordsUsed = chosen.size();
    for (std::size_t length = 1; length < levelCount; ++length)
        choice.distinctSteps[length] = levels[length].keys.size();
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

    // The typicality bound: each fold-0 word's whole chance under the chosen settings, step by
    // step as above, from the counts of the other folds.
    const ModelSettings& settings = choice.settings;
    const auto order = static_cast<std::size_t>(settings.order);
    const auto stepChance = [&](std::size_t top, std::size_t next) {
        const std::uint64_t n = continued[0].count[next];
        if (n == 0) return 0.0;
        if (settings.smoothing == Smoothing::KneserNey) {
            double lower = InterpolatedChance(n * kDiscountScale - baseDiscounts.For(n), baseMass,
                                              baseTotal * kDiscountScale, 1.0 / static_cast<double>(alphabet));
            for (std::size_t length = 1; length <= top; ++length) {
                if (length == order) return plain[length].Chance(levels[length], chain[length], lower);
                lower = continued[length].Chance(levels[length], chain[length], lower);
            }
            return lower;
        }
        std::size_t length = std::min(order, top);
        const auto rowTotal = [&](std::size_t at) { return plain[at].rowTotal[levels[at].rowOf[chain[at]]]; };
        while (length > 1 && rowTotal(length) == 0) --length;
        const std::uint64_t count = plain[length].count[chain[length]];
        const std::uint64_t total = rowTotal(length);
        const std::uint64_t prior = settings.priorMillionths;
        if (total == 0 && prior == 0) return 0.0;
        return static_cast<double>(count * kPriorScale + prior) /
               static_cast<double>(total * kPriorScale + prior * alphabet);
    };
    constexpr std::int64_t kImpossible = std::numeric_limits<std::int64_t>::min();
    std::vector<std::int64_t> wordChances;
    std::vector<std::uint8_t> history;
    for (const std::size_t index : chosen) {
        const std::span<const std::uint8_t> word = words[index];
        if (ChoiceFold(word) != 0) continue;
        history.assign(1, static_cast<std::uint8_t>(kBoundarySymbol));
        history.insert(history.end(), word.begin(), word.end());
        std::int64_t sum = 0;
        for (std::size_t t = 1; t <= history.size() && sum != kImpossible; ++t) {
            const std::uint64_t next = t < history.size() ? history[t] : kBoundarySymbol;
            const std::size_t top = std::min(t, static_cast<std::size_t>(maxOrder));
            std::uint64_t context = 0;
            for (std::size_t i = 1; i <= top; ++i) context = (context << 8) | history[t - i];
            const std::vector<std::uint64_t>& keys = levels[top].keys;
            chain[top] = static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), (context << 8) | next) -
                                                  keys.begin());
            for (std::size_t length = top; length > 1; --length)
                chain[length - 1] = levels[length].parent[chain[length]];
            const double chance = stepChance(top, static_cast<std::size_t>(next));
            sum = chance > 0 ? sum + FixedLog2Chance(chance) : kImpossible;
        }
        wordChances.push_back(sum);
    }
    if (!wordChances.empty()) {
        // The lower of two middles: at least half the words are no likelier.
        const auto middle = wordChances.begin() + static_cast<std::ptrdiff_t>((wordChances.size() - 1) / 2);
        std::nth_element(wordChances.begin(), middle, wordChances.end());
        if (*middle != kImpossible) choice.typicalLog2 = *middle;
    }
    return choice;
}

}  // namespace nanakamado
