/*
 * Predicts the next symbol with discounted counts: each count gives up a little of itself, and
 * what a context's steps give up goes to the next shorter context. The constructor turns bigram
 * and longer steps into one table of rows by context length, then builds a base distribution for
 * following anything. Drawing starts at the longest context and falls down to the base; computing
 * a chance climbs the same rows from the base upwards, so both describe one distribution. This
 * holds only while each row's total and given-up mass stay at the same index as the row itself.
 */
#include "model/kneser_ney_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/fixed_log.h"

namespace nanakamado {
namespace {

using Steps = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// The latest symbol sits in the lowest byte, so masking keeps the latest `count` symbols and drops
// the older ones. count must stay below 8, or the shift would reach the full 64 bits.
std::uint64_t LowSymbols(std::uint64_t context, int count) {
    return context & ((std::uint64_t{1} << (8 * count)) - 1);
}

// A context of `length` symbols that starts the word: its oldest symbol is the boundary.
bool StartsTheWord(std::uint64_t context, int length) {
    return ((context >> (8 * (length - 1))) & 0xFF) == static_cast<std::uint64_t>(kBoundarySymbol);
}

// Each context of length + 1 less its oldest symbol, with how many different symbols stood there.
Steps ContinuationSteps(std::span<const std::pair<std::uint64_t, std::uint64_t>> longer, int length) {
    std::vector<std::uint64_t> shorter;
    shorter.reserve(longer.size());
    for (const auto& [key, count] : longer) {
        shorter.push_back(StepKey(length, LowSymbols(StepContext(key), length), StepNext(key)));
    }
    std::sort(shorter.begin(), shorter.end());
    Steps steps;
    for (const std::uint64_t key : shorter) {
        if (!steps.empty() && steps.back().first == key) {
            ++steps.back().second;
        } else {
            steps.emplace_back(key, 1);
        }
    }
    return steps;
}

}  // namespace

// Works from how many steps were seen exactly once, twice, three and four times. With 100, 50, 30
// and 20, y is 100 / 200 = 0.5, and the discounts are 0.5, 2 − 3 × 0.5 × 30 / 50 = 1.1 and 3 − 4 ×
// 0.5 × 20 / 30 ≈ 1.667.
Discounts EstimateDiscounts(const std::array<std::uint64_t, 4>& countOfCounts) {
    const double n1 = static_cast<double>(countOfCounts[0]);
    const double n2 = static_cast<double>(countOfCounts[1]);
    const double n3 = static_cast<double>(countOfCounts[2]);
    const double n4 = static_cast<double>(countOfCounts[3]);
    // With no step seen once or twice the quotient would be 0 / 0, so one half stands in.
    const double y = n1 + 2 * n2 > 0 ? n1 / (n1 + 2 * n2) : 0.5;
    std::array<double, 3> d{};
    d[0] = y;
    // Products and quotients one at a time: no fused step may round them differently elsewhere.
    const auto estimate = [&](std::size_t i, double count, double next) {
        const double shortfall = static_cast<double>(i + 2) * y * next / count;
        const double discount = static_cast<double>(i + 1) - shortfall;
        // Small lists can push an estimate to zero or below; the discount before it is then
        // reused, which is why the second must be settled before the third. The upper bound keeps
        // a discount from exceeding the count it is taken from.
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
        // From here on discounts are whole numbers, so the weights and totals built from them, and
        // the draws over them, need no floating point.
        discounts.millionths[i] = static_cast<std::uint64_t>(std::llround(d[i] * kDiscountScale));
    }
    return discounts;
}

KneserNeyModel::KneserNeyModel(std::shared_ptr<const NameModel> bigrams, const ContextCounter& counter)
    : bigrams_(std::move(bigrams)), order_(counter.Order()), baseDiscounted_(kMatrixSize, 0) {
    // Steps of one symbol from the bigrams, then the counter's of 2 … order symbols, in key order.
    Steps steps;
    for (std::size_t from = 0; from < kMatrixSize; ++from) {
        for (std::size_t to = 0; to < kMatrixSize; ++to) {
            const auto count = static_cast<std::uint64_t>(bigrams_->BigramCounts[from][to]);
            if (count != 0) steps.emplace_back(StepKey(1, from, static_cast<int>(to)), count);
        }
    }
    const Steps longer = counter.SortedSteps();
    steps.insert(steps.end(), longer.begin(), longer.end());
    // Binary search works because the length is the top byte of a key: the one-symbol steps, made
    // in ascending order, come before all longer ones. The spans point into steps, which must not
    // change after this.
    const auto ofLength = [&](int length) {
        const auto before = [](const std::pair<std::uint64_t, std::uint64_t>& step, std::uint64_t key) {
            return step.first < key;
        };
        const auto first = std::lower_bound(steps.begin(), steps.end(), StepKey(length, 0, 0), before);
        const auto last = std::lower_bound(first, steps.end(), StepKey(length + 1, 0, 0), before);
        return std::span<const std::pair<std::uint64_t, std::uint64_t>>(steps).subspan(
            static_cast<std::size_t>(first - steps.begin()), static_cast<std::size_t>(last - first));
    };

    for (int length = 1; length <= order_; ++length) {
        const auto counted = ofLength(length);
        // No longer context exists to count predecessors from, so the longest length keeps its
        // plain counts.
        if (length == order_) {
            AddRows(Steps(counted.begin(), counted.end()), length);
            continue;
        }
        // A context that starts the word keeps its plain counts, and only those: a word whose
        // symbols include the boundary (a character no table names) must not count it twice.
        Steps level;
        for (const auto& step : ContinuationSteps(ofLength(length + 1), length)) {
            if (!StartsTheWord(StepContext(step.first), length)) level.push_back(step);
        }
        for (const auto& step : counted) {
            if (StartsTheWord(StepContext(step.first), length)) level.push_back(step);
        }
        // The two lists were joined end to end; AddRows needs the steps of one context next to
        // each other.
        std::sort(level.begin(), level.end());
        AddRows(level, length);
    }

    // Following anything: how many different symbols stood before each symbol.
    std::vector<std::uint64_t> before(kMatrixSize, 0);
    // Each pair of neighbours occurs once among these steps, so adding one per step counts
    // distinct predecessors, whatever the pair's frequency.
    for (const auto& [key, count] : ofLength(1)) ++before[static_cast<std::size_t>(StepNext(key))];
    std::array<std::uint64_t, 4> countOfCounts{};
    for (const std::uint64_t n : before) {
        if (n >= 1 && n <= 4) ++countOfCounts[n - 1];
    }
    discounts_[0] = EstimateDiscounts(countOfCounts);
    for (std::size_t symbol = 0; symbol < kMatrixSize; ++symbol) {
        const std::uint64_t n = before[symbol];
        if (n == 0) continue;
        // Symbols are visited in ascending order, which the binary search in BaseChance relies on.
        alphabet_.push_back(static_cast<std::uint8_t>(symbol));
        const std::uint64_t discount = discounts_[0].For(n);
        baseDiscounted_[symbol] = n * kDiscountScale - discount;
        base_.total += n * kDiscountScale;
        base_.mass += discount;
    }
}

void KneserNeyModel::AddRows(const Steps& steps, int length) {
    std::array<std::uint64_t, 4> countOfCounts{};
    for (const auto& step : steps) {
        if (step.second <= 4) ++countOfCounts[step.second - 1];
    }
    const Discounts& discounts = discounts_[static_cast<std::size_t>(length)] = EstimateDiscounts(countOfCounts);
    for (const auto& [key, count] : steps) {
        const std::uint64_t rowKey = StepKey(length, StepContext(key), 0);
        const std::size_t rows = rows_.Size();
        const std::uint64_t discount = discounts.For(count);
        rows_.Add(rowKey, static_cast<std::uint8_t>(StepNext(key)), count * kDiscountScale - discount);
        // A grown row count means this step opened a new context, so its share is added at the
        // same index.
        if (rows_.Size() != rows) shares_.emplace_back();
        shares_.back().total += count * kDiscountScale;
        shares_.back().mass += discount;
    }
}

std::size_t KneserNeyModel::ContextCount() const {
    // One-symbol contexts have rows here too, but their keys sort below this one and are left out
    // of the count.
    return rows_.RowsFrom(StepKey(2, 0, 0));
}

// The next-symbol byte is 0, as in the row keys AddRows makes. Callers keep length within the
// history.
const KneserNeyModel::Row* KneserNeyModel::FindRow(const SymbolHistory& history, int length) const {
    return rows_.Find(StepKey(length, history.Last(length), 0));
}

double KneserNeyModel::BaseChance(int symbol) const {
    // An empty model has no total to divide by.
    if (base_.total == 0) return 0.0;
    // Symbols of the list share the discounts evenly; others never follow anything.
    const bool used = std::binary_search(alphabet_.begin(), alphabet_.end(), static_cast<std::uint8_t>(symbol));
    const double even = used ? 1.0 / static_cast<double>(alphabet_.size()) : 0.0;
    const std::uint64_t discounted = baseDiscounted_[static_cast<std::size_t>(symbol)];
    return InterpolatedChance(discounted, base_.mass, base_.total, even);
}

int KneserNeyModel::Draw(const SymbolHistory& history, RandomSource& random) const {
    for (int length = std::min(order_, history.Length()); length >= 1; --length) {
        const Row* row = FindRow(history, length);
        if (row == nullptr) continue;  // a context the list never had leaves the draw to a shorter one
        const Share& share = shares_[rows_.IndexOf(*row)];
        // With a total of 4 and a mass of 2, half of the draws pick from this row and half move
        // on, where a fresh number is drawn against the shorter context's own total.
        const std::uint64_t draw = random.Below(share.total);
        if (draw >= share.total - share.mass) continue;  // the discounts' share: the shorter context draws
        return rows_.Pick(*row, draw);
    }
    if (base_.total == 0) return kNoSymbol;
    std::uint64_t draw = random.Below(base_.total);
    if (draw < base_.total - base_.mass) {
        for (const std::uint8_t symbol : alphabet_) {
            const std::uint64_t weight = baseDiscounted_[symbol];
            if (draw < weight) return symbol;
            draw -= weight;
        }
    }
    // Reached when the draw lands in the base's discounts, since the weights above cover
    // everything below them. The alphabet is not empty here, because a zero total has already
    // returned.
    return alphabet_[static_cast<std::size_t>(random.Below(alphabet_.size()))];
}

// Each pass takes the chance so far as the shorter context's answer. A weight of 0.5 in a row with
// total 4 and mass 2, over a shorter chance of 0.2, gives 0.5 / 4 + 2 / 4 × 0.2 = 0.225. Missing
// rows are skipped just as in Draw.
double KneserNeyModel::Chance(const SymbolHistory& history, int symbol) const {
    double chance = BaseChance(symbol);
    const int longest = std::min(order_, history.Length());
    for (int length = 1; length <= longest; ++length) {
        const Row* row = FindRow(history, length);
        if (row == nullptr) continue;
        const Share& share = shares_[rows_.IndexOf(*row)];
        chance = InterpolatedChance(rows_.WeightOf(*row, symbol), share.mass, share.total, chance);
    }
    return chance;
}

// A chance of 1 becomes 2^50, so the weights sum to about that, not exactly, and a chance below
// 2^-51 rounds to 0. Draw uses the rows' whole numbers instead of these.
std::vector<std::uint64_t> KneserNeyModel::NextWeights(const SymbolHistory& history) const {
    constexpr double kUnitsPerChance = 0x1p50;
    std::vector<std::uint64_t> weights(kMatrixSize, 0);
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
        weights[static_cast<std::size_t>(symbol)] =
            static_cast<std::uint64_t>(std::llround(Chance(history, symbol) * kUnitsPerChance));
    }
    return weights;
}

std::int64_t KneserNeyModel::MeanLogChance(std::span<const std::uint8_t> symbols) const {
    SymbolHistory history;
    std::int64_t sum = 0;
    for (const std::uint8_t symbol : symbols) {
        // The symbol is scored before it joins the history, so it never serves as its own context.
        // A symbol with chance 0 counts as 2^-62, which keeps the sum finite.
        sum += FixedLog2Chance(Chance(history, symbol));
        history.Push(symbol);
    }
    // The end of the word is one more scored step, hence the + 1 in the divisor, which also keeps
    // it above zero for an empty word.
    sum += FixedLog2Chance(Chance(history, kBoundarySymbol));
    return FixedMeanNatural(sum, static_cast<std::int64_t>(symbols.size() + 1));
}

}  // namespace nanakamado
