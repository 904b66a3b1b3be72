#include "model/model_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// A word's fold, from its symbols alone (FNV-1a, then mixed): repeats of a word share it.
std::uint64_t SpellingHash(std::span<const std::uint8_t> symbols) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const std::uint8_t symbol : symbols) hash = (hash ^ symbol) * 0x100000001B3ULL;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    return hash;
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

// A product of many chances without underflow: a double's mantissa and a separate exponent.
// Multiplication and frexp round alike on every IEEE platform, and the last logarithm is taken
// in whole numbers, so the sums compare alike everywhere.
class LogProduct {
public:
    void Multiply(double chance, std::uint32_t times) {
        for (std::uint32_t i = 0; i < times; ++i) {
            mantissa_ *= chance;
            if (mantissa_ < 0x1p-500) Normalise();
        }
    }
    std::int64_t Log2() {
        Normalise();
        return (exponent_ << kFixedFractionBits) + FixedLog2Chance(mantissa_);
    }

private:
    void Normalise() {
        int exponent = 0;
        mantissa_ = std::frexp(mantissa_, &exponent);
        exponent_ += exponent;
    }
    double mantissa_ = 1.0;
    std::int64_t exponent_ = 0;
};

struct Candidate {
    HeldOutFigure figure;
    LogProduct product;
};

void BuildLevels(const WordSymbolList& words, std::span<const std::size_t> chosen, int maxOrder,
                 std::vector<Level>& levels) {
    levels.assign(static_cast<std::size_t>(maxOrder) + 1, Level{});
    std::vector<std::uint8_t> history;
    for (const std::size_t index : chosen) {
        const std::span<const std::uint8_t> word = words[index];
        const auto fold = SpellingHash(word) % kChoiceFolds;
        history.assign(1, static_cast<std::uint8_t>(kBoundarySymbol));
        history.insert(history.end(), word.begin(), word.end());
        for (std::size_t t = 1; t <= history.size(); ++t) {
            const std::uint64_t next = t < history.size() ? history[t] : kBoundarySymbol;
            std::uint64_t context = 0;
            const std::size_t longest = std::min<std::size_t>(static_cast<std::size_t>(maxOrder), t);
            for (std::size_t length = 1; length <= longest; ++length) {
                context = (context << 8) | history[t - length];
                levels[length].keys.push_back((((context << 8) | next) << kFoldBits) | fold);
            }
        }
    }
    for (int length = 1; length <= maxOrder; ++length) {
        Level& level = levels[static_cast<std::size_t>(length)];
        std::vector<std::uint64_t> counted = std::move(level.keys);
        std::sort(counted.begin(), counted.end());
        level.keys.clear();
        for (const std::uint64_t key : counted) {
            const std::uint64_t step = key >> kFoldBits;
            if (level.keys.empty() || level.keys.back() != step) {
                level.keys.push_back(step);
                level.foldCounts.insert(level.foldCounts.end(), kChoiceFolds, 0);
                level.totals.push_back(0);
            }
            ++level.foldCounts[(level.keys.size() - 1) * kChoiceFolds + (key & ((1U << kFoldBits) - 1))];
            ++level.totals.back();
        }
        counted = {};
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

std::shared_ptr<const WalkModel> MakeWalkModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter,
                                               const ModelSettings& settings) {
    if (settings.smoothing == Smoothing::KneserNey)
        return std::make_shared<KneserNeyModel>(std::move(bigrams), counter);
    return std::make_shared<ContextModel>(std::move(bigrams), counter, settings.priorMillionths);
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
                candidates.push_back(Candidate{{{smoothing, order, 0}}, {}});
                continue;
            }
            for (const std::uint64_t prior : priors) candidates.push_back(Candidate{{{smoothing, order, prior}}, {}});
        }
    }
    const int maxOrder = orders.back();
    const bool anyKneserNey = smoothings.front() == Smoothing::KneserNey;
    const bool anyBackoff = smoothings.back() == Smoothing::Backoff;
    // Backoff's count of the step and of its context, in the longest context the training words
    // had (down to the bigram row), for each order.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> backoff(static_cast<std::size_t>(maxOrder) + 1);

    // A long list is chosen for on the words whose spelling hash (its high half; the fold is
    // taken from the low bits) falls below a bound.
    std::vector<std::size_t> chosen;
    const std::size_t total = words.Size();
    const std::uint64_t bound =
        total <= kChoiceWordLimit ? std::uint64_t{1} << 32 : (std::uint64_t{1} << 32) * kChoiceWordLimit / total;
    for (std::size_t i = 0; i < total; ++i) {
        if ((SpellingHash(words[i]) >> 32) < bound) chosen.push_back(i);
    }

    std::vector<Level> levels;
    BuildLevels(words, chosen, maxOrder, levels);

    // For each fold: plain counts at every length, continuation counts below the longest, and
    // at length 0 how many symbols stood before each symbol.
    std::vector<Counts> plain(static_cast<std::size_t>(maxOrder) + 1);
    std::vector<Counts> continued(static_cast<std::size_t>(maxOrder) + 1);
    std::vector<double> knChance(static_cast<std::size_t>(maxOrder) + 1);
    std::vector<std::size_t> chain(static_cast<std::size_t>(maxOrder) + 1);
    for (int fold = 0; fold < kChoiceFolds; ++fold) {
        for (int length = 1; length <= maxOrder; ++length) {
            const Level& level = levels[static_cast<std::size_t>(length)];
            Counts& counts = plain[static_cast<std::size_t>(length)];
            counts.count.resize(level.keys.size());
            for (std::size_t step = 0; step < level.keys.size(); ++step) {
                counts.count[step] = level.totals[step] - level.foldCounts[step * kChoiceFolds + fold];
            }
            counts.Summarise(level);
        }
        for (int length = 0; length < maxOrder; ++length) {
            const std::size_t steps = length == 0 ? kMatrixSize : levels[static_cast<std::size_t>(length)].keys.size();
            Counts& counts = continued[static_cast<std::size_t>(length)];
            counts.count.assign(steps, 0);
            if (length > 0) {
                const Level& level = levels[static_cast<std::size_t>(length)];
                for (std::size_t step = 0; step < steps; ++step) {
                    if (level.startsWord[step])
                        counts.count[step] = plain[static_cast<std::size_t>(length)].count[step];
                }
            }
            const Level& longer = levels[static_cast<std::size_t>(length) + 1];
            const std::vector<std::uint32_t>& longerCounts = plain[static_cast<std::size_t>(length) + 1].count;
            for (std::size_t step = 0; step < longer.keys.size(); ++step) {
                if (longerCounts[step] != 0) ++counts.count[longer.parent[step]];
            }
            if (length > 0) counts.Summarise(levels[static_cast<std::size_t>(length)]);
        }
        // Length 0: one row of every symbol.
        Counts& base = continued[0];
        std::array<std::uint64_t, 4> countOfCounts{};
        std::uint64_t baseTotal = 0;
        std::array<std::uint32_t, 3> baseSteps{};
        std::uint64_t alphabet = 0;
        for (const std::uint32_t n : base.count) {
            if (n == 0) continue;
            ++alphabet;
            baseTotal += n;
            ++baseSteps[n < 3 ? n - 1 : 2];
            if (n <= 4) ++countOfCounts[n - 1];
        }
        base.discounts = EstimateDiscounts(countOfCounts);
        std::uint64_t baseMass = 0;
        for (std::size_t i = 0; i < 3; ++i) baseMass += baseSteps[i] * base.discounts.millionths[i];

        // The held-out steps, each under its longest context: every step of the longest length,
        // and shorter ones only where the context is the whole word so far.
        for (int top = 1; top <= maxOrder; ++top) {
            const Level& level = levels[static_cast<std::size_t>(top)];
            for (std::size_t step = 0; step < level.keys.size(); ++step) {
                const std::uint32_t times = level.foldCounts[step * kChoiceFolds + fold];
                if (times == 0 || (top < maxOrder && !level.startsWord[step])) continue;
                const auto next = static_cast<std::size_t>(level.keys[step] & 0xFF);
                // A symbol no training word has: no candidate can make it, so none is scored on it.
                if (base.count[next] == 0) continue;
                chain[static_cast<std::size_t>(top)] = step;
                for (int length = top; length > 1; --length) {
                    chain[static_cast<std::size_t>(length) - 1] =
                        levels[static_cast<std::size_t>(length)].parent[chain[static_cast<std::size_t>(length)]];
                }
                double lower = 0;
                if (anyKneserNey) {
                    const std::uint64_t n = base.count[next];
                    lower = InterpolatedChance(n * kDiscountScale - base.discounts.For(n), baseMass,
                                               baseTotal * kDiscountScale, 1.0 / static_cast<double>(alphabet));
                    for (int length = 1; length <= top; ++length) {
                        const auto at = static_cast<std::size_t>(length);
                        knChance[at] = plain[at].Chance(levels[at], chain[at], lower);
                        if (length < maxOrder) lower = continued[at].Chance(levels[at], chain[at], lower);
                    }
                }
                for (int order = 1; anyBackoff && order <= maxOrder; ++order) {
                    int length = std::min(order, top);
                    const auto rowTotal = [&](int at) {
                        const auto i = static_cast<std::size_t>(at);
                        return plain[i].rowTotal[levels[i].rowOf[chain[i]]];
                    };
                    while (length > 1 && rowTotal(length) == 0) --length;
                    const auto at = static_cast<std::size_t>(length);
                    backoff[static_cast<std::size_t>(order)] = {plain[at].count[chain[at]], rowTotal(length)};
                }
                for (Candidate& candidate : candidates) {
                    const ModelSettings& settings = candidate.figure.settings;
                    double chance = 0;
                    if (settings.smoothing == Smoothing::KneserNey) {
                        chance = settings.order <= top ? knChance[static_cast<std::size_t>(settings.order)] : lower;
                    } else {
                        const auto [n, rowTotal] = backoff[static_cast<std::size_t>(settings.order)];
                        if (settings.priorMillionths == 0) {
                            chance = rowTotal == 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(rowTotal);
                        } else {
                            const std::uint64_t weight = n * kPriorScale + settings.priorMillionths;
                            const std::uint64_t weights = rowTotal * kPriorScale + settings.priorMillionths * alphabet;
                            chance = static_cast<double>(weight) / static_cast<double>(weights);
                        }
                    }
                    candidate.figure.symbols += times;
                    if (chance > 0) {
                        candidate.product.Multiply(chance, times);
                    } else {
                        candidate.figure.impossible += times;
                    }
                }
            }
        }
        ReportProgress(progress, static_cast<std::uint64_t>(fold) + 1, kChoiceFolds);
    }

    ModelChoice choice;
    choice.wordsUsed = chosen.size();
    for (Candidate& candidate : candidates) {
        candidate.figure.log2Sum = candidate.product.Log2();
        choice.candidates.push_back(candidate.figure);
    }
    const HeldOutFigure* best = &choice.candidates.front();
    for (const HeldOutFigure& figure : choice.candidates) {
        if (figure.BetterThan(*best)) best = &figure;
    }
    choice.figure = *best;
    choice.settings = best->settings;
    return choice;
}

}  // namespace nanakamado
