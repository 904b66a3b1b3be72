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

// The sorted order, written out by hand. Lines in one group compare equal (letter case is
// ignored); every group sorts before the next. The empty line comes first; then punctuation
// (・, and ー where no kana stands before it to lengthen), digits, Latin letters, kana in
// dictionary order and kanji. Among kana, hiragana comes before katakana, full width before
// half width, small before large and voiceless before voiced; after a kana, ー counts as its
// vowel and sorts just before it, ・ before any kana.
const std::vector<std::vector<std::string>>& SortedGroups() {
    static const std::vector<std::vector<std::string>> groups = {
        {""},
        {"・"},
        {"ー"},
        {"1"},
        {"１"},
        {"abc", "ABC", "aBc"},
        {"ａｂｃ", "ＡＢＣ"},
        {"ぁ"},
        {"ァ"},
        {"あ"},
        {"ア"},
        {"ｱ"},
        {"ア・"},
        {"アー"},
        {"アア"},
        {"アイ"},
        {"カ"},
        {"ｶ"},
        {"ガ"},
        {"キャット"},
        {"キヤット"},
        {"スター・ウォーズ"},
        {"スターウォーズ"},
        {"漢字"},
    };
    return groups;
}

TEST(LineCollatorTest, ComparesAndSortKeysFollowTheHandWrittenOrder) {
    const auto& groups = SortedGroups();
    const LineCollator collator;
    for (std::size_t ga = 0; ga < groups.size(); ++ga) {
        for (const std::string& a : groups[ga]) {
            const std::string keyA = collator.SortKey(U16(a));
            for (std::size_t gb = 0; gb < groups.size(); ++gb) {
                for (const std::string& b : groups[gb]) {
                    const int expected = (ga > gb) - (ga < gb);
                    const std::string keyB = collator.SortKey(U16(b));
                    // Sort keys compare as unsigned bytes; std::string's ordering does exactly that.
                    const int keyOrder = (keyA > keyB) - (keyA < keyB);
                    EXPECT_EQ(Sign(collator.Compare(U16(a), U16(b))), expected) << a << " / " << b;
                    EXPECT_EQ(keyOrder, expected) << a << " / " << b;
                }
            }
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

TEST(SortLinesTest, KeepsEveryLineIncludingDuplicatesInTheHandWrittenOrder) {
    const auto& groups = SortedGroups();
    // Every line, some twice, in an order far from sorted.
    std::vector<std::string> input;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        input.insert(input.end(), group->begin(), group->end());
    }
    input.insert(input.begin() + 3, "");
    input.insert(input.begin() + 7, "アイ");
    input.push_back("ｱ");
    std::vector<std::u16string> lines = U16Lines(input);
    SortLines(lines);
    const std::vector<std::string> sorted = Utf8Lines(lines);
    ASSERT_EQ(sorted.size(), input.size());

    // Walk the groups in order; within one, lines that compare equal may come in any order.
    std::size_t next = 0;
    for (const auto& group : groups) {
        std::vector<std::string> expected = group;
        for (const char* twice : {"", "アイ", "ｱ"}) {
            if (group.front() == twice) expected.push_back(twice);
        }
        ASSERT_LE(next + expected.size(), sorted.size());
        std::vector<std::string> found(sorted.begin() + static_cast<std::ptrdiff_t>(next),
                                       sorted.begin() + static_cast<std::ptrdiff_t>(next + expected.size()));
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "at line " << next;
        next += expected.size();
    }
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
