#include "text/normalise.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace nanakamado {
namespace {

using test::U16;
using test::Utf8;

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(TrimWideTest, StripsBlanksFromBothEndsOnly) {
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"　 　 　", ""},
        {" \t\r\n\x01\x1f", ""},
        {"\t\x01 \x1f", ""},
        {"\t 　\t 　", "\t"},
        // Controls go first, then spaces: a tab behind a full-width space stays.
        {"　\t　", "\t"},
        {"　\tア", "\tア"},
        {"ア\t　", "ア\t"},
        {"\t　ア　\t", "ア"},
        {"　アイウ　", "アイウ"},
        {" 　アイウ 　 ", "アイウ"},
        {"ア　イ", "ア　イ"},
        {"ア \t イ", "ア \t イ"},
        {"アイウ", "アイウ"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Utf8(TrimWide(U16(c.input))), c.expected) << '"' << c.input << '"';
    }
}

TEST(ToFullWidthTest, WidensHalfWidthAndLeavesEverythingElse) {
    const TextCase cases[] = {
        {"", ""},
        {"ABC", "ＡＢＣ"},
        {"abc xyz", "ａｂｃ　ｘｙｚ"},
        {"!09@[`{~", "！０９＠［｀｛～"},
        {"ｱｲｳ", "アイウ"},
        {"ｦｧｨｩｪｫｬｭｮｯｰ", "ヲァィゥェォャュョッー"},
        {"｡｢｣､･", "。「」、・"},
        {"ﾜﾝ", "ワン"},
        // Full-width text, kanji, hiragana, tabs and characters beyond the BMP stay as they are.
        {"アイウＡＢＣ漢字ひらがな", "アイウＡＢＣ漢字ひらがな"},
        {"ガ゛パ゜", "ガ゛パ゜"},
        {"\tア\x01", "\tア\x01"},
        {"😀ｱ", "😀ア"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Utf8(ToFullWidth(U16(c.input))), c.expected) << c.input;
    }
}

TEST(ToFullWidthTest, ComposesHalfWidthSoundMarksWithTheKanaBefore) {
    const TextCase cases[] = {
        {"ｶﾞｲﾄﾞ", "ガイド"},
        {"ﾊﾟ", "パ"},
        {"ｳﾞ", "ヴ"},
        {"ｶﾞｷﾞｸﾞｹﾞｺﾞ", "ガギグゲゴ"},
        {"ｻﾞｼﾞｽﾞｾﾞｿﾞ", "ザジズゼゾ"},
        {"ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", "ダヂヅデド"},
        {"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ", "バビブベボ"},
        {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
        {"ｳﾞｧｲｵﾘﾝ", "ヴァイオリン"},
        // No composed form: the mark stands alone, widened.
        {"ﾞ", "゛"},
        {"ﾟ", "゜"},
        {"ｱﾞ", "ア゛"},
        {"ｶﾟ", "カ゜"},
        {"ｯﾞ", "ッ゛"},
        {"ﾅﾞ", "ナ゛"},
        {"ﾜﾞｦﾞ", "ワ゛ヲ゛"},  // ヷ and ヺ exist but have no Shift-JIS form
        {"ﾞｶ", "゛カ"},
        // One mark composes; a second one has nothing left to join.
        {"ﾊﾞﾟ", "バ゜"},
        {"ｶﾞﾞ", "ガ゛"},
        {"ABｶﾞ", "ＡＢガ"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Utf8(ToFullWidth(U16(c.input))), c.expected) << c.input;
    }
}

TEST(NormaliseLineTest, TrimsThenWidens) {
    const TextCase cases[] = {
        {"", ""}, {"  ｶﾞｲﾄﾞ\t", "ガイド"}, {"　ｱ ｲ　", "ア　イ"}, {"\tABC ", "ＡＢＣ"}, {"　\t　", "\t"}, {"   ", ""},
    };
    for (const TextCase& c : cases) {
        const std::u16string input = U16(c.input);
        EXPECT_EQ(Utf8(NormaliseLine(input)), c.expected) << '"' << c.input << '"';
        EXPECT_EQ(NormaliseLine(input), ToFullWidth(TrimWide(input)));
        // The buffer form must not keep anything of an earlier, longer line.
        std::u16string reused = u"前の行の残りがここにある";
        NormaliseLineInto(input, reused);
        EXPECT_EQ(Utf8(reused), c.expected);
    }
}

}  // namespace
}  // namespace nanakamado
