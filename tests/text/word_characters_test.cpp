/*
 * Checks the rule for word characters on every UTF-16 unit against a list written out here, then
 * holds the byte tests for UTF-8 and Shift-JIS to that rule. The byte tests are compared with what
 * the decoders make of the same bytes, so the two can't drift apart unnoticed. Each sweep over
 * bytes also keeps totals, which reveal characters that a byte test fails to take.
 */
#include "text/word_characters.h"

#include <gtest/gtest.h>

#include <string>

#include "text/codepage.h"

namespace nanakamado {
namespace {

using namespace word_bytes;

// The characters of katakana words, written out here: ァ … ヴ in code order, then ・ and ー.
constexpr std::u16string_view kWordCharacters =
    u"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノ"
    u"ハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴ・ー";

TEST(WordCharactersTest, TheRuleTakesTheKatakanaOfWordsAndTheHalfWidthRangeOverTheWholePlane) {
    // ァ (U+30A1) to ヴ (U+30F4) are 84 characters in a row; ・ and ー make 86.
    ASSERT_EQ(kWordCharacters.size(), 86U);
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const auto unit = static_cast<char16_t>(c);
        ASSERT_EQ(IsWordCharacter(unit), kWordCharacters.find(unit) != std::u16string_view::npos) << CodePointName(c);
        ASSERT_EQ(IsHalfWidthKatakana(unit), c >= 0xFF61 && c <= 0xFF9F) << CodePointName(c);
    }
}

// Every three bytes, well-formed or not: those that the UTF-8 tests take are one character of the
// rule, and every character of the rule is taken.
TEST(WordCharactersTest, TheUtf8TestsTakeExactlyTheBytesOfTheRulesCharacters) {
    int words = 0, marks = 0, halfWidths = 0;
    for (unsigned b = 0; b < 256; ++b) {
        for (unsigned next = 0; next < 256; ++next) {
            for (unsigned after = 0; after < 256; ++after) {
                const auto x = static_cast<unsigned char>(b), y = static_cast<unsigned char>(next),
                           z = static_cast<unsigned char>(after);
                const bool word = IsUtf8WordCharacter(x, y, z), mark = IsUtf8Mark(x, y, z),
                           halfWidth = IsUtf8HalfWidth(x, y, z);
                // Leaving here before the decoding keeps the 16,777,216 rounds quick. A triple
                // refused by mistake also leaves here, and shows only in the totals at the end.
                if (!word && !mark && !halfWidth) continue;
                const std::u16string decoded =
                    DecodeUtf8(std::string{static_cast<char>(x), static_cast<char>(y), static_cast<char>(z)});
                // Three bytes may also be several characters: three ASCII letters decode to three
                // units. One unit means the triple is a single character.
                ASSERT_EQ(decoded.size(), 1U) << b << " " << next << " " << after;
                const char16_t c = decoded[0];
                ASSERT_EQ(word, IsWordCharacter(c)) << CodePointName(c);
                ASSERT_EQ(mark, c == u'・' || c == u'ー') << CodePointName(c);
                ASSERT_EQ(halfWidth, IsHalfWidthKatakana(c)) << CodePointName(c);
                words += word ? 1 : 0;
                marks += mark ? 1 : 0;
                halfWidths += halfWidth ? 1 : 0;
            }
        }
    }
    // A character has just one well-formed UTF-8 sequence, so a total of 86 means that none was
    // missed.
    EXPECT_EQ(words, 86);
    EXPECT_EQ(marks, 2);
    EXPECT_EQ(halfWidths, 0xFF9F - 0xFF61 + 1);
}

// The Shift-JIS tests against the decoder's own table: every pair and every single byte.
TEST(WordCharactersTest, TheShiftJisTestsTakeWhatTheDecoderReadsAsTheRulesCharacters) {
    int words = 0;
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        const char16_t* row = Cp932PairRow(static_cast<unsigned char>(lead));
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char16_t c = row[trail];
            const auto x = static_cast<unsigned char>(lead), y = static_cast<unsigned char>(trail);
            // A zero entry in the row must not count as a word character.
            ASSERT_EQ(IsCp932WordCharacter(x, y), c != 0 && IsWordCharacter(c)) << lead << " " << trail;
            ASSERT_EQ(IsCp932Mark(x, y), c == u'・' || c == u'ー') << lead << " " << trail;
            words += IsCp932WordCharacter(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(words, 86);
    int halfWidths = 0;
    for (unsigned b = 0; b < 256; ++b) {  // a lead byte alone is U+FFFD
        // Built with a length, so that byte 0 gives a string of one character and not an empty
        // one.
        const std::u16string decoded = DecodeCp932(std::string(1, static_cast<char>(b)));
        ASSERT_EQ(decoded.size(), 1U) << b;
        ASSERT_EQ(IsCp932HalfWidth(static_cast<unsigned char>(b)), IsHalfWidthKatakana(decoded[0])) << b;
        halfWidths += IsCp932HalfWidth(static_cast<unsigned char>(b)) ? 1 : 0;
    }
    // 63 single bytes, as many as the characters from U+FF61 to U+FF9F.
    EXPECT_EQ(halfWidths, 0xDF - 0xA1 + 1);
}

}  // namespace
}  // namespace nanakamado
