// No model makes a spelling that no katakana word has (text/kana_spelling.h) more often than its
// list's counts say, so never where the list lacks it: no smoothing gives such a step a share, its
// walks never spell one the list lacks, and the chances after the same symbol still add up to one.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/context_counter.h"
#include "model/model_choice.h"
#include "model/name_generator.h"
#include "model/word_symbol_list.h"
#include "test_support.h"
#include "text/kana_spelling.h"
#include "text/word_symbols.h"
#include "walk_fixtures.h"

namespace nanakamado {
namespace {

using test::History;
using test::kNoLimits;
using test::Symbol;
using test::U16;
using test::U16Lines;
using test::Utf8;

// The symbols ッ, ン, ー and the small ァ stand in the list, none where no word has them.
const std::vector<std::u16string> kWords = U16Lines({"アッカ", "カン", "カーナ", "アァナ", "ナーン"});

std::shared_ptr<const WalkModel> Model(const std::vector<std::u16string>& lines, const ModelSettings& settings) {
    auto bigrams = std::make_shared<NameModel>();
    BuildNameModel(lines, kNoLimits, *bigrams);
    ContextCounter counter(settings.order);
    for (const auto& line : lines) counter.AddLine(line);
    return MakeWalkModel(bigrams, counter, settings);
}

// Every smoothing, and the settings --auto chooses for the list.
std::vector<ModelSettings> EverySmoothing(const std::vector<std::u16string>& lines) {
    WordSymbolList symbols;
    for (const auto& line : lines) symbols.AddLine(line);
    std::vector<ModelSettings> settings = {
        {Smoothing::Backoff, 1, 1'000'000}, {Smoothing::Backoff, 3, 10'000}, {Smoothing::KneserNey, 1, 0},
        {Smoothing::KneserNey, 2, 0},       {Smoothing::KneserNey, 4, 0},
    };
    settings.push_back(ChooseModel(symbols, ChoiceRequest{}).settings);
    return settings;
}

// After each history, the step the table names: ー, ッ, ン or a small kana first; ッ before a
// vowel (a small one too), ン, ー or the end; ー after ッ, ン or ー.
const struct {
    const char* history;
    const char* next;
} kUnwritten[] = {
    {"", "ー"},     {"", "ッ"},    {"", "ン"},     {"", "ァ"},     {"アッ", "ア"}, {"アッ", "ン"},
    {"アッ", "ー"}, {"アッ", "■"}, {"カン", "ー"}, {"カー", "ー"}, {"アッ", "ァ"},
};

TEST(UnwrittenSpellingsTest, NoSmoothingGivesThemAChanceAndTheRestAddsUpToOne) {
    for (const ModelSettings& settings : EverySmoothing(kWords)) {
        SCOPED_TRACE(testing::Message() << "smoothing " << static_cast<int>(settings.smoothing) << " order "
                                        << settings.order << " prior " << settings.priorMillionths);
        const auto model = Model(kWords, settings);
        for (const auto& c : kUnwritten) {
            EXPECT_EQ(model->Chance(History(c.history), Symbol(c.next)), 0.0) << c.history << " " << c.next;
            EXPECT_EQ(model->NextWeights(History(c.history))[static_cast<std::size_t>(Symbol(c.next))], 0U);
        }
        for (const char* history : {"", "アッ", "カン", "カー", "アッカ"}) {
            double sum = 0;
            for (int symbol = 0; symbol < kMatrixSize; ++symbol) sum += model->Chance(History(history), symbol);
            EXPECT_NEAR(sum, 1.0, 1e-9) << history;
        }
    }
}

bool HasUnwrittenSpelling(const std::u16string& name) {
    std::u16string framed = u"■" + name + u"■";
    for (std::size_t i = 1; i < framed.size(); ++i) {
        if (IsUnwrittenSpelling(framed[i - 1], framed[i])) return true;
    }
    return false;
}

TEST(UnwrittenSpellingsTest, NoWalkSpellsOne) {
    for (const ModelSettings& settings : EverySmoothing(kWords)) {
        SCOPED_TRACE(testing::Message() << "smoothing " << static_cast<int>(settings.smoothing) << " order "
                                        << settings.order << " prior " << settings.priorMillionths);
        const auto model = Model(kWords, settings);
        RandomSource random(3);
        for (int walk = 0; walk < 3'000; ++walk) {
            const std::u16string name = WalkName(*model, random).candidate;
            ASSERT_FALSE(HasUnwrittenSpelling(name)) << Utf8(name);
        }
    }
}

// Where the list has such a spelling, the models make it: ン first, ッ last, ー after ン.
TEST(UnwrittenSpellingsTest, AListThatHasOneMakesIt) {
    std::vector<std::u16string> lines = kWords;
    for (const char* word : {"ンナ", "カッ", "ンーカ"}) lines.push_back(U16(word));
    for (const ModelSettings& settings : EverySmoothing(lines)) {
        const auto model = Model(lines, settings);
        EXPECT_GT(model->Chance(History(""), Symbol("ン")), 0.0);
        EXPECT_GT(model->Chance(History("カッ"), Symbol("■")), 0.0);
        EXPECT_GT(model->Chance(History("ン"), Symbol("ー")), 0.0);
        // The others stay out.
        EXPECT_EQ(model->Chance(History(""), Symbol("ー")), 0.0);
        EXPECT_EQ(model->Chance(History("カッ"), Symbol("ア")), 0.0);
    }
}

// アッカ and カン, worked out by hand. Backoff at order 1 with a prior of 1 over the five symbols
// ■ アッカン: after ■ the list has ア and カ once each; ッ and ン cannot start a word, so the
// weights are ■ 1, ア 2, カ 2 (millions) of 5. After ッ only カ stands (once); ア, ン and the end
// cannot follow, ッ may: カ 2, ッ 1 of 3.
//
// Kneser–Ney at order 1: every step of one symbol was seen once (D1 = 1). Length 0: ア, ッ and ン
// have one symbol before them, カ and ■ two; Y = 3/7, D1 = 3/7, D2 = 2; the discounts' sum
// 9/7 + 4 = 37/7 shared over five symbols: P0 = 57/245 for ア ッ ン, 37/245 for カ and ■. After ■
// both counts are discounted away, so each symbol keeps its P0; ッ and ン (114/245) go, and the
// rest share 131/245: ア 57/131, カ 37/131, ■ 37/131.
TEST(UnwrittenSpellingsTest, ChancesAreTheValuesWorkedOutByHand) {
    const std::vector<std::u16string> lines = U16Lines({"アッカ", "カン"});
    const auto backoff = Model(lines, {Smoothing::Backoff, 1, 1'000'000});
    const struct {
        const char* history;
        const char* next;
        double chance;
    } backoffCases[] = {
        {"", "■", 1.0 / 5},    {"", "ア", 2.0 / 5},     {"", "カ", 2.0 / 5},     {"", "ッ", 0},     {"", "ン", 0},
        {"ア", "ッ", 2.0 / 6}, {"アッ", "カ", 2.0 / 3}, {"アッ", "ッ", 1.0 / 3}, {"アッ", "ア", 0}, {"アッ", "■", 0},
    };
    for (const auto& c : backoffCases) {
        EXPECT_NEAR(backoff->Chance(History(c.history), Symbol(c.next)), c.chance, 1e-12) << c.history << c.next;
    }
    const std::vector<std::uint64_t> weights = backoff->NextWeights(History(""));
    EXPECT_EQ(weights[static_cast<std::size_t>(Symbol("ア"))], 2'000'000U);
    EXPECT_EQ(weights[static_cast<std::size_t>(Symbol("ッ"))], 0U);

    // With ンナ in the list, ン may start a word, but only as often as the list starts one so: it
    // gets no share of the prior. ■ 1, ア 2, カ 2, ナ 1 (the prior alone) and ン 1 (its count
    // alone) of 7.
    const auto listed = Model(U16Lines({"アッカ", "カン", "ンナ"}), {Smoothing::Backoff, 1, 1'000'000});
    EXPECT_NEAR(listed->Chance(History(""), Symbol("ン")), 1.0 / 7, 1e-12);
    EXPECT_NEAR(listed->Chance(History(""), Symbol("ア")), 2.0 / 7, 1e-12);
    EXPECT_NEAR(listed->Chance(History(""), Symbol("ナ")), 1.0 / 7, 1e-12);
    EXPECT_EQ(listed->Chance(History(""), Symbol("ッ")), 0.0);

    const auto kneserNey = Model(lines, {Smoothing::KneserNey, 1, 0});
    const struct {
        const char* next;
        double chance;
    } kneserNeyCases[] = {{"ア", 57.0 / 131}, {"カ", 37.0 / 131}, {"■", 37.0 / 131}, {"ッ", 0}, {"ン", 0}};
    for (const auto& c : kneserNeyCases) {
        EXPECT_NEAR(kneserNey->Chance(History(""), Symbol(c.next)), c.chance, 2e-6) << c.next;
    }
    // The draws follow the chances, in whole numbers: ッ and ン are never drawn.
    std::map<int, int> drawn;
    RandomSource random(5);
    for (int i = 0; i < 60'000; ++i) ++drawn[kneserNey->Draw(History(""), random)];
    EXPECT_EQ(drawn.size(), 3U);
    EXPECT_NEAR(drawn[Symbol("ア")] / 60'000.0, 57.0 / 131, 0.01);
    EXPECT_NEAR(drawn[Symbol("カ")] / 60'000.0, 37.0 / 131, 0.01);
}

}  // namespace
}  // namespace nanakamado
