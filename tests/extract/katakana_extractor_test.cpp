#include "extract/katakana_extractor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace nanakamado {
namespace {

using test::U16Lines;
using test::Utf8Lines;

struct ExtractionCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> words;
};

void PrintTo(const ExtractionCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtractWordsTest : public ::testing::TestWithParam<ExtractionCase> {};

TEST_P(ExtractWordsTest, FindsTheWordsOfTheLines) {
    const ExtractionCase& c = GetParam();
    EXPECT_EQ(Utf8Lines(ExtractWords(U16Lines(c.lines))), c.words);
}

const ExtractionCase kCases[] = {
    // Words inside a line.
    {"WordInsideALine", {"これはアイウです"}, {"アイウ"}},
    {"OneCharacterInsideALineIsDropped", {"これはアです"}, {}},
    {"TwoWordsInOneLine", {"私はアイとウエを見た"}, {"アイ", "ウエ"}},
    {"TabEndsAWord", {"アイ\tウエ"}, {"アイ", "ウエ"}},
    {"MiddleDotInsideAWordStays", {"私はアイ・ウです"}, {"アイ・ウ"}},
    {"TrailingDotDroppedWhenTextEndsTheWord", {"アイ・は"}, {"アイ"}},
    {"DoubledLongMarkCollapses", {"アーーイ"}, {"アーイ"}},
    {"LeadingLongMarkDropped", {"ーアイは"}, {"アイ"}},
    {"DoubledDotCollapsesOnTheLastLine", {"アイ・・ウ"}, {"アイ・ウ"}},
    {"SmallKaAndKeAreNoWordCharacters", {"アヶイです"}, {}},
    {"SmallKaSplitsAWord", {"アカヵイウ"}, {"アカ", "イウ"}},
    {"HalfWidthLineIsWidened", {"ｱｲｳ"}, {"アイウ"}},
    {"HalfWidthVoicedMarksCompose", {"ｶﾞｲﾄﾞです"}, {"ガイド"}},
    {"NoKatakana", {"これは日本語です。", "abc ABC", ""}, {}},
    {"NoLines", {}, {}},
    {"LongMarksAloneMakeNoWord", {"ーー"}, {}},
    {"DotAloneMakesNoWord", {"・"}, {}},

    // A line that is one katakana word is a word on its own, however short.
    {"OneCharacterLine", {"ア"}, {"ア"}},
    {"LineEndingInDotKeepsIt", {"アイ・"}, {"アイ・"}},
    {"WholeLineWithDot", {"ア・イ"}, {"ア・イ"}},
    {"WholeLineAfterTrimming", {"　アイウ　"}, {"アイウ"}},
    {"DuplicatesAreKept", {"アイ", "アイ"}, {"アイ", "アイ"}},
    {"WordListOneWordALine", {"キャット", "スター・ウォーズ", "ア"}, {"キャット", "スター・ウォーズ", "ア"}},

    // A word carried from the end of one line into the next.
    {"CarriedWordJoinsItsEnd", {"これはアイ", "ウエです"}, {"アイウエ"}},
    {"CarriedOneCharacterJoins", {"これはア", "イです"}, {"アイ"}},
    {"CarriedDotIsDroppedByText", {"これはアイ・", "です"}, {"アイ"}},
    {"KatakanaOnlyLineAfterCarriedWordIsOwnWord", {"これはアイ", "ウエ"}, {"アイ", "ウエ"}},
    {"CarriedWordKeepsItsDot", {"私はスター・", "ウォーズ"}, {"スター・", "ウォーズ"}},
    {"DotsOnBothSidesOfTheBreak", {"これはアイ・", "・ウエ"}, {"アイ", "ウエ"}},
    {"LeadingLongMarkOfTheSecondWordStays", {"これはアイ", "ーウ"}, {"アイ", "ーウ"}},
    {"DoubledLongMarkAcrossTheBreak", {"これはアー", "ーウ"}, {"ア", "ーウ"}},
    {"CarriedWordMeetsEmptyLine", {"これはア", ""}, {"ア"}},
    {"CarriedWordMeetsBlankLine", {"これはアイ", "　 \t"}, {"アイ"}},
    {"CarriedWordAtTheEnd", {"これはア"}, {"ア"}},
    // A carried word meeting a line that is only a middle dot yields the carried word alone.
    {"CarriedWordMeetsDotOnlyLine", {"これはアイ", "・"}, {"アイ"}},
    {"CarriedWordMeetsDotOnlyLineThenMore", {"これはアイ", "・", "ウエです"}, {"アイ", "ウエ"}},

    // A leading dot is dropped, so such a line is no whole-line word.
    {"DotLineThenText", {"・アイ", "です"}, {"アイ"}},
    {"DotLineThenKatakanaLine", {"・アイ", "ウエ"}, {"アイ", "ウエ"}},
    {"DotLineAtTheEnd", {"・アイ"}, {"アイ"}},

    // A katakana text line longer than the pane arrives as several lines: one word each.
    {"WrappedKatakanaLine", {"アイウエオカキク", "ケコサシ"}, {"アイウエオカキク", "ケコサシ"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExtractWordsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExtractionCase>& info) { return info.param.name; });

TEST(KatakanaExtractorTest, FinishStartsAfreshForTheNextText) {
    KatakanaExtractor extractor;
    std::vector<std::u16string> words;
    extractor.AddLine(u"これはアイ", words);
    EXPECT_TRUE(words.empty());
    extractor.Finish(words);
    EXPECT_EQ(words, std::vector<std::u16string>{u"アイ"});

    words.clear();
    extractor.AddLine(u"ウエです", words);
    extractor.Finish(words);
    EXPECT_EQ(words, std::vector<std::u16string>{u"ウエ"});

    words.clear();
    extractor.Finish(words);
    EXPECT_TRUE(words.empty());
}

TEST(ExtractWordsProgressTest, StoppingFinishesTheLinesScannedSoFar) {
    const std::vector<std::u16string> lines = U16Lines({"これはアイ", "ウエ", "オカキです", "クケ"});
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    const auto words = ExtractWords(lines, [&](std::uint64_t done, std::uint64_t total) {
        calls.emplace_back(done, total);
        return done < 2;
    });
    EXPECT_EQ(Utf8Lines(words), (std::vector<std::string>{"アイ", "ウエ"}));
    EXPECT_EQ(calls, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 4}, {2, 4}}));

    // Stopped after the first line: the carried word is still written.
    const auto first = ExtractWords(lines, [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_EQ(Utf8Lines(first), std::vector<std::string>{"アイ"});
}

}  // namespace
}  // namespace nanakamado
