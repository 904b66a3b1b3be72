/*
 * Checks the syllable and symbol tables against a second copy of the data, written out below, so
 * that a slip in either copy shows as a mismatch. Position carries the meaning in each literal: a
 * word character's symbol is its position plus 1, a placeholder's is its row plus 88, and a row's
 * syllable starts at character 2 * row. The tests walk these positions through the look-ups and
 * back, then try characters and pairs that must be refused.
 */
#include "text/katakana_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "test_support.h"
#include "text/word_characters.h"

namespace nanakamado {
namespace {

using test::U16;
using test::Utf8;

// The model's alphabet as this test knows it, written out here: the boundary, then the 87 word
// characters (symbols 1–87; ヲ stands at 78 and again at 87), then the placeholders of the 98
// syllable rows (symbols 88–185).
constexpr std::u16string_view kWordCharacters =
    u"アイウエオァィゥェォ"  // 1–10
    u"カキクケコガギグゲゴ"  // 11–20
    u"サシスセソザジズゼゾ"  // 21–30
    u"タチツテトダヂヅデド"  // 31–40
    u"ナニヌネノハヒフヘホ"  // 41–50
    u"バビブベボパピプペポ"  // 51–60
    u"マミムメモヤユヨャュ"  // 61–70
    u"ョラリルレロワヲンヴ"  // 71–80
    u"ッ・ーヮヰヱヲ";       // 81–87
constexpr std::u16string_view kPlaceholders =
    u"１２３４５６７８９０"  // rows 0–9
    u"あいうえおかきくけこ"  // 10–19
    u"さしすせそたちつてと"  // 20–29
    u"なにぬねのはひふへほ"  // 30–39
    u"まみむめもやゐゆゑよ"  // 40–49
    u"らりるれろわをん？！"  // 50–59
    u"ＡＢＣＤＥＦＧＨＩＪ"  // 60–69
    u"ＫＬＭＮＯＰＲＱＳＴ"  // 70–79
    u"ＵＶＷＸＹＺａｂｃｄ"  // 80–89
    u"ｅｆｇｈｉｊｋｌ";     // 90–97
// The syllable of each row, two characters each.
constexpr std::u16string_view kSyllables =
    u"キャキュキョギャギュギョシャシュショジャ"  // rows 0–9
    u"ジュジョチャチュチョヂャヂュヂョニャニュ"  // 10–19
    u"ニョヒャヒュヒョビャビュビョピャピュピョ"  // 20–29
    u"ミャミュミョリャリュリョイェウィウェウォ"  // 30–39
    u"キェギェクァクィクゥクェクォグァグィグゥ"  // 40–49
    u"グェグォシェジェスィズィチェジェツァツィ"  // 50–59
    u"ツェツォティトゥディドゥテャテュテョデャ"  // 60–69
    u"デュデョニィニゥニェニォファフィフェフォ"  // 70–79
    u"ヴァヴィヴェヴォフャフュフョヴャヴュヴョ"  // 80–89
    u"ミィミゥミェミォリィリゥリェリォ";         // 90–97

TEST(SyllableTableTest, EveryRowPairsItsSyllableWithItsPlaceholder) {
    const SyllableTableType& table = SyllableTable();
    ASSERT_EQ(table.size(), 98U);
    // Each row takes two UTF-16 units of the syllable string: row 53 reads units 106 and 107,
    // which are ジェ.
    for (std::size_t row = 0; row < 98; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table[row].Syllable, kSyllables.substr(2 * row, 2)) << Utf8(table[row].Syllable);
        EXPECT_EQ(table[row].Placeholder, kPlaceholders[row]);
    }
}

TEST(SyllableTableTest, EverySyllableIsAKatakanaAndASmallKanaAndOnlyJeRepeats) {
    // ッ and ヮ are left out on purpose: neither ends a syllable in the table.
    const std::u16string smallKana = u"ャュョァィゥェォ";
    std::set<std::u16string> seen;
    for (int i = 0; i < kSyllableCount; ++i) {
        SCOPED_TRACE(i);
        const SyllableRow& row = SyllableTable()[static_cast<std::size_t>(i)];
        ASSERT_EQ(row.Syllable.size(), 2U);
        EXPECT_TRUE(IsWordCharacter(row.Syllable[0]));
        EXPECT_EQ(smallKana.find(row.Syllable[0]), std::u16string::npos);
        EXPECT_NE(smallKana.find(row.Syllable[1]), std::u16string::npos);
        EXPECT_EQ(PlaceholderRow(row.Placeholder), i);
        // insert().second is false for a value already in the set. ジェ goes in at row 53, so row 57
        // is the one row that finds its syllable there.
        const bool isNew = seen.insert(std::u16string(row.Syllable)).second;
        EXPECT_EQ(isNew, i != 57) << Utf8(row.Syllable);
    }
}

TEST(SymbolIndexTest, NamedCharactersHaveTheirSymbols) {
    struct Case {
        const char* character;
        int symbol;
    };
    // The cases lie mostly at the ends of the ranges: 88 is row 0, 185 is 88 + 97 for the last
    // row, and ヲ gives its first place, 78, not 87.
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

// The NUL is added as a character of its own, since a string built from a literal stops at the
// first NUL. U+FFFF is the last unit a look-up by char16_t can be asked for.
TEST(SymbolIndexTest, CharactersOutsideTheAlphabetHaveNoSymbol) {
    // Kanji, the small ヵ and ヶ, half-width forms, hiragana that are no placeholder, ASCII.
    for (char16_t c : std::u16string(u"漢字ヵヶｱｰﾞぁがゝヽ゛Aa1 　") + u'\0' + u'\uFFFF' + u'\uFFFD') {
        EXPECT_EQ(SymbolIndex(c), kNoSymbol) << "U+" << std::hex << static_cast<int>(c);
        EXPECT_FALSE(IsWordCharacter(c));
        EXPECT_EQ(PlaceholderRow(c), -1);
    }
}

TEST(SymbolIndexTest, EveryCharacterMapsToItsFirstPlaceInTheAlphabetAndNothingTo87) {
    // 1 boundary + 87 word characters + 98 placeholders = 186, and the position in this string is
    // the symbol number.
    const std::u16string alphabet = u"■" + std::u16string(kWordCharacters) + std::u16string(kPlaceholders);
    ASSERT_EQ(alphabet.size(), 186U);
    EXPECT_EQ(ModelAlphabet(), alphabet);
    for (std::size_t place = 0; place < alphabet.size(); ++place) {
        const char16_t c = alphabet[place];
        const int expected = place == 87 ? 78 : static_cast<int>(place);  // ヲ's second place has no symbol
        EXPECT_EQ(SymbolIndex(c), expected) << Utf8(std::u16string(1, c));
        if (place != 87) {
            EXPECT_EQ(SymbolChar(static_cast<int>(place)), c) << place;
        }
    }

    // A scan of the whole BMP: the look-up table must hold nothing beyond the alphabet.
    int withSymbol = 0;
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const auto unit = static_cast<char16_t>(c);
        if (alphabet.find(unit) == std::u16string::npos) {
            ASSERT_EQ(SymbolIndex(unit), kNoSymbol) << "U+" << std::hex << static_cast<int>(c);
        } else {
            ++withSymbol;
        }
    }
    // The alphabet has 186 places, but ヲ fills two of them, which leaves 185 different characters.
    EXPECT_EQ(withSymbol, 185);
}

TEST(SymbolIndexTest, WordCharactersAreExactlyTheKatakanaSetAndPlaceholdersTheirOwnSet) {
    for (char16_t c : kWordCharacters) {
        EXPECT_TRUE(IsWordCharacter(c)) << Utf8(std::u16string(1, c));
        EXPECT_EQ(PlaceholderRow(c), -1) << Utf8(std::u16string(1, c));
    }
    for (std::size_t row = 0; row < kPlaceholders.size(); ++row) {
        EXPECT_FALSE(IsWordCharacter(kPlaceholders[row])) << row;
        EXPECT_EQ(PlaceholderRow(kPlaceholders[row]), static_cast<int>(row));
    }
    // The boundary has symbol 0 yet belongs to neither set.
    EXPECT_FALSE(IsWordCharacter(u'■'));
    EXPECT_EQ(PlaceholderRow(u'■'), -1);
}

// The look-up gets only the two characters, so it can't tell row 57 from row 53. Both give 88 + 53
// = 141.
TEST(SyllableSymbolTest, EverySyllableFoldsToItsRowAndJeToRow53) {
    for (std::size_t row = 0; row < 98; ++row) {
        const std::u16string_view syllable = kSyllables.substr(2 * row, 2);
        const int expectedRow = row == 57 ? 53 : static_cast<int>(row);
        EXPECT_EQ(SyllableSymbol(syllable[0], syllable[1]), 88 + expectedRow) << Utf8(syllable);
    }
    EXPECT_EQ(SyllableSymbol(u'ジ', u'ェ'), 141);  // れ, row 53
}

// アャ and カャ are a large and a small kana that have no row; キア, ャキ and キー have the wrong kind of
// second character. The others show that placeholders, the boundary, kanji, half-width kana and
// hiragana are not converted first.
TEST(SyllableSymbolTest, PairsThatAreNoSyllableDoNotFold) {
    const char* pairs[] = {"アャ", "キア", "ャキ", "キー", "カャ", "１ャ", "■ャ", "漢ャ", "ｷｬ", "きゃ"};
    for (const char* pair : pairs) {
        const std::u16string p = U16(pair);
        ASSERT_EQ(p.size(), 2U);
        EXPECT_EQ(SyllableSymbol(p[0], p[1]), kNoSymbol) << pair;
    }
}

}  // namespace
}  // namespace nanakamado
