/*
 * Checks how word lines become a NameModel: counts of neighbouring symbols, their running sums,
 * and the word, part and length figures beside them. Many tests pass UTF-8 lines through Build and
 * compare the result with written-out numbers or with pairs counted from lines already folded.
 * Shared helpers check the matrices and that a walk from the word start never meets an empty row.
 * Other tests hold the length estimate against extended-precision arithmetic, and cover stopping
 * early, rebuilding into a used model and finishing a builder twice.
 */
#include "model/name_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "model_fixtures.h"
#include "sample_words.h"
#include "test_support.h"

namespace nanakamado {
namespace {

using test::SampleWords;
using test::U16;
using test::U16Lines;
using test::Utf8;

using Cell = std::tuple<int, int>;
using CountMap = std::map<Cell, std::int64_t>;

// Zero cells are left out, so comparing this map with an expected one covers the whole matrix: a
// stray count in an unnamed cell makes them differ.
CountMap NonZeroCounts(const NameModel& model) {
    CountMap counts;
    for (int r = 0; r < kMatrixSize; ++r) {
        for (int c = 0; c < kMatrixSize; ++c) {
            const std::int64_t n = model.BigramCounts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (n != 0) counts[{r, c}] = n;
        }
    }
    return counts;
}

// The counts that lines framed by ■ and already folded add: one per neighbouring pair.
CountMap CountsOfFramedLines(const std::vector<std::string>& framed) {
    CountMap counts;
    for (const std::string& line : framed) {
        const std::u16string text = U16(line);
        // ■１ット■ has five characters and gives four pairs; ■■, an empty word, gives the single pair
        // ■ to ■.
        for (std::size_t i = 1; i < text.size(); ++i) {
            const int a = SymbolIndex(text[i - 1]);
            const int b = SymbolIndex(text[i]);
            // EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
            // function that returns a map.
            EXPECT_NE(a, kNoSymbol) << line;
            EXPECT_NE(b, kNoSymbol) << line;
            ++counts[{a, b}];
        }
    }
    return counts;
}

// The matrices are 187 × 187: the 186 symbols and a row and column of none.
constexpr std::size_t kExpectedMatrixSize = 187;

// Each row of CumulativeCounts holds the running sums of the same row of BigramCounts.
void ExpectRunningSums(const NameModel& model) {
    ASSERT_EQ(model.BigramCounts.size(), kExpectedMatrixSize);
    ASSERT_EQ(model.CumulativeCounts.size(), kExpectedMatrixSize);
    for (std::size_t r = 0; r < kExpectedMatrixSize; ++r) {
        ASSERT_EQ(model.BigramCounts[r].size(), kExpectedMatrixSize);
        std::int64_t sum = 0;
        for (std::size_t c = 0; c < kExpectedMatrixSize; ++c) {
            sum += model.BigramCounts[r][c];
            ASSERT_EQ(model.CumulativeCounts[r][c], sum) << "row " << r << " column " << c;
        }
    }
    // Row and column 186 belong to no symbol.
    for (std::size_t i = 0; i < kExpectedMatrixSize; ++i) {
        EXPECT_EQ(model.BigramCounts[186][i], 0);
        EXPECT_EQ(model.BigramCounts[i][186], 0);
    }
}

// Every row a walk can reach from the word start has something to draw from.
void ExpectEveryReachableRowHasATotal(const NameModel& model) {
    // Breadth-first search in which a count above zero is a step from row to column. Rows are
    // marked when queued, so cycles such as ア to イ to ア still end.
    std::vector<bool> seen(kMatrixSize, false);
    std::deque<int> queue = {kBoundarySymbol};
    seen[kBoundarySymbol] = true;
    while (!queue.empty()) {
        const int r = queue.front();
        queue.pop_front();
        // A model without words fails here at the first row, so this helper needs at least one
        // counted word.
        ASSERT_GT(model.RowTotal(r), 0) << "row " << r << " is reachable but empty";
        // Column 0 is ■, whose row the search began with.
        for (int c = 1; c < kMatrixSize; ++c) {
            if (model.BigramCounts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] > 0 &&
                !seen[static_cast<std::size_t>(c)]) {
                seen[static_cast<std::size_t>(c)] = true;
                queue.push_back(c);
            }
        }
    }
}

NameModel Build(const std::vector<std::string>& lines, const LengthLimits& limits = {}) {
    NameModel model;
    BuildNameModel(U16Lines(lines), limits, model);
    return model;
}

// ■ is symbol 0, キャ 88, ッ 81 and ト 35, so the word is the path 0, 88, 81, 35, 0. Lengths are in
// characters, not symbols: 4 × 1.8 = 7.2 is cut to 7, where three symbols would give 5.
TEST(NameModelTest, CountsCatAsASyllableThenSmallTsuThenTo) {
    const NameModel model = Build({"キャット"});
    const CountMap expected = {{{0, 88}, 1}, {{88, 81}, 1}, {{81, 35}, 1}, {{35, 0}, 1}};
    EXPECT_EQ(NonZeroCounts(model), expected);
    EXPECT_EQ(model.EstimatedMinLength, 4);
    EXPECT_EQ(model.EstimatedMaxLength, 7);
    EXPECT_EQ(model.MaxSeparators, 0);
    EXPECT_EQ(model.Words, 1);
    EXPECT_EQ(model.Parts, 1);
    ExpectRunningSums(model);
}

struct AnalysisCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> counted;  // the lines as counted: folded, framed by ■
    // Blank lines do not count, but a line whose characters are all dropped does: 漢字 is one word
    // with one empty part.
    std::int64_t words;
    // Empty parts count too: ア・・イ and ・アイ・ have three each.
    std::int64_t parts;
    // The length of the shortest part, raised to 3 where it is shorter.
    std::int32_t estimatedMin;
    // 1.8 times the mean part length, truncated: スター・ウォーズ has 7 characters in 2 parts, and 6.3
    // gives 6. It may fall below the minimum: ア・・イ has 2 characters in 3 parts, which gives 1
    // against 3.
    std::int32_t estimatedMax;
    std::int32_t maxSeparators;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of AnalysisCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const AnalysisCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalysisTest : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisTest, CountsAndMeasuresTheWordLines) {
    const AnalysisCase& c = GetParam();
    const NameModel model = Build(c.lines);
    EXPECT_EQ(NonZeroCounts(model), CountsOfFramedLines(c.counted));
    EXPECT_EQ(model.Words, c.words);
    EXPECT_EQ(model.Parts, c.parts);
    EXPECT_EQ(model.EstimatedMinLength, c.estimatedMin);
    EXPECT_EQ(model.EstimatedMaxLength, c.estimatedMax);
    EXPECT_EQ(model.MaxSeparators, c.maxSeparators);
    // Estimates are the default limits.
    EXPECT_EQ(model.MinLength, c.estimatedMin);
    EXPECT_EQ(model.MaxLength, c.estimatedMax);
    ExpectRunningSums(model);
}

const AnalysisCase kAnalysisCases[] = {
    {"Cat", {"キャット"}, {"■１ット■"}, 1, 1, 4, 7, 0},
    {"HalfWidthCat", {"ｷｬｯﾄ"}, {"■１ット■"}, 1, 1, 4, 7, 0},
    {"StarWars", {"スター・ウォーズ"}, {"■スター・ほーズ■"}, 1, 2, 3, 6, 1},
    {"TwoDotsInARow", {"ア・・イ"}, {"■ア・・イ■"}, 1, 3, 3, 1, 2},
    {"DotsAtBothEnds", {"・アイ・"}, {"■・アイ・■"}, 1, 3, 3, 1, 2},
    {"KanjiAmongKatakanaIsDropped", {"ア漢イ"}, {"■アイ■"}, 1, 1, 3, 3, 0},
    {"SyllableFoldsAcrossADroppedCharacter", {"キ漢ャ"}, {"■１■"}, 1, 1, 3, 3, 0},
    {"OnlyKanjiIsAnEmptyWord", {"漢字"}, {"■■"}, 1, 1, 3, 0, 0},
    {"TabBetweenFullWidthSpacesIsAnEmptyWord", {"　\t　"}, {"■■"}, 1, 1, 3, 0, 0},
    {"FullWidthLetterIsItsSyllable", {"アａ"}, {"■アａ■"}, 1, 1, 3, 3, 0},
    {"AsciiLetterIsWidenedToItsPlaceholder", {"アa"}, {"■アａ■"}, 1, 1, 3, 3, 0},
    {"HiraganaPlaceholder", {"アい"}, {"■アい■"}, 1, 1, 3, 3, 0},
    {"JeFoldsToTheFirstOfItsRows", {"ジェイ"}, {"■れイ■"}, 1, 1, 3, 5, 0},
    {"SecondJePlaceholderOnlyFromTheLineItself", {"アん"}, {"■アん■"}, 1, 1, 3, 3, 0},
    {"SameWordTwiceCountsTwice", {"キャット", "キャット"}, {"■１ット■", "■１ット■"}, 2, 2, 4, 7, 0},
    {"BlankLinesAreSkipped", {"", "　", "キャット", " \t "}, {"■１ット■"}, 1, 1, 4, 7, 0},
    {"MostSeparatorsOfAnyLine",
     {"ア・イ", "ア・イ・ウ・エ", "アイ"},
     {"■ア・イ■", "■ア・イ・ウ・エ■", "■アイ■"},
     3,
     7,
     3,
     2,
     3},
    {"ShortestPartAboveThree", {"アイウエオ", "カキクケコサ"}, {"■アイウエオ■", "■カキクケコサ■"}, 2, 2, 5, 9, 0},
};

// Each row's name becomes part of a test name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, AnalysisTest, ::testing::ValuesIn(kAnalysisCases),
                         [](const ::testing::TestParamInfo<AnalysisCase>& info) { return info.param.name; });

TEST(NameModelTest, LengthLimitsFollowTheModesChosen) {
    struct Case {
        LengthMode minMode;
        LengthMode maxMode;
        std::int32_t minLength;
        std::int32_t maxLength;
    };
    // キャット: estimates 4 and 7; fixed lengths 5 and 9. Without a limit, 2147483647 stands for it.
    const Case cases[] = {
        {LengthMode::Estimate, LengthMode::Estimate, 4, 7},  {LengthMode::Fixed, LengthMode::Fixed, 5, 9},
        {LengthMode::None, LengthMode::None, 2, 2147483647}, {LengthMode::Fixed, LengthMode::None, 5, 2147483647},
        {LengthMode::Estimate, LengthMode::Fixed, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modes " << static_cast<int>(c.minMode) << ", "
                                        << static_cast<int>(c.maxMode));
        // 5 and 9 are passed in each case but take effect just where the mode is Fixed. The
        // estimates must stay 4 and 7 whatever the modes.
        const NameModel model = Build({"キャット"}, test::Limits(c.minMode, 5, c.maxMode, 9));
        EXPECT_EQ(model.MinLength, c.minLength);
        EXPECT_EQ(model.MaxLength, c.maxLength);
        EXPECT_EQ(model.EstimatedMinLength, 4);
        EXPECT_EQ(model.EstimatedMaxLength, 7);
    }
}

// The limits are taken as given, neither swapped nor adjusted, even though no length can meet
// both.
TEST(NameModelTest, FixedLowerLimitAboveFixedUpperLimitIsKept) {
    const NameModel model = Build({"キャット"}, test::Limits(LengthMode::Fixed, 8, LengthMode::Fixed, 3));
    EXPECT_EQ(model.MinLength, 8);
    EXPECT_EQ(model.MaxLength, 3);
}

TEST(EstimateMaxLengthTest, TruncatesOnePointEightTimesTheMean) {
    struct Case {
        std::int64_t total;
        std::int64_t parts;
        std::int32_t expected;
    };
    // Not each whole product falls short: 5 / 1 and 10 / 2 give 9, while 25 / 9 gives 4. Zero
    // parts give 0, and results too large for 32 bits stop at 2147483647.
    const Case cases[] = {
        {25, 9, 4},  // the exact product is 5, but 1.8 is held just below its value
        {7, 2, 6},   // 6.3
        {5, 1, 9},
        {4, 1, 7},  // 7.2
        {10, 2, 9},
        {2, 3, 1},  // 1.2
        {1, 3, 0},  // 0.6
        {0, 1, 0},
        {0, 0, 0},
        {7, 0, 0},
        {2'000'000'000, 1, 2147483647},  // no limit
        {std::numeric_limits<std::int64_t>::max(), 1, 2147483647},
        {std::numeric_limits<std::int64_t>::max(), 3, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EstimateMaxLength(c.total, c.parts), c.expected) << c.total << " / " << c.parts;
    }
}

// Where long double is the 80-bit extended format, it is the reference: the mean divided in
// extended precision and stored as a double, multiplied by 1.8 in extended precision, truncated.
TEST(EstimateMaxLengthTest, MatchesExtendedPrecisionArithmetic) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    } else {
        // volatile makes each step pass through its declared type, so the mean is rounded to
        // double before the multiplication. parts must not be zero.
        const auto reference = [](std::int64_t total, std::int64_t parts) -> long double {
            const volatile long double quotient = static_cast<long double>(total) / static_cast<long double>(parts);
            const volatile double mean = static_cast<double>(quotient);
            const volatile long double product = static_cast<long double>(mean) * 1.8L;
            return std::trunc(static_cast<long double>(product));
        };
        int exactWholeProducts = 0;
        for (std::int64_t parts = 1; parts <= 60; ++parts) {
            for (std::int64_t total = 0; total <= 400; ++total) {
                const long double expected = reference(total, parts);
                ASSERT_EQ(EstimateMaxLength(total, parts), static_cast<std::int32_t>(expected))
                    << total << " / " << parts;
                // 1.8 is 9/5, so the true product is whole when this remainder is 0; the second
                // condition picks those that truncation leaves short. For 25 / 9, 225 % 45 is 0
                // and the product is 5, but the answer 4 gives 4 × 45 = 180, not 225.
                if ((total * 9) % (parts * 5) == 0 && expected * parts * 5 != static_cast<long double>(total * 9))
                    ++exactWholeProducts;
            }
        }
        // The grid holds cases where the true product is whole and the answer falls one short.
        EXPECT_GT(exactWholeProducts, 0);

        // A linear congruential generator with a fixed seed, so a failure repeats on the next run.
        // Unsigned overflow wraps, and the shift drops the low bits, which have short periods.
        std::uint64_t state = 99;
        const auto next = [&] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return state >> 20;
        };
        for (int i = 0; i < 20000; ++i) {
            const auto parts = static_cast<std::int64_t>(next() % 5'000'000 + 1);
            // Keeps the mean below 1000, and so the product below 1800.
            const auto total = static_cast<std::int64_t>(next() % (static_cast<std::uint64_t>(parts) * 1000));
            const long double expected = reference(total, parts);
            if (expected >= 2147483647.0L) continue;
            ASSERT_EQ(EstimateMaxLength(total, parts), static_cast<std::int32_t>(expected)) << total << " / " << parts;
        }
    }
}

TEST(NameModelTest, NoWordLineGivesAnEmptyModel) {
    const std::vector<std::vector<std::string>> inputs = {{}, {""}, {"", "　", " \t\r"}};
    for (const auto& lines : inputs) {
        const NameModel model = Build(lines);
        EXPECT_TRUE(model.Empty());
        EXPECT_TRUE(NonZeroCounts(model).empty());
        EXPECT_EQ(model.Words, 0);
        EXPECT_EQ(model.Parts, 0);
        ExpectRunningSums(model);
    }
    // Emptiness depends on words, not on usable characters: 漢字 loses both of its characters and
    // still counts the pair ■ to ■.
    EXPECT_FALSE(Build({"漢字"}).Empty());
    EXPECT_FALSE(Build({"ア"}).Empty());
}

TEST(NameModelTest, SampleTextModelIsConsistent) {
    ASSERT_GT(SampleWords().size(), 100U);
    NameModel model;
    BuildNameModel(SampleWords(), LengthLimits{}, model);
    ExpectRunningSums(model);
    ExpectEveryReachableRowHasATotal(model);
    EXPECT_EQ(model.Words, static_cast<std::int64_t>(SampleWords().size()));
    // Every counted word leaves the start once and reaches the end once.
    std::int64_t intoEnd = 0;
    for (std::size_t r = 0; r < kExpectedMatrixSize; ++r) intoEnd += model.BigramCounts[r][kBoundarySymbol];
    EXPECT_EQ(model.RowTotal(kBoundarySymbol), model.Words);
    EXPECT_EQ(intoEnd, model.Words);
}

TEST(NameModelTest, AnalysisStoppedEarlyIsTheModelOfTheLinesCounted) {
    const std::vector<std::u16string>& words = SampleWords();
    for (std::uint64_t stopAfter : {std::uint64_t{1}, std::uint64_t{7}, std::uint64_t{50}, words.size() / 2}) {
        SCOPED_TRACE(stopAfter);
        NameModel stopped;
        std::uint64_t calls = 0;
        // The callback runs once per counted line with done starting at 1, and returning false
        // ends the analysis. With stopAfter 7 the seventh call returns false, leaving seven calls
        // and seven counted lines.
        BuildNameModel(words, LengthLimits{}, stopped, [&](std::uint64_t done, std::uint64_t total) {
            ++calls;
            EXPECT_EQ(total, words.size());
            return done < stopAfter;
        });
        EXPECT_EQ(calls, stopAfter);
        ExpectRunningSums(stopped);
        // The stop must fall between words: one cut off midway could leave its last symbol with an
        // empty row.
        ExpectEveryReachableRowHasATotal(stopped);

        NameModel prefix;
        BuildNameModel(
            std::vector<std::u16string>(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(stopAfter)),
            LengthLimits{}, prefix);
        // Compared inside EXPECT_TRUE so that a difference does not print the contents of two 187
        // × 187 matrices.
        EXPECT_TRUE(stopped.BigramCounts == prefix.BigramCounts);
        EXPECT_TRUE(stopped.CumulativeCounts == prefix.CumulativeCounts);
        EXPECT_EQ(stopped.MinLength, prefix.MinLength);
        EXPECT_EQ(stopped.MaxLength, prefix.MaxLength);
        EXPECT_EQ(stopped.MaxSeparators, prefix.MaxSeparators);
    }
}

// The first build fills the model with the sample's counts, so whatever the second fails to reset
// shows up against a fresh model.
TEST(NameModelTest, RebuildingReplacesEverythingOfTheOldModel) {
    NameModel model;
    BuildNameModel(SampleWords(), LengthLimits{}, model);
    BuildNameModel(U16Lines({"アイ"}), LengthLimits{}, model);
    const NameModel fresh = Build({"アイ"});
    EXPECT_TRUE(model.BigramCounts == fresh.BigramCounts);
    EXPECT_TRUE(model.CumulativeCounts == fresh.CumulativeCounts);
    EXPECT_EQ(model.Words, 1);
    EXPECT_EQ(model.MaxSeparators, 0);
    EXPECT_EQ(model.EstimatedMinLength, fresh.EstimatedMinLength);
    EXPECT_EQ(model.EstimatedMaxLength, fresh.EstimatedMaxLength);
}

// Finish does not use up the builder: late holds both words. early is checked after the third line
// was added, so later lines must not reach a finished model. The empty line counts in LinesAdded
// but not in Words.
TEST(NameModelBuilderTest, FinishCanBeCalledBetweenLines) {
    NameModelBuilder builder;
    builder.AddLine(u"アイ");
    builder.AddLine(u"");
    NameModel early;
    builder.Finish(LengthLimits{}, early);
    builder.AddLine(u"イア");
    NameModel late;
    builder.Finish(LengthLimits{}, late);

    EXPECT_EQ(builder.LinesAdded(), 3);
    EXPECT_EQ(NonZeroCounts(early), CountsOfFramedLines({"■アイ■"}));
    EXPECT_EQ(NonZeroCounts(late), CountsOfFramedLines({"■アイ■", "■イア■"}));
    EXPECT_EQ(late.Words, 2);
}

}  // namespace
}  // namespace nanakamado
