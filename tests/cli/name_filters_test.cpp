#include "cli/name_filters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "test_support.h"

namespace nanakamado::cli {
namespace {

using test::U16;

FilterOptions Matching(const char* pattern) {
    FilterOptions options;
    options.match = U16(pattern);
    return options;
}

// ^(ア+)+イ tries every way of cutting a run of ア into pieces before it finds no イ: twice the
// work for each ア more. 24 of them take several times the bound.
const std::u16string kLongRun(24, u'ア');

TEST(NameFiltersTest, AMatchThatRunsAwayIsStoppedAndSaidSo) {
    NameFilters filters(Matching("^(ア+)+イ"));
    EXPECT_EQ(filters.Check(kLongRun), Verdict::MatchTooLong);
    // The same pattern on short names, and names it matches, as any other.
    EXPECT_EQ(filters.Check(u"アアイ"), Verdict::Pass);
    EXPECT_EQ(filters.Check(kLongRun + u"イ"), Verdict::Pass);
    EXPECT_EQ(filters.Check(u"アア"), Verdict::Fail);
}

TEST(NameFiltersTest, AMatchRunningAtTheDeadlineStops) {
    NameFilters late(Matching("^(ア+)+イ"), NameFilters::Clock::now());
    EXPECT_EQ(late.Check(kLongRun), Verdict::TimeUp);
    // A match that ends before ICU first asks is not cut short.
    EXPECT_EQ(late.Check(u"アアイ"), Verdict::Pass);
    NameFilters early(Matching("^(ア+)+イ"), NameFilters::Clock::now() + std::chrono::hours(1));
    EXPECT_EQ(early.Check(kLongRun), Verdict::MatchTooLong);
}

// A pattern ICU refuses is said in Japanese, with the place ICU names: its line when there are
// several, and the character (not the UTF-16 unit) it found the fault at.
TEST(NameFiltersTest, APatternICURefusesIsSaidWithItsPlace) {
    const struct {
        const char* pattern;
        const char* said;
    } cases[] = {
        {"[ア", "「[」を閉じる「]」がありません、2 文字目"},
        {"(ア", "「(」と「)」の数が合いません、2 文字目"},
        {"ア)", "「(」と「)」の数が合いません、2 文字目"},
        {"ア{2", "回数の指定「{…}」の書き方が正しくありません、3 文字目"},
        {"ア{3,1}", "回数の指定「{最小,最大}」の最大が最小より小さくなっています、6 文字目"},
        {"ア{99999999999}", "数が大きすぎます、12 文字目"},
        {"(?<=ア+)イ",
         "後読み「(?<=…)」「(?<!…)」の中では、長さの決まらない繰り返し「*」「+」などを使えません、7 文字目"},
        {"[カ-ア]", "文字の範囲「[…-…]」の始まりが終わりより後ろです、4 文字目"},
        {"\\p{Foo}", "文字の種類の指定「\\p{…}」「[:…:]」が正しくありません、7 文字目"},
        {"ア\\1", "後方参照「\\1」などの番号に当たる「(…)」がありません、3 文字目"},
        {"(?<n>ア)\\k<m>", "「(?<名前>…)」の名前が正しくないか、その名前の「(…)」がありません、12 文字目"},
        {"*ア", "記号の使い方に誤りがあります、1 文字目"},
        {"\\", "「\\」のあとが、使える書き方ではありません、1 文字目"},
        {"𠀋𠀋[", "「[」を閉じる「]」がありません、3 文字目"},
        {"ア\n(イ", "「(」と「)」の数が合いません、2 行目の 2 文字目"},
        // A fault without words of its own, found nowhere in particular: its number alone.
        {"\\N{NO SUCH NAME}", "エラー番号 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(PatternError(U16(c.pattern)), std::optional<std::string>(c.said));
    }
    EXPECT_EQ(PatternError(u"^ア.*ン$"), std::nullopt);
}

}  // namespace
}  // namespace nanakamado::cli
