#include "text/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"

namespace nanakamado {
namespace {

using test::U16;
using test::U16Lines;
using test::Utf8;
using test::Utf8Lines;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(LineCollatorTest, IgnoresLetterCaseButNotWidthOrKanaType) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"abc", "ABC", true},       {"Abc", "aBC", true},
        {"ＡＢＣ", "ａｂｃ", true}, {"スター・ウォーズ", "スター・ウォーズ", true},
        {"ア", "ｱ", false},         {"ア", "あ", false},
        {"アイウ", "ｱｲｳ", false},   {"abc", "ａｂｃ", false},
        {"ガ", "カ", false},        {"", "ア", false},
    };
    const LineCollator collator;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int forward = collator.Compare(U16(c.a), U16(c.b));
        EXPECT_EQ(forward == 0, c.equal) << forward;
        EXPECT_EQ(Sign(collator.Compare(U16(c.b), U16(c.a))), -Sign(forward));
        EXPECT_EQ(collator.SortKey(U16(c.a)) == collator.SortKey(U16(c.b)), c.equal);
    }
}

TEST(LineCollatorTest, SortKeysOrderLikeCompare) {
    const std::vector<std::u16string> lines =
        U16Lines({"", "ア", "あ", "ｱ", "アー", "カ", "ガ", "キャット", "キヤット", "abc", "ABC", "ａｂｃ", "漢字", "１",
                  "1", "スター・ウォーズ", "スターウォーズ", " ", "ー"});
    const LineCollator collator;
    for (const auto& a : lines) {
        for (const auto& b : lines) {
            const std::string ka = collator.SortKey(a);
            const std::string kb = collator.SortKey(b);
            // Sort keys compare as unsigned bytes; std::string's ordering does exactly that.
            const int keyOrder = ka < kb ? -1 : (kb < ka ? 1 : 0);
            EXPECT_EQ(keyOrder, Sign(collator.Compare(a, b))) << Utf8(a) << " / " << Utf8(b);
        }
    }
}

TEST(SortLinesTest, PutsTheEmptyLineFirstAndKanaInDictionaryOrder) {
    std::vector<std::u16string> lines = U16Lines({"ソ", "カ", "", "サ", "ア", "キ", "コ"});
    SortLines(lines);
    EXPECT_EQ(Utf8Lines(lines), (std::vector<std::string>{"", "ア", "カ", "キ", "コ", "サ", "ソ"}));

    std::vector<std::u16string> hiragana = U16Lines({"そ", "か", "さ", "あ", "き", ""});
    SortLines(hiragana);
    EXPECT_EQ(Utf8Lines(hiragana), (std::vector<std::string>{"", "あ", "か", "き", "さ", "そ"}));
}

TEST(SortLinesTest, KeepsEveryLineIncludingDuplicatesInCollatorOrder) {
    const std::vector<std::string> input = {"イア", "アイ", "イア", "abc", "", "ABC", "ｱｲ", "アイ", "あい", "", "ン"};
    std::vector<std::u16string> lines = U16Lines(input);
    SortLines(lines);

    std::vector<std::string> before = input;
    std::vector<std::string> after = Utf8Lines(lines);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    const LineCollator collator;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(collator.Compare(lines[i - 1], lines[i]), 0) << Utf8(lines[i - 1]) << " / " << Utf8(lines[i]);
    }
    EXPECT_TRUE(lines[0].empty() && lines[1].empty());
}

TEST(SortLinesTest, HandlesNoLinesAndOneLine) {
    std::vector<std::u16string> none;
    SortLines(none);
    EXPECT_TRUE(none.empty());
    std::vector<std::u16string> one = {u"アイ"};
    SortLines(one);
    EXPECT_EQ(one, std::vector<std::u16string>{u"アイ"});
}

}  // namespace
}  // namespace nanakamado
