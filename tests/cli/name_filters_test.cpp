#include "cli/name_filters.h"

#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
}  // namespace nanakamado::cli
