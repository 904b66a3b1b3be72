#include "model/prefix_start.h"

#include <algorithm>
#include <utility>

#include "model/symbol_spelling.h"
#include "text/katakana_tables.h"

namespace nanakamado {
namespace {

// Openings longer than this, or more nodes of the tree of openings than this, are left to the
// filter: working them out would cost more than the walks they spare.
constexpr int kMaxOpeningSymbols = 256;
constexpr std::size_t kMaxOpeningNodes = 100'000;

// The openings below one node of the tree: each a sequence of symbols whose spelling starts with
// a prefix, while the spelling of all but its last symbol does not yet.
struct Openings {
    enum class Shape {
        None,   // no opening
        Chain,  // a path of symbols, then one of several last symbols
        Other,  // openings that part earlier, or a tree too large to work out
    };
    Shape shape = Shape::None;
    std::vector<int> path;  // reversed: the deepest symbol first
    std::vector<int> last;
    std::vector<std::uint64_t> weights;
};

template <typename Weights>
class OpeningTree {
public:
    OpeningTree(std::span<const std::u16string> prefixes, const Weights& weights)
        : prefixes_(prefixes), weights_(weights) {}

    Openings Explore(const SymbolHistory& history, const std::u16string& spelled, int depth) {
        if (++nodes_ > kMaxOpeningNodes || depth >= kMaxOpeningSymbols) return {Openings::Shape::Other, {}, {}, {}};
        const std::vector<std::uint64_t> weights = weights_(history);
        Openings here;
        std::optional<std::pair<int, Openings>> below;  // the one symbol after which openings go on
        std::u16string next;
        for (int symbol = kBoundarySymbol + 1; symbol < kMatrixSize; ++symbol) {
            const std::uint64_t weight = weights[static_cast<std::size_t>(symbol)];
            if (weight == 0) continue;
            next = spelled;
            AppendSpelling(symbol, next);
            if (Completes(next)) {
                here.last.push_back(symbol);
                here.weights.push_back(weight);
            } else if (Leads(next)) {
                SymbolHistory after = history;
                after.Push(symbol);
                Openings deeper = Explore(after, next, depth + 1);
                if (deeper.shape == Openings::Shape::Other) return deeper;
                if (deeper.shape == Openings::Shape::None) continue;
                if (below) return {Openings::Shape::Other, {}, {}, {}};
                below.emplace(symbol, std::move(deeper));
            }
        }
        if (below && !here.last.empty()) return {Openings::Shape::Other, {}, {}, {}};
        if (below) {
            Openings chain = std::move(below->second);
            chain.path.push_back(below->first);
            return chain;
        }
        here.shape = here.last.empty() ? Openings::Shape::None : Openings::Shape::Chain;
        return here;
    }

private:
    // The spelling starts with a prefix: an opening ends here.
    bool Completes(const std::u16string& spelled) const {
        return std::any_of(prefixes_.begin(), prefixes_.end(),
                           [&](const std::u16string& prefix) { return spelled.starts_with(prefix); });
    }
    // The spelling is the start of a longer prefix: an opening may go on.
    bool Leads(const std::u16string& spelled) const {
        return std::any_of(prefixes_.begin(), prefixes_.end(), [&](const std::u16string& prefix) {
            return prefix.size() > spelled.size() && prefix.starts_with(spelled);
        });
    }

    std::span<const std::u16string> prefixes_;
    const Weights& weights_;
    std::size_t nodes_ = 0;
};

bool CanDrawMiddleDot(const NameModel& bigrams) {
    const auto dot = static_cast<std::size_t>(SymbolIndex(kMiddleDot));
    return std::any_of(bigrams.BigramCounts.begin(), bigrams.BigramCounts.end(),
                       [&](const NameModel::Row& row) { return row[dot] != 0; });
}

}  // namespace

template <typename Weights>
std::optional<PrefixStart> PrefixStart::PlanWith(const NameModel& bigrams, std::span<const std::u16string> prefixes,
                                                 const Weights& weights) {
    if (prefixes.empty() || CanDrawMiddleDot(bigrams)) return std::nullopt;
    OpeningTree<Weights> tree(prefixes, weights);
    Openings openings = tree.Explore(SymbolHistory(), std::u16string(), 0);
    if (openings.shape == Openings::Shape::Other) return std::nullopt;
    PrefixStart start;
    start.path_.assign(openings.path.rbegin(), openings.path.rend());
    start.last_ = std::move(openings.last);
    std::uint64_t sum = 0;
    for (const std::uint64_t weight : openings.weights) start.cumulative_.push_back(sum += weight);
    return start;
}

std::optional<PrefixStart> PrefixStart::Plan(const NameModel& model, std::span<const std::u16string> prefixes) {
    const auto weights = [&](const SymbolHistory& history) {
        const NameModel::Row& row = model.BigramCounts[static_cast<std::size_t>(history.Latest())];
        return std::vector<std::uint64_t>(row.begin(), row.end());
    };
    return PlanWith(model, prefixes, weights);
}

std::optional<PrefixStart> PrefixStart::Plan(const WalkModel& model, std::span<const std::u16string> prefixes) {
    const auto weights = [&](const SymbolHistory& history) { return model.NextWeights(history); };
    return PlanWith(model.Bigrams(), prefixes, weights);
}

int PrefixStart::DrawLast(RandomSource& random) const {
    if (last_.size() == 1) return last_.front();
    const std::uint64_t draw = random.Below(cumulative_.back());
    // The first symbol whose running sum exceeds the draw: each with its weight's share.
    const auto at = std::upper_bound(cumulative_.begin(), cumulative_.end(), draw);
    return last_[static_cast<std::size_t>(at - cumulative_.begin())];
}

}  // namespace nanakamado
