#include "model/step_counts.h"

#include <algorithm>
#include <cmath>

#include "text/kana_spelling.h"

namespace nanakamado {
namespace {

// One step up the interpolation: (discounted + mass × lower) ÷ total, all in millionths but the
// chances.
double InterpolatedChance(std::uint64_t discounted, std::uint64_t mass, std::uint64_t total, double lower) {
    const double shared = static_cast<double>(mass) * lower;
    return (static_cast<double>(discounted) + shared) / static_cast<double>(total);
}

}  // namespace

Discounts EstimateDiscounts(const std::array<std::uint64_t, 4>& countOfCounts) {
    const double n1 = static_cast<double>(countOfCounts[0]);
    const double n2 = static_cast<double>(countOfCounts[1]);
    const double n3 = static_cast<double>(countOfCounts[2]);
    const double n4 = static_cast<double>(countOfCounts[3]);
    const double y = n1 + 2 * n2 > 0 ? n1 / (n1 + 2 * n2) : 0.5;
    std::array<double, 3> d{};
    d[0] = y;
    // Products and quotients one at a time: no fused step may round them differently elsewhere.
    const auto estimate = [&](std::size_t i, double count, double next) {
        const double shortfall = static_cast<double>(i + 2) * y * next / count;
        const double discount = static_cast<double>(i + 1) - shortfall;
        d[i] = discount > 0 && discount <= static_cast<double>(i + 1) ? discount : d[i - 1];
    };
    if (n2 > 0) {
        estimate(1, n2, n3);
    } else {
        d[1] = d[0];
    }
    if (n3 > 0) {
        estimate(2, n3, n4);
    } else {
        d[2] = d[1];
    }
    Discounts discounts;
    for (std::size_t i = 0; i < d.size(); ++i) {
        discounts.millionths[i] = static_cast<std::uint64_t>(std::llround(d[i] * kDiscountScale));
    }
    return discounts;
}

double LevelCounts::Chance(StepPlace place, double lower) const {
    const std::uint64_t total = TotalAt(place);
    if (total == 0) return lower;  // a context the list never had leaves the step to a shorter one
    return InterpolatedChance(Discounted(CountAt(place)), rowMass[place.row], total * kDiscountScale, lower);
}

void LevelCounts::Summarise(const StepLevel& level) {
    const std::size_t rows = level.rowBegin.size();
    rowTotal.assign(rows, 0);
    std::vector<std::array<std::uint64_t, 3>> rowSteps(rows);  // steps counted 1, 2, and 3 or more times
    std::array<std::uint64_t, 4> countOfCounts{};
    for (std::size_t step = 0; step < count.size(); ++step) {
        const std::uint64_t n = count[step];
        if (n == 0) continue;
        const std::uint32_t row = level.rowOf[step];
        rowTotal[row] += n;
        ++rowSteps[row][n < 3 ? n - 1 : 2];
        if (n <= 4) ++countOfCounts[n - 1];
    }
    discounts = EstimateDiscounts(countOfCounts);
    rowMass.assign(rows, 0);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t i = 0; i < 3; ++i) rowMass[row] += rowSteps[row][i] * discounts.millionths[i];
    }
}

double BaseCounts::Chance(int symbol) const {
    if (total == 0) return 0.0;
    // Symbols of the list share the discounts evenly; others never follow anything.
    const std::uint64_t n = count[static_cast<std::size_t>(symbol)];
    const double even = n != 0 ? 1.0 / static_cast<double>(symbols) : 0.0;
    return InterpolatedChance(n * kDiscountScale - discounts.For(n), mass, total, even);
}

StepCounts::StepCounts(const StepLevels& levels)
    : plain_(static_cast<std::size_t>(levels.Longest()) + 1),
      continued_(static_cast<std::size_t>(std::max(levels.Longest(), 1))) {
    for (int length = 1; length <= levels.Longest(); ++length) Plain(length).assign(levels[length].keys.size(), 0);
}

void StepCounts::Derive(const StepLevels& levels) {
    const int longest = levels.Longest();
    for (int length = 1; length <= longest; ++length)
        plain_[static_cast<std::size_t>(length)].Summarise(levels[length]);
    for (int length = 1; length < longest; ++length) {
        // Each step once for every different symbol that stood before it; a context that starts
        // the word has nothing before it and keeps its plain counts, and only those.
        const StepLevel& level = levels[length];
        const std::vector<std::uint64_t>& plain = Plain(length);
        LevelCounts& counts = continued_[static_cast<std::size_t>(length)];
        counts.count.assign(level.keys.size(), 0);
        for (std::size_t step = 0; step < level.keys.size(); ++step) {
            if (level.startsWord[step]) counts.count[step] = plain[step];
        }
        const StepLevel& longer = levels[length + 1];
        const std::vector<std::uint64_t>& longerCounts = Plain(length + 1);
        for (std::size_t step = 0; step < longer.keys.size(); ++step) {
            const std::uint32_t shorter = longer.parent[step];
            if (longerCounts[step] != 0 && !level.startsWord[shorter]) ++counts.count[shorter];
        }
        counts.Summarise(level);
    }
    // Following anything: how many different symbols stood before each symbol.
    base_ = BaseCounts{};
    base_.count.assign(kMatrixSize, 0);
    if (longest >= 1) {
        const StepLevel& level = levels[1];
        const std::vector<std::uint64_t>& plain = Plain(1);
        for (std::size_t step = 0; step < level.keys.size(); ++step) {
            if (plain[step] != 0) ++base_.count[level.parent[step]];
        }
    }
    std::array<std::uint64_t, 4> countOfCounts{};
    for (const std::uint64_t n : base_.count) {
        if (n == 0) continue;
        ++base_.symbols;
        if (n <= 4) ++countOfCounts[n - 1];
    }
    base_.discounts = EstimateDiscounts(countOfCounts);
    for (const std::uint64_t n : base_.count) {
        base_.total += n * kDiscountScale;
        base_.mass += base_.discounts.For(n);
    }
    ExcludeUnwritten();
}

void StepCounts::ExcludeUnwritten() {
    excludedCount_.assign(kMatrixSize, 0);
    excludedBase_.assign(kMatrixSize, 0.0);
    for (int from = 0; from + 1 < kMatrixSize; ++from) {
        for (int to = 0; to + 1 < kMatrixSize; ++to) {
            if (!IsUnwrittenStep(from, to) || !base_.Uses(to)) continue;
            ++excludedCount_[static_cast<std::size_t>(from)];
            excludedBase_[static_cast<std::size_t>(from)] += base_.Chance(to);
        }
    }
}

void StepCounts::KneserNeyChances(const StepChain& chain, int maxOrder, std::span<double> byOrder) const {
    // Up the lengths: each length's plain counts over the shorter ones' continuation counts, for
    // a model of that order; its continuation counts for a longer one. A spelling no katakana word
    // has starts from nothing below one symbol, so it keeps only what the counts give it; beside
    // the step goes what all such steps lose, the share each context passes down to them.
    double lower = IsUnwrittenStep(chain.previous, chain.next) ? 0.0 : base_.Chance(chain.next);
    double lowerExcluded = excludedBase_[static_cast<std::size_t>(chain.previous)];
    std::array<double, kMaxContextOrder + 1> excluded{};
    const int top = std::min(chain.top, maxOrder);
    for (int length = 1; length <= top; ++length) {
        const StepPlace place = chain.at[static_cast<std::size_t>(length)];
        const StepPlace row{place.row, kNoIndex};
        const LevelCounts& plain = plain_[static_cast<std::size_t>(length)];
        byOrder[static_cast<std::size_t>(length)] = plain.Chance(place, lower);
        excluded[static_cast<std::size_t>(length)] = plain.Chance(row, lowerExcluded);
        if (length < maxOrder) {
            const LevelCounts& continued = continued_[static_cast<std::size_t>(length)];
            lower = continued.Chance(place, lower);
            lowerExcluded = continued.Chance(row, lowerExcluded);
        }
    }
    // A word shorter than the order: its whole context, at a lower length.
    for (int length = top + 1; length <= maxOrder; ++length) {
        byOrder[static_cast<std::size_t>(length)] = lower;
        excluded[static_cast<std::size_t>(length)] = lowerExcluded;
    }
    for (int length = 1; length <= maxOrder; ++length) {
        double& chance = byOrder[static_cast<std::size_t>(length)];
        chance /= 1.0 - excluded[static_cast<std::size_t>(length)];
    }
}

BackoffStep StepCounts::Backoff(const StepChain& chain, int order) const {
    int length = std::min(order, chain.top);
    const auto place = [&](int at) { return chain.at[static_cast<std::size_t>(at)]; };
    const auto level = [&](int at) -> const LevelCounts& { return plain_[static_cast<std::size_t>(at)]; };
    while (length > 1 && level(length).TotalAt(place(length)) == 0) --length;
    if (length < 1) return {};
    return {length, level(length).CountAt(place(length)), level(length).TotalAt(place(length))};
}

double StepCounts::Chance(const StepChain& chain, const ModelSettings& settings) const {
    if (!base_.Uses(chain.next)) return 0.0;
    if (settings.smoothing == Smoothing::KneserNey) {
        std::array<double, kMaxContextOrder + 1> byOrder{};
        KneserNeyChances(chain, settings.order, byOrder);
        return byOrder[static_cast<std::size_t>(settings.order)];
    }
    const BackoffStep step = Backoff(chain, settings.order);
    const AdditivePrior prior = Prior(settings.priorMillionths);
    const std::uint64_t total = prior.Total(step.total, Excluded(chain.previous));
    const std::uint64_t weight =
        IsUnwrittenStep(chain.previous, chain.next) ? prior.Counted(step.count) : prior.Weight(step.count);
    return total == 0 ? 0.0 : static_cast<double>(weight) / static_cast<double>(total);
}

}  // namespace nanakamado
