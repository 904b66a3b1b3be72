#include "model/context_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <set>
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
using test::SampleWords;
using test::U16;
using test::U16Lines;
using test::Utf8;

std::shared_ptr<ContextModel> Contexts(const std::vector<std::u16string>& lines, int order,
                                       std::uint64_t priorMillionths = 0, const LengthLimits& limits = kNoLimits) {
    auto bigrams = std::make_shared<NameModel>();
    BuildNameModel(lines, limits, *bigrams);
    ContextCounter counter(order);
    for (const auto& line : lines) counter.AddLine(line);
    return std::make_shared<ContextModel>(bigrams, counter, priorMillionths);
}

// The non-zero weights of the next draw, by the characters of their symbols (■ for the end).
std::map<std::string, std::uint64_t> Weights(const ContextModel& model, const SymbolHistory& history) {
    std::map<std::string, std::uint64_t> weights;
    const std::vector<std::uint64_t> all = model.NextWeights(history);
    for (int symbol = 0; symbol < kMatrixSize; ++symbol) {
        const std::uint64_t weight = all[static_cast<std::size_t>(symbol)];
        if (weight != 0) weights[Utf8(std::u16string(1, SymbolChar(symbol)))] = weight;
    }
    return weights;
}

std::set<std::string> NamesOf(const std::shared_ptr<const ContextModel>& model,
                              const std::vector<std::u16string>& words, std::uint64_t walks, std::uint64_t seed) {
    const FoldedLineSet known(words);
    FoldedLineSet results;
    std::set<std::string> names;
    RandomSource random(seed);
    GenerateNames(
        model, walks, random,
        [&](std::u16string_view candidate) { return known.Contains(candidate) || results.Contains(candidate); },
        [&](std::u16string name) {
            results.Add(name);
            names.insert(Utf8(name));
        });
    return names;
}

// アイウエ, カイウオ, エア. Order 2 by hand: the start goes to ア, カ or エ; ■ア and ■カ both go
// to イ, アイ and カイ to ウ, イウ to エ or オ, and ウエ, ウオ, ■エ→ア, エア to the end. The walks
// spell the three words, アイウオ and カイウエ: two new names, however many walks are made.
// Order 1 also goes on from エ to ア and from ア to the end, so it makes longer names as well.
TEST(ContextModelTest, OrderTwoWalksMakeExactlyTheNamesWorkedOutByHand) {
    const std::vector<std::u16string> words = U16Lines({"アイウエ", "カイウオ", "エア"});
    const auto order2 = Contexts(words, 2);
    EXPECT_EQ(NamesOf(order2, words, 500, 5), (std::set<std::string>{"アイウオ", "カイウエ"}));
    EXPECT_EQ(Weights(*order2, History("イウ")), (std::map<std::string, std::uint64_t>{{"エ", 1}, {"オ", 1}}));
    EXPECT_EQ(Weights(*order2, History("")), (std::map<std::string, std::uint64_t>{{"ア", 1}, {"カ", 1}, {"エ", 1}}));
    EXPECT_EQ(Weights(*order2, History("エ")), (std::map<std::string, std::uint64_t>{{"ア", 1}}));
    EXPECT_EQ(Weights(*order2, History("エア")), (std::map<std::string, std::uint64_t>{{"■", 1}}));

    const std::set<std::string> order1 = NamesOf(Contexts(words, 1), words, 500, 5);
    EXPECT_TRUE(order1.count("アイウオ") == 1 && order1.count("カイウエ") == 1);
    EXPECT_TRUE(std::any_of(order1.begin(), order1.end(), [](const std::string& name) { return U16(name).size() > 4; }))
        << "order 1 never went on past a word's end";
}

TEST(ContextModelTest, AContextTheListNeverHadBacksOffToAShorterOne) {
    // アイウ and カイエ. After カアイ (only a prior could walk there) the three symbols were never
    // seen, but アイ was: the draw comes from アイ's row, which holds ウ alone; イ's row would
    // also allow エ.
    const auto model = Contexts(U16Lines({"アイウ", "カイエ"}), 3);
    EXPECT_EQ(model->ContextLength(History("アイ")), 3);  // ■アイ
    EXPECT_EQ(model->ContextLength(History("カアイ")), 2);
    EXPECT_EQ(Weights(*model, History("カアイ")), (std::map<std::string, std::uint64_t>{{"ウ", 1}}));
    EXPECT_EQ(model->ContextLength(History("ウイ")), 1);
    EXPECT_EQ(Weights(*model, History("ウイ")), (std::map<std::string, std::uint64_t>{{"ウ", 1}, {"エ", 1}}));
}

TEST(ContextModelTest, APriorGivesEverySymbolOfTheListAShareAfterAnyContext) {
    // アイ and ウエ with a prior of 1, in millionths: a count of 1 weighs 2,000,000, the prior
    // alone 1,000,000, over the five symbols the list uses (■ アイウエ).
    const auto model = Contexts(U16Lines({"アイ", "ウエ"}), 2, 1'000'000);
    EXPECT_EQ(model->AlphabetSize(), 5U);
    using W = std::map<std::string, std::uint64_t>;
    // ■ア was seen: its row.
    EXPECT_EQ(Weights(*model, History("ア")),
              (W{{"■", 1'000'000}, {"ア", 1'000'000}, {"イ", 2'000'000}, {"ウ", 1'000'000}, {"エ", 1'000'000}}));
    // ■イ was not (a walk gets there through the prior): イ's bigram row.
    EXPECT_EQ(model->ContextLength(History("イ")), 1);
    EXPECT_EQ(Weights(*model, History("イ")),
              (W{{"■", 2'000'000}, {"ア", 1'000'000}, {"イ", 1'000'000}, {"ウ", 1'000'000}, {"エ", 1'000'000}}));
    // Without a prior the counts are the weights.
    EXPECT_EQ(Weights(*Contexts(U16Lines({"アイ", "ウエ"}), 2), History("ア")), (W{{"イ", 1}}));

    // The draws follow the weights: at the start 1 : 2 : 1 : 2 : 1 for ■ ア イ ウ エ.
    std::map<int, int> drawn;
    RandomSource random(8);
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) ++drawn[model->Draw(SymbolHistory(), random)];
    const std::map<int, double> expected = {{kBoundarySymbol, 1},
                                            {SymbolIndex(u'ア'), 2},
                                            {SymbolIndex(u'イ'), 1},
                                            {SymbolIndex(u'ウ'), 2},
                                            {SymbolIndex(u'エ'), 1}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (const auto& [symbol, share] : expected) EXPECT_NEAR(drawn[symbol] / double(draws), share / 7, 0.01) << symbol;
}

TEST(ContextModelTest, WithAPriorWalksTakeStepsTheListNeverHad) {
    const std::vector<std::u16string> words = U16Lines({"アイ", "ウエ"});
    // Without a prior nothing but the two words can be spelled.
    EXPECT_TRUE(NamesOf(Contexts(words, 2), words, 300, 3).empty());
    const std::set<std::string> names = NamesOf(Contexts(words, 2, 500'000), words, 300, 3);
    EXPECT_GT(names.size(), 10U);
    for (const std::string& name : names) {
        for (char16_t c : U16(name)) EXPECT_NE(std::u16string_view(u"アイウエ").find(c), std::u16string_view::npos);
    }
}

// Order 1 without a prior is the bigram walk itself: the same seed spells the same candidates.
TEST(ContextModelTest, OrderOneWithoutAPriorWalksExactlyAsTheBigramModel) {
    const auto model = Contexts(SampleWords(), 1, 0, LengthLimits{});
    RandomSource bigram(99);
    RandomSource context(99);
    for (int i = 0; i < 3000; ++i) {
        const WalkOutcome expected = WalkName(model->Bigrams(), bigram);
        const WalkOutcome walk = WalkName(*model, context);
        ASSERT_EQ(walk.candidate, expected.candidate) << "walk " << i;
        ASSERT_EQ(walk.lastPartLength, expected.lastPartLength);
    }
}

double Score(const ContextModel& model, const char* name) {
    const std::vector<std::uint8_t> symbols = WordSymbols(U16(name));
    return static_cast<double>(model.MeanLogChance(symbols)) / static_cast<double>(kFixedOne);
}

TEST(ContextModelTest, ScoresAreTheMeanLogChancePerSymbol) {
    const struct {
        std::vector<std::string> words;
        int order;
        const char* name;
        double score;  // worked out by hand: ln of each step's chance, the end counted, averaged
    } cases[] = {
        // ■→ア 2/2, ア→イ 1/2, イ→■ 1: ln(1/2) / 3.
        {{"アイ", "アウ"}, 1, "アイ", -0.2310491},
        // ■→ア 1/3, ア→イ 1/2, イ→ウ 1, ウ→オ 1/2, オ→■ 1.
        {{"アイウエ", "カイウオ", "エア"}, 1, "アイウオ", -0.4969813},
        // Order 2: ■→ア 1/3, ■ア→イ 1, アイ→ウ 1, イウ→オ 1/2, ウオ→■ 1.
        {{"アイウエ", "カイウオ", "エア"}, 2, "アイウオ", -0.3583519},
        // ア→エ was never seen: scored by how often エ follows anything, 1 of 6.
        {{"アイ", "ウエ"}, 1, "アエ", -0.8283022},
        // キャ is one symbol: ■→キャ, キャ→ッ, ッ→ト, ト→■, each certain.
        {{"キャット"}, 2, "キャット", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = Contexts(U16Lines(c.words), c.order);
        EXPECT_NEAR(Score(*model, c.name), c.score, 1e-6);
    }
}

TEST(ContextModelTest, OrdersOutsideOneToSixAreRefused) {
    EXPECT_THROW(ContextCounter(0), std::invalid_argument);
    EXPECT_THROW(ContextCounter(7), std::invalid_argument);
    EXPECT_NO_THROW(ContextCounter(6));
}

}  // namespace
}  // namespace nanakamado
