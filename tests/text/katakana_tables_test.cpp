#include "text/katakana_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "test_support.h"

namespace nanakamado {
namespace {

using test::U16;
using test::Utf8;

TEST(SyllableTableTest, RowsPairSyllablesWithTheirPlaceholders) {
    struct Row {
        int row;
        const char* syllable;
        const char* placeholder;
    };
    const Row rows[] = {
        {0, "キャ", "１"},  {9, "ジャ", "０"},  {10, "ジュ", "あ"}, {53, "ジェ", "れ"}, {57, "ジェ", "ん"},
        {58, "ツァ", "？"}, {60, "ツェ", "Ａ"}, {76, "ファ", "Ｒ"}, {77, "フィ", "Ｑ"}, {97, "リォ", "ｌ"},
    };
    const SyllableTableType& table = SyllableTable();
    for (const Row& expected : rows) {
        SCOPED_TRACE(expected.row);
        const SyllableRow& row = table[static_cast<std::size_t>(expected.row)];
        EXPECT_EQ(Utf8(row.Syllable), expected.syllable);
        EXPECT_EQ(Utf8(std::u16string(1, row.Placeholder)), expected.placeholder);
    }
}

TEST(SyllableTableTest, EverySyllableIsAKatakanaAndASmallKanaAndOnlyJeRepeats) {
    const std::u16string smallKana = u"ャュョァィゥェォ";
    std::set<std::u16string> seen;
    for (int i = 0; i < SyllableCount; ++i) {
        SCOPED_TRACE(i);
        const SyllableRow& row = SyllableTable()[static_cast<std::size_t>(i)];
        ASSERT_EQ(row.Syllable.size(), 2U);
        EXPECT_TRUE(IsWordChar(row.Syllable[0]));
        EXPECT_EQ(smallKana.find(row.Syllable[0]), std::u16string::npos);
        EXPECT_NE(smallKana.find(row.Syllable[1]), std::u16string::npos);
        EXPECT_EQ(PlaceholderRow(row.Placeholder), i);
        const bool isNew = seen.insert(std::u16string(row.Syllable)).second;
        EXPECT_EQ(isNew, i != 57) << Utf8(row.Syllable);
    }
}

TEST(SymbolIndexTest, NamedCharactersHaveTheirSymbols) {
    struct Case {
        const char* character;
        int symbol;
    };
    const Case cases[] = {
        {"■", 0},   {"ア", 1},  {"ン", 79}, {"ヴ", 80}, {"ッ", 81}, {"・", 82},  {"ー", 83},
        {"ヱ", 86}, {"ヲ", 78}, {"１", 88}, {"０", 97}, {"あ", 98}, {"ん", 145}, {"ｌ", 185},
    };
    for (const Case& c : cases) {
        const std::u16string ch = U16(c.character);
        ASSERT_EQ(ch.size(), 1U);
        EXPECT_EQ(SymbolIndex(ch[0]), c.symbol) << c.character;
    }
}

TEST(SymbolIndexTest, CharactersOutsideTheAlphabetHaveNoSymbol) {
    // Kanji, the small ヵ and ヶ, half-width forms, hiragana that are no placeholder, ASCII.
    for (char16_t c : std::u16string(u"漢字ヵヶｱｰﾞぁがゝヽ゛Aa1 　") + u'\0' + u'\uFFFF' + u'\uFFFD') {
        EXPECT_EQ(SymbolIndex(c), NoSymbol) << "U+" << std::hex << static_cast<int>(c);
        EXPECT_FALSE(IsWordChar(c));
        EXPECT_EQ(PlaceholderRow(c), -1);
    }
}

TEST(SymbolIndexTest, EveryCharacterMapsToItsFirstPlaceInTheAlphabetAndNothingTo87) {
    const std::u16string_view alphabet = ModelAlphabet();
    ASSERT_EQ(alphabet.size(), 186U);
    EXPECT_EQ(alphabet.front(), BoundaryMark);
    EXPECT_EQ(alphabet.substr(1, KatakanaSet.size()), KatakanaSet);
    EXPECT_EQ(alphabet.substr(1 + KatakanaSet.size()), PlaceholderSet);

    // A scan of the whole BMP: the look-up table must hold nothing beyond the alphabet.
    int withSymbol = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const auto unit = static_cast<char16_t>(c);
        const int symbol = SymbolIndex(unit);
        const auto first = alphabet.find(unit);
        if (first == std::u16string_view::npos) {
            ASSERT_EQ(symbol, NoSymbol) << "U+" << std::hex << static_cast<int>(c);
            continue;
        }
        ++withSymbol;
        ASSERT_EQ(symbol, static_cast<int>(first)) << Utf8(std::u16string(1, unit));
        ASSERT_NE(symbol, 87);
        EXPECT_EQ(SymbolChar(symbol), unit);
    }
    // 186 places, ヲ in two of them.
    EXPECT_EQ(withSymbol, 185);
}

TEST(SymbolIndexTest, WordCharactersAreExactlyTheKatakanaSetAndPlaceholdersTheirOwnSet) {
    for (std::size_t i = 0; i < KatakanaSet.size(); ++i) {
        EXPECT_TRUE(IsWordChar(KatakanaSet[i])) << i;
        EXPECT_EQ(PlaceholderRow(KatakanaSet[i]), -1) << i;
    }
    for (std::size_t i = 0; i < PlaceholderSet.size(); ++i) {
        EXPECT_FALSE(IsWordChar(PlaceholderSet[i])) << i;
        EXPECT_EQ(PlaceholderRow(PlaceholderSet[i]), static_cast<int>(i));
    }
    EXPECT_FALSE(IsWordChar(BoundaryMark));
    EXPECT_EQ(PlaceholderRow(BoundaryMark), -1);
}

TEST(SyllableSymbolTest, EverySyllableFoldsToItsRowAndJeToRow53) {
    for (int row = 0; row < SyllableCount; ++row) {
        const std::u16string_view syllable = SyllableTable()[static_cast<std::size_t>(row)].Syllable;
        const int expectedRow = row == 57 ? 53 : row;
        EXPECT_EQ(SyllableSymbol(syllable[0], syllable[1]), FirstPlaceholderSymbol + expectedRow) << Utf8(syllable);
    }
    EXPECT_EQ(SyllableSymbol(u'ジ', u'ェ'), SymbolIndex(u'れ'));
}

TEST(SyllableSymbolTest, PairsThatAreNoSyllableDoNotFold) {
    const char* pairs[] = {"アャ", "キア", "ャキ", "キー", "カャ", "１ャ", "■ャ", "漢ャ", "ｷｬ", "きゃ"};
    for (const char* pair : pairs) {
        const std::u16string p = U16(pair);
        ASSERT_EQ(p.size(), 2U);
        EXPECT_EQ(SyllableSymbol(p[0], p[1]), NoSymbol) << pair;
    }
}

}  // namespace
}  // namespace nanakamado
