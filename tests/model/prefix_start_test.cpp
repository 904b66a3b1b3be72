#include "model/prefix_start.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/context_model.h"
#include "model/kneser_ney_model.h"
#include "model/name_generator.h"
#include "test_support.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

using test::U16;
using test::U16Lines;
using test::Utf8;

// Names of one to six characters. A walk cut short after seven draws has spelled seven
// characters or more, so it could never have become a name: cutting it loses nothing.
constexpr LengthLimits kOneToSix{LengthMode::Fixed, LengthMode::Fixed, 1, 6};
constexpr int kDrawsBeforeTheCut = 7;

// ■ starts キ twice, キャ and ア once each; after ア come キ twice and キャ once. No ・.
const std::vector<std::string> kWords = {"キャア", "キアキ", "キキャ", "アキャ", "アキア"};

struct Models {
    std::shared_ptr<NameModel> bigrams = std::make_shared<NameModel>();
    std::shared_ptr<ContextModel> contexts;

    explicit Models(const std::vector<std::string>& words, int order = 2) {
        const std::vector<std::u16string> lines = U16Lines(words);
        BuildNameModel(lines, kOneToSix, *bigrams);
        ContextCounter counter(order);
        for (const auto& line : lines) counter.AddLine(line);
        contexts = std::make_shared<ContextModel>(bigrams, counter, 0);
    }
};

// Follows every sequence of draws that walk() can make, each with its chance: walk() runs once
// for each sequence, on a random source whose draws replay it. Returns the chance of each name
// walk() gives (nothing: no name), divided by the chance that it gives one.
std::map<std::string, double> EveryWalk(const std::function<std::optional<std::u16string>(RandomSource&)>& walk) {
    std::vector<std::uint64_t> choices;
    std::vector<std::uint64_t> bounds;
    std::map<std::string, double> chances;
    double named = 0;
    for (;;) {
        std::size_t at = 0;
        double chance = 1;
        RandomSource random([&](std::uint64_t bound) {
            if (at == choices.size()) {
                choices.push_back(0);
                bounds.push_back(bound);
            }
            chance /= static_cast<double>(bound);
            return choices[at++];
        });
        if (const std::optional<std::u16string> name = walk(random)) {
            chances[Utf8(*name)] += chance;
            named += chance;
        }
        choices.resize(at);
        bounds.resize(at);
        while (!choices.empty() && choices.back() + 1 == bounds.back()) {
            choices.pop_back();
            bounds.pop_back();
        }
        if (choices.empty()) break;
        ++choices.back();
    }
    for (auto& [name, chance] : chances) chance /= named;
    return chances;
}

std::function<bool()> CutAfterDraws(int& draws) {
    return [&draws] { return ++draws > kDrawsBeforeTheCut; };
}

bool StartsWithAny(const std::u16string& name, const std::vector<std::u16string>& prefixes) {
    for (const auto& prefix : prefixes) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// The chance of each name among the walks from the boundary that a filter keeps.
template <typename Model>
std::map<std::string, double> Filtered(const Model& model, const NameModel& bigrams,
                                       const std::vector<std::u16string>& prefixes) {
    return EveryWalk([&](RandomSource& random) -> std::optional<std::u16string> {
        int draws = 0;
        WalkOutcome walk = WalkName(model, random, CutAfterDraws(draws));
        if (!LastPartFits(walk, bigrams) || !StartsWithAny(walk.candidate, prefixes)) return std::nullopt;
        return walk.candidate;
    });
}

// The same among the walks that open with the prefixes; every one of them starts with one.
template <typename Model>
std::map<std::string, double> Opened(const Model& model, const NameModel& bigrams,
                                     const std::vector<std::u16string>& prefixes) {
    const std::optional<PrefixStart> start = PrefixStart::Plan(model, prefixes);
    EXPECT_TRUE(start && !start->Impossible());
    if (!start) return {};
    return EveryWalk([&](RandomSource& random) -> std::optional<std::u16string> {
        int draws = 0;
        WalkOutcome walk = WalkName(model, random, CutAfterDraws(draws), &*start);
        EXPECT_TRUE(StartsWithAny(walk.candidate, prefixes)) << Utf8(walk.candidate);
        if (!LastPartFits(walk, bigrams)) return std::nullopt;
        return walk.candidate;
    });
}

void ExpectSameChances(const std::map<std::string, double>& opened, const std::map<std::string, double>& filtered) {
    ASSERT_GE(filtered.size(), 3U) << "too few names to tell distributions apart";
    EXPECT_EQ(opened.size(), filtered.size());
    for (const auto& [name, chance] : filtered) {
        const auto it = opened.find(name);
        ASSERT_NE(it, opened.end()) << name << " is never made";
        EXPECT_NEAR(it->second, chance, 1e-12) << name;
    }
}

// Walks that open with the prefix give each name the chance it has among the walks from the
// boundary that start with it: every draw of both is followed, on the bigram model and on an
// order-2 context model, for a prefix completed by two symbols of different weights (キ, キャ)
// and for one reached through a symbol every opening shares (ア, then キ or キャ).
TEST(PrefixStartTest, OpenedWalksMakeEachNameWithTheChanceFilteringGivesIt) {
    const Models models(kWords);
    for (const char* prefix : {"キ", "アキ", "キア", "キアキ"}) {
        SCOPED_TRACE(prefix);
        const std::vector<std::u16string> prefixes = {U16(prefix)};
        {
            SCOPED_TRACE("bigrams");
            ExpectSameChances(Opened(*models.bigrams, *models.bigrams, prefixes),
                              Filtered(*models.bigrams, *models.bigrams, prefixes));
        }
        {
            SCOPED_TRACE("order 2");
            ExpectSameChances(Opened(*models.contexts, *models.bigrams, prefixes),
                              Filtered(*models.contexts, *models.bigrams, prefixes));
        }
    }
    // Two prefixes that part only at their last symbol open the walks too.
    const std::vector<std::u16string> both = {U16("アキ"), U16("アキャ")};
    ExpectSameChances(Opened(*models.contexts, *models.bigrams, both),
                      Filtered(*models.contexts, *models.bigrams, both));
}

// Kneser–Ney lets every symbol of the list follow anything, so its walks cannot be followed draw
// by draw as above; its openings are checked where they come from instead: キ and キャ complete
// the prefix キ, each drawn with its chance after the boundary relative to the other's.
TEST(PrefixStartTest, KneserNeyOpeningsAreDrawnWithTheirChances) {
    const Models models(kWords);
    ContextCounter counter(2);
    for (const auto& line : U16Lines(kWords)) counter.AddLine(line);
    const KneserNeyModel smoothed(models.bigrams, counter);
    const std::optional<PrefixStart> start = PrefixStart::Plan(smoothed, std::vector<std::u16string>{U16("キ")});
    ASSERT_TRUE(start && !start->Impossible());
    EXPECT_TRUE(start->Path().empty());

    // The draw below which DrawLast gives its first symbol: its share of the draw's bound.
    std::uint64_t bound = 0;
    const auto lastFor = [&](std::uint64_t draw) {
        RandomSource random([&](std::uint64_t b) {
            bound = b;
            return draw;
        });
        return start->DrawLast(random);
    };
    const int first = lastFor(0);
    const int second = lastFor(bound - 1);
    ASSERT_NE(first, second);
    std::uint64_t low = 0;
    std::uint64_t high = bound - 1;  // lastFor(low) is first, lastFor(high) is second
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (lastFor(middle) == first ? low : high) = middle;
    }
    const int ki = WordSymbols(U16("キ")).front();
    const int kya = WordSymbols(U16("キャ")).front();
    EXPECT_EQ(std::min(ki, kya), first);
    EXPECT_EQ(std::max(ki, kya), second);
    const SymbolHistory boundary;
    const double share =
        smoothed.Chance(boundary, first) / (smoothed.Chance(boundary, ki) + smoothed.Chance(boundary, kya));
    EXPECT_NEAR(static_cast<double>(high) / static_cast<double>(bound), share, 1e-9);
    EXPECT_GT(share, 0.05);
    EXPECT_LT(share, 0.95);
}

TEST(PrefixStartTest, ModelsThatCannotOpenExactlyAreLeftToTheFilter) {
    const Models models(kWords);
    // ア and キ lead to openings of their own: the chances of the two branches are not whole
    // numbers of one draw.
    const std::vector<std::u16string> parting = {U16("アキ"), U16("キア")};
    EXPECT_FALSE(PrefixStart::Plan(*models.bigrams, parting));
    EXPECT_FALSE(PrefixStart::Plan(*models.contexts, parting));
    // With ・ a dropped part may leave a later one to start the name.
    std::vector<std::string> dotted = kWords;
    dotted.push_back("ア・キ");
    const Models withDot(dotted);
    EXPECT_FALSE(PrefixStart::Plan(*withDot.bigrams, std::vector<std::u16string>{U16("キ")}));
    EXPECT_FALSE(PrefixStart::Plan(*withDot.contexts, std::vector<std::u16string>{U16("キ")}));
}

TEST(PrefixStartTest, APrefixNoWalkCanSpellIsImpossible) {
    const Models models(kWords);
    for (const char* prefix : {"ヴ", "キキキ", "ア・", "キャキャ"}) {
        SCOPED_TRACE(prefix);
        const std::vector<std::u16string> prefixes = {U16(prefix)};
        const auto bigrams = PrefixStart::Plan(*models.bigrams, prefixes);
        ASSERT_TRUE(bigrams);
        EXPECT_TRUE(bigrams->Impossible());
        const auto contexts = PrefixStart::Plan(*models.contexts, prefixes);
        ASSERT_TRUE(contexts);
        EXPECT_TRUE(contexts->Impossible());
    }
    // キキャ is a word: the walks that open with キキ draw キャ after キ, which spells キキャ.
    // And キャ opens with the one symbol キャ: キ, then a small ャ of its own, is no walk of these.
    for (const char* prefix : {"キキ", "キャ"}) {
        const auto start = PrefixStart::Plan(*models.contexts, std::vector<std::u16string>{U16(prefix)});
        ASSERT_TRUE(start) << prefix;
        EXPECT_FALSE(start->Impossible()) << prefix;
    }
}

}  // namespace
}  // namespace nanakamado
