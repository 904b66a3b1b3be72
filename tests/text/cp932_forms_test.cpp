// Windows Shift-JIS, pinned by hand where it differs from plain JIS and from what another
// converter might offer: these bytes are what Windows programs read and write.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "text/codepage.h"

namespace nanakamado {
namespace {

using test::Utf8;

TEST(Cp932FormsTest, WindowsFormsReadAndWriteBothWays) {
    struct Case {
        const char* what;
        std::string bytes;
        char16_t character;
    };
    const Case cases[] = {
        {"wave dash as the full-width tilde, not U+301C", "\x81\x60", u'\uFF5E'},
        {"minus as the full-width hyphen-minus, not U+2212", "\x81\x7C", u'\uFF0D'},
        {"cent sign, full width", "\x81\x91", u'\uFFE0'},
        {"not sign, full width", "\x81\xCA", u'\uFFE2'},
        {"pound sign, full width", "\x81\x92", u'\uFFE1'},
        {"reverse solidus, full width", "\x81\x5F", u'\uFF3C'},
        {"NEC circled digit one", "\x87\x40", u'\u2460'},
        {"NEC roman numeral one", "\x87\x54", u'\u2160'},
        {"IBM small roman numeral one", "\xFA\x40", u'\u2170'},
        {"IBM kanji", "\xFA\x5C", u'\u7E8A'},
        {"backslash stays ASCII", "\x5C", u'\\'},
        {"tilde stays ASCII", "\x7E", u'~'},
        {"half-width katakana", "\xB1", u'\uFF71'},
        {"katakana middle dot", "\x81\x45", u'\u30FB'},
        {"long mark", "\x81\x5B", u'\u30FC'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeCp932(c.bytes), std::u16string(1, c.character));
        EXPECT_EQ(EncodeCp932(std::u16string(1, c.character)), c.bytes);
    }
}

TEST(Cp932FormsTest, DuplicateCodesReadAsOneCharacterWrittenOneWay) {
    // The same character stands in more than one place; Windows writes the first of them
    // (NEC row 13 before the IBM extension, either before the NEC-selected copy of it).
    struct Case {
        std::string bytes;
        char16_t character;
        std::string written;
    };
    const Case cases[] = {
        {"\xEE\xEF", u'\u2170', "\xFA\x40"},  // NEC-selected IBM extension
        {"\xFA\x4A", u'\u2160', "\x87\x54"},  // IBM roman numeral one
        {"\xEE\xF9", u'\uFFE2', "\x81\xCA"},  // not sign, NEC-selected
        {"\xFA\x54", u'\uFFE2', "\x81\xCA"},  // not sign, IBM
        {"\x87\x9A", u'\u2235', "\x81\xE6"},  // because, NEC row 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(std::u16string(1, c.character)));
        EXPECT_EQ(DecodeCp932(c.bytes), std::u16string(1, c.character));
        EXPECT_EQ(EncodeCp932(std::u16string(1, c.character)), c.written);
    }
}

TEST(Cp932FormsTest, CharactersWithoutAWindowsFormAreRefused) {
    // The JIS mappings of the wave dash and the minus, and characters outside the code page.
    for (const char16_t character : {u'\u301C', u'\u2212', u'\u0142', u'\u00E9'}) {
        SCOPED_TRACE(CodePointName(character));
        EXPECT_THROW((void)EncodeCp932(std::u16string(u"ア") + character), UnmappableCharacterError);
    }
}

}  // namespace
}  // namespace nanakamado
