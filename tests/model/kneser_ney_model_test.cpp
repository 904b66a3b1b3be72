#include "model/kneser_ney_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/fixed_log.h"
#include "model/name_generator.h"
#include "sample_words.h"
#include "test_support.h"
#include "text/word_symbols.h"
#include "walk_fixtures.h"

namespace nanakamado {
namespace {

using test::History;
using test::kNoLimits;
using test::Symbol;
using test::U16;
using test::U16Lines;

std::shared_ptr<KneserNeyModel> KneserNey(const std::vector<std::u16string>& lines, int order) {
    auto bigrams = std::make_shared<NameModel>();
    BuildNameModel(lines, kNoLimits, *bigrams);
    ContextCounter counter(order);
    for (const auto& line : lines) counter.AddLine(line);
    return std::make_shared<KneserNeyModel>(bigrams, counter);
}

TEST(KneserNeyTest, DiscountsFollowTheCountsOfCounts) {
    const struct {
        std::array<std::uint64_t, 4> countOfCounts;
        std::array<std::uint64_t, 3> millionths;
    } cases[] = {
        // Y = 100 / 180; D1 = Y; D2 = 2 − 3Y·20/40 = 1.1666…; D3+ = 3 − 4Y·10/20 = 1.8888…
        {{100, 40, 20, 10}, {555'556, 1'166'667, 1'888'889}},
        // Y = 1/2; D2 = 2 − 3·(1/2)·3 < 0, so D1's; D3+ = 3 − 0 = 3.
        {{2, 1, 3, 0}, {500'000, 500'000, 3'000'000}},
        // Y = 1/5; D2 = 2 − 3·(1/5)·4 = −0.4, so D1's; D3+ = 3 − 4·(1/5)·(1/8) = 2.9.
        {{2, 4, 16, 2}, {200'000, 200'000, 2'900'000}},
        // No step counted twice: Y = 1, D1 = 1; D2 and D3+ have no divisor and take the one before.
        {{4, 0, 0, 0}, {1'000'000, 1'000'000, 1'000'000}},
        // Nothing counted once or twice: Y = 1/2; D3+ = 3 − 4·(1/2)·(1/2) = 2.
        {{0, 0, 2, 1}, {500'000, 500'000, 2'000'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.countOfCounts[0] << " " << c.countOfCounts[1] << " " << c.countOfCounts[2]
                                        << " " << c.countOfCounts[3]);
        EXPECT_EQ(EstimateDiscounts(c.countOfCounts).millionths, c.millionths);
    }
}

// アイ three times, アウ twice, イウ once, at order 2, worked out by hand.
//
// Steps of two symbols (plain counts): ■ア→イ 3, ■ア→ウ 2, アイ→■ 3, アウ→■ 2, ■イ→ウ 1,
// イウ→■ 1. Counted once 2, twice 2, three times 2, four times 0: Y = 2/6 = 1/3, D1 = 1/3,
// D2 = 2 − 3·(1/3)·(2/2) = 1, D3+ = 3 − 4·(1/3)·0 = 3.
//
// Steps of one symbol: the start (■) has nothing before it and keeps its plain counts, ■→ア 5
// and ■→イ 1; the others count the symbols seen before them: ア→イ 1 (■), ア→ウ 1 (■), イ→■ 1
// (ア), イ→ウ 1 (■), ウ→■ 2 (ア, イ). Once 5, twice 1: Y = 5/7 = D1, D2 = 2 − 0 = 2, D3+ = D2 = 2.
//
// Length 0, the symbols seen before each symbol in the bigrams (■→ア, ■→イ, ア→イ, ア→ウ, イ→■,
// イ→ウ, ウ→■): ア 1, イ 2, ウ 2, ■ 2; total 7. Once 1, twice 3: Y = 1/7 = D1, D2 = 2, D3+ = 2.
// The discounts' sum is 1/7 + 3·2 = 43/7, shared evenly over the four symbols:
//   P0(ア) = (1 − 1/7 + 43/28) / 7 = 67/196, P0(イ) = P0(ウ) = P0(■) = (43/28) / 7 = 43/196.
//
// After ■ (row ■: ア 5 − 2 = 3, イ 1 − 5/7 = 2/7; discounts 19/7 of 6):
//   P(ア|■) = (3 + 19/7 · 67/196) / 6 = 5389/8232,  P(ウ|■) = (19/7 · 43/196) / 6 = 817/8232.
// After ■ア: row ア (イ 1 − 5/7, ウ 1 − 5/7; discounts 10/7 of 2) gives
//   P1(イ|ア) = P1(ウ|ア) = (2/7 + 10/7 · 43/196) / 2 = 411/1372, P1(ア|ア) = 335/1372,
//   P1(■|ア) = 215/1372;
// row ■ア (イ 3 − 3 = 0, ウ 2 − 1 = 1; discounts 4 of 5):
//   P(イ|■ア) = 4 · 411/1372 / 5 = 1644/6860,  P(ウ|■ア) = (1 + 4 · 411/1372) / 5 = 3016/6860,
//   P(ア|■ア) = 1340/6860,  P(■|■ア) = 860/6860 (the four add up to one).
// After イウ: row ウ (■ 2 − 2 = 0; discounts 2 of 2) passes everything on, P1(■|ウ) = 43/196;
// row イウ (■ 1 − 1/3; discounts 1/3 of 1): P(■|イウ) = 2/3 + 1/3 · 43/196 = 435/588.
// After ■ウ, never seen: row ウ alone, P(■|■ウ) = 43/196.
TEST(KneserNeyTest, ChancesAreTheValuesWorkedOutByHand) {
    const auto model = KneserNey(U16Lines({"アイ", "アイ", "アイ", "アウ", "アウ", "イウ"}), 2);
    EXPECT_EQ(model->LevelDiscounts(2).millionths, (std::array<std::uint64_t, 3>{333'333, 1'000'000, 3'000'000}));
    EXPECT_EQ(model->LevelDiscounts(1).millionths, (std::array<std::uint64_t, 3>{714'286, 2'000'000, 2'000'000}));
    EXPECT_EQ(model->LevelDiscounts(0).millionths, (std::array<std::uint64_t, 3>{142'857, 2'000'000, 2'000'000}));
    const struct {
        const char* history;
        const char* next;
        double chance;
    } cases[] = {
        {"", "ア", 5389.0 / 8232},   {"", "ウ", 817.0 / 8232},    {"ア", "イ", 1644.0 / 6860},
        {"ア", "ウ", 3016.0 / 6860}, {"ア", "ア", 1340.0 / 6860}, {"ア", "■", 860.0 / 6860},
        {"イウ", "■", 435.0 / 588},  {"ウ", "■", 43.0 / 196},     {"アイウ", "■", 435.0 / 588},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.history) + " → " + c.next);
        // The discounts are held to six places; the chances follow them to about as many.
        EXPECT_NEAR(model->Chance(History(c.history), Symbol(c.next)), c.chance, 2e-6);
    }
}

// At order 1 the steps of one symbol keep their plain counts: ■→ア 5, ■→イ 1, ア→イ 3, ア→ウ 2,
// イ→■ 3, イ→ウ 1, ウ→■ 3. Once 2, twice 1, three times 3: Y = 1/2, D1 = 1/2,
// D2 = 2 − 3·(1/2)·3 < 0, so D1's 1/2, D3+ = 3. Row ア: イ 3 − 3 = 0, ウ 2 − 1/2 = 3/2,
// discounts 7/2 of 5; length 0 as at order 2: P(ウ|ア) = (3/2 + 7/2 · 43/196) / 5 = 889/1960,
// P(イ|ア) = 301/1960, P(ア|ア) = 469/1960.
TEST(KneserNeyTest, OrderOneInterpolatesTheBigramsWithWhatFollowsAnything) {
    const auto model = KneserNey(U16Lines({"アイ", "アイ", "アイ", "アウ", "アウ", "イウ"}), 1);
    EXPECT_EQ(model->LevelDiscounts(1).millionths, (std::array<std::uint64_t, 3>{500'000, 500'000, 3'000'000}));
    EXPECT_NEAR(model->Chance(History("ア"), Symbol("ウ")), 889.0 / 1960, 2e-6);
    EXPECT_NEAR(model->Chance(History("ア"), Symbol("イ")), 301.0 / 1960, 2e-6);
    EXPECT_NEAR(model->Chance(History("ア"), Symbol("ア")), 469.0 / 1960, 2e-6);
    // A symbol the list never has cannot be drawn.
    EXPECT_EQ(model->Chance(History("ア"), Symbol("カ")), 0.0);
}

// Lines the fuzzer found: their words hold characters that spell the boundary symbol in the middle
// of a word. The context that starts the word keeps its plain counts alone, so the chances after
// it still add up to one.
TEST(KneserNeyTest, ChancesAfterTheStartAddUpToOneWhateverTheWordsHold) {
    const std::vector<std::u16string> lines = {
        u"\uff71\uff98\u30ca\u306e\u540d\u5de3X\uff83\u3000",
        u"\uff66\uff65\uff9e\uff65\uff6d\uff65\uff62X\uff83\u25a0\uff7c\uff65\uff88\uff64\ue204\u7199\ue297\uff80\uff61"
        u"\uff63",
        u"\u53f1\u914c\u8ef8\u5c61\u4ed4u\uff9e\uff65\uff96\uff65\uff83\u7e5d\uff75\uff65\uff6f\uff64\uff8f\uff8f\uff65"
        u"\uff90\uff65\u6d25\uff65\uff70\uff64\uff8e\uff83\u8b6f\uff63",
    };
    const auto model = KneserNey(lines, 4);
    double sum = 0;
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) sum += model->Chance(SymbolHistory(), symbol);
    EXPECT_NEAR(sum, 1.0, 1e-9);
}

// A walk ends where it draws the boundary, so a word line with ■ inside is counted at every order
// as the two words the bigram model sees in it: the same discounts and chances as those words.
TEST(KneserNeyTest, AWordWithTheBoundaryInsideCountsAsTheTwoWordsAroundIt) {
    const auto joined = KneserNey({u"ヤマ■タロウ", u"タロウ", u"ヤマダ", u"マ■ロ"}, 3);
    const auto apart = KneserNey({u"ヤマ", u"タロウ", u"タロウ", u"ヤマダ", u"マ", u"ロ"}, 3);
    for (int length = 0; length <= 3; ++length) {
        EXPECT_EQ(joined->LevelDiscounts(length).millionths, apart->LevelDiscounts(length).millionths) << length;
    }
    for (const char* history : {"", "ヤ", "ヤマ", "タロ", "マ", "ロ"}) {
        for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
            EXPECT_EQ(joined->Chance(History(history), symbol), apart->Chance(History(history), symbol))
                << history << " " << symbol;
        }
    }
}

// The draws, made in whole numbers level by level, follow the chances.
TEST(KneserNeyTest, DrawsFollowTheChances) {
    const auto model = KneserNey(U16Lines({"アイ", "アイ", "アイ", "アウ", "アウ", "イウ"}), 2);
    for (const char* history : {"", "ア", "イウ"}) {
        SCOPED_TRACE(history);
        std::map<int, int> drawn;
        RandomSource random(12);
        const int draws = 60'000;
        for (int i = 0; i < draws; ++i) ++drawn[model->Draw(History(history), random)];
        double total = 0;
        for (const char* next : {"■", "ア", "イ", "ウ"}) {
            const double chance = model->Chance(History(history), Symbol(next));
            total += chance;
            EXPECT_NEAR(drawn[Symbol(next)] / double(draws), chance, 0.01) << next;
        }
        EXPECT_NEAR(total, 1.0, 1e-9);
        EXPECT_EQ(drawn.size(), 4U);  // nothing outside the list's symbols
    }
}

TEST(KneserNeyTest, ScoresAreTheMeanLogOfTheChances) {
    const auto model = KneserNey(U16Lines({"アイ", "アイ", "アイ", "アウ", "アウ", "イウ"}), 2);
    // ■→ア, ■ア→ウ, アウ→■ (row アウ: ■ 2 − 1, discounts 1 of 2, over row ウ's 43/196).
    const double expected = (std::log(5389.0 / 8232) + std::log(3016.0 / 6860) + std::log(0.5 + 0.5 * 43.0 / 196)) / 3;
    const std::vector<std::uint8_t> symbols = WordSymbols(u"アウ");
    EXPECT_NEAR(static_cast<double>(model->MeanLogChance(symbols)) / static_cast<double>(kFixedOne), expected, 1e-5);
}

// The same seed walks the same names, and the walks spell new names from the list's symbols.
TEST(KneserNeyTest, WalksAreSeededAndMakeNewNames) {
    const std::vector<std::u16string> words = test::SampleWords();
    const auto model = KneserNey(words, 3);
    const FoldedLineSet known(words);
    const auto names = [&](std::uint64_t seed) {
        std::vector<std::u16string> found;
        FoldedLineSet results;
        RandomSource random(seed);
        GenerateNames(
            std::shared_ptr<const WalkModel>(model), 2000, random,
            [&](std::u16string_view candidate) { return known.Contains(candidate) || results.Contains(candidate); },
            [&](std::u16string name) {
                results.Add(name);
                found.push_back(std::move(name));
            });
        return found;
    };
    const std::vector<std::u16string> first = names(7);
    EXPECT_EQ(names(7), first);
    EXPECT_NE(names(8), first);
    EXPECT_GT(first.size(), 100U);
}

}  // namespace
}  // namespace nanakamado
