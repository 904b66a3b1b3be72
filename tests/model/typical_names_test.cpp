#include "model/typical_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/fixed_log.h"
#include "model/model_choice.h"
#include "test_support.h"
#include "text/word_symbols.h"
#include "walk_fixtures.h"

namespace nanakamado {
namespace {

using test::SmallBigramModel;

std::int64_t Fixed(double log2) {
    return static_cast<std::int64_t>(std::llround(log2 * static_cast<double>(kFixedOne)));
}

// Thirty real words of three characters with chances 2^-1 … 2^-30, thirty of six with 2^-101 …
// 2^-130. Counted from the least likely, the word at 30 % of 30 is the ninth (index 8): 2^-22 and
// 2^-122. A length with fewer than 25 words of its own takes its neighbours': four and two take
// the three-character words, five the six-character ones (nearest first), seven and longer the
// longest's bound.
TEST(TypicalNamesTest, EachLengthIsBoundByTheRealWordsOfAboutItsLength) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> scored;
    for (int i = 1; i <= 30; ++i) {
        scored.emplace_back(3, Fixed(-i));
        scored.emplace_back(6, Fixed(-100 - i));
    }
    const std::optional<TypicalNames> typical = TypicalNamesOf(scored, {0, 0, 0, 30, 0, 0, 30});
    ASSERT_TRUE(typical);
    const std::vector<std::int64_t> expected = {Fixed(-22), Fixed(-22),  Fixed(-22), Fixed(-22),
                                                Fixed(-22), Fixed(-122), Fixed(-122)};
    EXPECT_EQ(typical->boundByLength, expected);
    EXPECT_EQ(typical->lengthCounts, (std::vector<std::uint64_t>{0, 0, 0, 30, 0, 0, 30}));

    // Words the model cannot make count as the least likely: with nine of the thirty short words
    // unmakeable, the ninth is one of them, and those lengths have no bound of their own.
    for (int i = 0; i < 9; ++i) scored[static_cast<std::size_t>(2 * i)].second = kImpossibleWord;
    const std::optional<TypicalNames> fewer = TypicalNamesOf(scored, {});
    ASSERT_TRUE(fewer);
    EXPECT_EQ(fewer->boundByLength[3], kImpossibleWord);
    EXPECT_EQ(fewer->boundByLength[6], Fixed(-122));
    EXPECT_FALSE(TypicalNamesOf({}, {}));
    EXPECT_FALSE(TypicalNamesOf({{2, kImpossibleWord}}, {}));
}

TEST(TypicalNamesTest, TheFilterKeepsNamesAsLikelyAsTheBoundUntilAHundredInARowFallShort) {
    const auto model = SmallBigramModel();
    // アイア's chance, 1/27, bounds every length; no lengths to draw to.
    TypicalityFilter filter(*model, TypicalNames{{WordLog2Chance(*model, WordSymbols(u"アイア")).value()}, {}});
    EXPECT_TRUE(filter.Keep(WordSymbols(u"ア")));           // 2/9
    EXPECT_TRUE(filter.Keep(WordSymbols(u"アイア")));       // 1/27, the bound itself
    EXPECT_FALSE(filter.Keep(WordSymbols(u"アイアイア")));  // 1/162
    EXPECT_FALSE(filter.Keep(WordSymbols(u"ウイ")));        // cannot be made
    // 97 more short of it, then one that meets it starts the count again.
    for (int i = 0; i < 97; ++i) ASSERT_FALSE(filter.Keep(WordSymbols(u"アイアイア")));
    EXPECT_TRUE(filter.Keep(WordSymbols(u"ウア")));  // 1/3 × 1 × 2/3
    for (int i = 0; i < 99; ++i) ASSERT_FALSE(filter.Keep(WordSymbols(u"ウイ")));
    EXPECT_FALSE(filter.Lifted());
    // The hundredth in a row lifts the bound for good.
    EXPECT_FALSE(filter.Keep(WordSymbols(u"ウイ")));
    EXPECT_TRUE(filter.Lifted());
    EXPECT_TRUE(filter.Keep(WordSymbols(u"アイアイア")));

    // Each length its own bound: one character 2^-1 (ア's 2/9 falls short), three 1/27.
    TypicalityFilter byLength(*model, TypicalNames{{0, Fixed(-1), Fixed(-1), Fixed(std::log2(1.0 / 27))}, {}});
    EXPECT_FALSE(byLength.Keep(WordSymbols(u"ア")));
    EXPECT_TRUE(byLength.Keep(WordSymbols(u"アイア")));
    EXPECT_FALSE(byLength.Keep(WordSymbols(u"ウアイアイア")));  // longer: the last bound, 1/27
}

// Every name meets the bound here (none is set); what is kept follows the list's lengths.
TEST(TypicalNamesTest, NamesAreKeptInTheLengthsOfTheList) {
    const auto model = SmallBigramModel();
    const std::vector<std::int64_t> noBound = {kImpossibleWord};
    // All the list's words have three characters: a name of two is never kept, one of three always.
    TypicalityFilter three(*model, TypicalNames{noBound, {0, 0, 0, 10}});
    EXPECT_FALSE(three.Keep(WordSymbols(u"アイ")));
    EXPECT_TRUE(three.Keep(WordSymbols(u"アイア")));
    EXPECT_TRUE(three.Keep(WordSymbols(u"イアイ")));

    // Half the list has three characters, half five, and every name offered has three: the k-th
    // is kept with the chance (k + 100) / (2k + 100), each by its own spelling, so of 20,000 about
    // 0.5 + 50/20,000 · ln(401) ≈ 51.5 % are kept.
    TypicalityFilter half(*model, TypicalNames{noBound, {0, 0, 0, 1, 0, 1}});
    const std::u16string kana = u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ";
    int kept = 0, offered = 0;
    for (const char16_t a : kana) {
        for (const char16_t b : kana) {
            for (const char16_t c : std::u16string_view(kana).substr(0, 15)) {
                const std::u16string name = {a, b, c};
                ++offered;
                if (half.Keep(WordSymbols(name))) ++kept;
            }
        }
    }
    EXPECT_NEAR(static_cast<double>(kept) / offered, 0.515, 0.015);
    EXPECT_FALSE(half.Lifted());
}

}  // namespace
}  // namespace nanakamado
