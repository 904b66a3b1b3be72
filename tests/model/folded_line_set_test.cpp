/*
 * Tests a set of lines that compares them without regard to letter case and counts how often each
 * was added. Small tables and a hand-made sequence fix the rules for folding and counting. A
 * seeded random run then drives the set beside a plain map of folded lines to counts, and the two
 * must agree after each step. A last test puts tens of thousands of generated words through
 * growth, removal, copy and move. Expected answers depend on the fold alone, so questions are
 * often asked in another spelling than the one added.
 */
#include "model/folded_line_set.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/random_source.h"
#include "test_support.h"
#include "text/case_fold.h"

namespace nanakamado {
namespace {

using test::U16Lines;
using test::Utf8;

// Folding is by case only: full-width and Latin letters, half-width and full-width kana, hiragana
// and katakana all stay apart. It can lengthen a line: Straße has six units and folds to the seven
// of strasse, so lengths cannot be compared before folding.
TEST(FoldedLineSetTest, IgnoresLetterCaseOnly) {
    struct Case {
        std::u16string_view added;
        std::u16string_view asked;
        bool contains;
    };
    const Case cases[] = {
        {u"ABC", u"abc", true},
        {u"abc", u"ABC", true},
        {u"ＡＢＣ", u"ａｂｃ", true},
        {u"ＡＢＣ", u"ABC", false},
        {u"アイ", u"アイ", true},
        {u"アイ", u"ｱｲ", false},
        {u"アイ", u"あい", false},
        {u"Straße", u"STRASSE", true},
        {u"アイ", u"アイウ", false},
        {u"", u"", true},
        // Folds that change the length, title case, final sigma, outside the first plane.
        {u"ẞ", u"ss", true},
        {u"straße", u"strasse", true},
        {u"ßßßßßßßßßßßß", u"ssssssssssssssssssssssss", true},  // longer than a first guess at the room
        // Letters at the edges of the ranges that are known never to fold.
        {u"µ", u"μ", true},
        {u"À", u"à", true},
        {u"Ꙁ", u"ꙁ", true},
        {u"Ｚ", u"ｚ", true},
        {u"İ", u"i\u0307", true},
        {u"İ", u"i", false},
        {u"ǅ", u"Ǆ", true},
        {u"ǅ", u"ǆ", true},
        {u"ΣΟΦΟΣ", u"σοφος", true},
        {u"ДА", u"да", true},
        {u"\U00010400", u"\U00010428", true},
        // A lone surrogate is compared as it is; the letters beside it still fold.
        {u"A\xD800", u"a\xD800", true},
        {u"\xD800", u"\xDC00", false},
        {u"ア\xDC00", u"ア", false},
        {u"\xD801", u"\U00010400", false},
    };
    // Each row needs a set of its own: in a shared one, the abc of the first rows would answer for
    // ABC in the row that expects full-width ＡＢＣ not to match it.
    for (const Case& c : cases) {
        FoldedLineSet set;
        set.Add(c.added);
        EXPECT_EQ(set.Contains(c.asked), c.contains) << Utf8(c.added) << " / " << Utf8(c.asked);
    }
}

// abc and ABC are one line held twice, so the size is 2 with アイ. The first removal leaves one
// occurrence, the second none; the third must not take the count below zero or disturb アイ.
TEST(FoldedLineSetTest, CountsOccurrencesSoRemovingOneKeepsTheOthers) {
    FoldedLineSet set(U16Lines({"abc", "ABC", "アイ"}));
    EXPECT_EQ(set.DistinctSize(), 2U);
    set.Remove(u"Abc");
    EXPECT_TRUE(set.Contains(u"abc"));
    set.Remove(u"abc");
    EXPECT_FALSE(set.Contains(u"ABC"));
    set.Remove(u"abc");  // absent: nothing happens
    set.Remove(u"イア");
    EXPECT_TRUE(set.Contains(u"アイ"));
    EXPECT_EQ(set.DistinctSize(), 1U);
    set.Clear();
    EXPECT_FALSE(set.Contains(u"アイ"));
}

// A line of up to three pieces: letters in both cases, full-width Latin, kana, letters whose fold
// changes the length, and surrogates that pair up only in some orders.
std::u16string RandomLine(RandomSource& random) {
    // \xD801 followed by \xDC00 spells U+10400, which folds to U+10428, while either alone folds
    // to itself. Joining pieces can therefore change how a unit folds, which folding piece by
    // piece would miss.
    static const std::u16string_view kPieces[] = {
        u"a", u"A", u"Z",  u"ｂ",     u"Ｂ",     u"ア",     u"ー",         u"ß",          u"ss", u"SS",
        u"ẞ", u"ǅ", u"ǆ",  u"Ǆ",      u"Σ",      u"ς",      u"σ",          u"Д",          u"д",  u"İ",
        u"i", u"ﬀ", u"ff", u"\xD801", u"\xDC00", u"\xD800", u"\U00010400", u"\U00010428",
    };
    std::u16string line;
    for (auto n = random.Below(4); n > 0; --n) line += kPieces[random.Below(std::size(kPieces))];
    return line;
}

// The reference folds with FoldCase, so this run ties the set to that function; whether particular
// letters should match is settled by the table in IgnoresLetterCaseOnly.
TEST(FoldedLineSetTest, AgreesWithAStraightforwardMultisetOverRandomChanges) {
    struct Mix {
        const char* name;
        std::uint64_t seed;
        int steps;
        int addPercent;
        int removePercent;  // the rest asks
        int clearEvery;     // 0: never
        std::size_t reserve;
    };
    // The percentages cut up a roll of 0 to 99, with 0 itself kept for a batch. In the first mix 1
    // to 69 add, 70 to 79 remove and 80 to 99 ask.
    const Mix mixes[] = {
        {"mostly adds, growing many times", 1, 20000, 70, 10, 0, 0},
        {"as many removes as adds: uncounted lines come back and are repacked", 2, 30000, 45, 45, 0, 0},
        {"cleared now and then", 3, 8000, 60, 20, 1500, 0},
        {"room reserved first", 4, 8000, 60, 20, 0, 5000},
    };
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(mix.name);
        RandomSource random(mix.seed);
        FoldedLineSet set;
        set.Reserve(mix.reserve);
        std::unordered_map<std::u16string, int> reference;
        std::vector<std::u16string> seen;
        // Lines stay in seen after they are removed or cleared, so this also checks that lines now
        // gone are not found. A failed ASSERT leaves only the lambda, not the test.
        const auto agreeOnEverySeenLine = [&](int step) {
            for (const auto& line : seen) {
                ASSERT_EQ(set.Contains(line), reference.count(FoldCase(line)) != 0) << step << ": " << Utf8(line);
            }
        };
        for (int step = 0; step < mix.steps; ++step) {
            // With 1500 the set is cleared at steps 1499, 2999 and so on. Everything is compared
            // first, because clearing wipes out any disagreement built up until then.
            if (mix.clearEvery != 0 && step % mix.clearEvery == mix.clearEvery - 1) {
                agreeOnEverySeenLine(step);
                set.Clear();
                reference.clear();
            }
            // Half of the removes and asks name a line added before, as it was spelled then.
            const bool again = !seen.empty() && random.Below(2) == 0;
            // A copy, not a reference into seen: push_back below may move the strings, and the
            // line is still printed by the check that ends the step.
            const std::u16string line = again ? seen[random.Below(seen.size())] : RandomLine(random);
            const std::u16string key = FoldCase(line);
            const auto dice = static_cast<int>(random.Below(100));
            if (dice == 0) {
                // Now and then a whole list at once, which takes a path of its own.
                std::vector<std::u16string> batch(random.Below(40));
                // A line that comes twice in the batch counts twice, just as if added singly.
                for (auto& added : batch) {
                    added = RandomLine(random);
                    ++reference[FoldCase(added)];
                    seen.push_back(added);
                }
                set.AddAll(batch);
            } else if (dice < mix.addPercent) {
                set.Add(line);
                ++reference[key];
                seen.push_back(line);
            } else if (dice < mix.addPercent + mix.removePercent) {
                set.Remove(line);
                // Entries leave at zero, so the map holds only lines still present, and its size
                // and count(key) can stand for DistinctSize and Contains. Removing an absent line
                // changes neither side.
                if (const auto it = reference.find(key); it != reference.end() && --it->second == 0)
                    reference.erase(it);
            } else {
                ASSERT_EQ(set.Contains(line), reference.count(key) != 0) << step << ": " << Utf8(line);
            }
            ASSERT_EQ(set.DistinctSize(), reference.size()) << step << ": " << Utf8(line);
        }
        agreeOnEverySeenLine(mix.steps);
    }
}

// Distinct words, 0 to count − 1 written in kana digits after a Latin syllable.
std::vector<std::u16string> ManyWords(std::size_t count) {
    static const std::u16string_view kDigits = u"アイウエオカキクケコサシスセソタ";
    std::vector<std::u16string> words;
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string word = i % 2 == 0 ? u"Ka" : u"Ro";
        // Base 16, lowest digit first: 0 gives Ka alone, 1 gives Roイ, 18 gives Kaウイ. The last
        // digit written is never ア, the zero, so no two numbers share a spelling.
        for (std::size_t n = i; n != 0; n /= kDigits.size()) word += kDigits[n % kDigits.size()];
        words.push_back(std::move(word));
    }
    return words;
}

TEST(FoldedLineSetTest, KeepsEveryLineThroughGrowthCopyAndMove) {
    constexpr std::size_t kCount = 60000;
    constexpr std::size_t kLater = 40000;  // enough to grow again once half the words are gone
    const std::vector<std::u16string> words = ManyWords(kCount + kLater);
    // Only the Latin syllable changes, Roイ to ROイ: another spelling with the same fold.
    const auto upper = [](std::u16string word) {
        for (char16_t& c : word) {
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        }
        return word;
    };
    const std::vector<std::u16string> first(words.begin(), words.begin() + kCount);
    // The views point into the strings of first, which must stay alive and unchanged while the
    // builds use them.
    const std::vector<std::u16string_view> firstViews(first.begin(), first.end());
    struct Build {
        const char* name;
        std::function<FoldedLineSet()> make;
        int occurrences;
    };
    const Build builds[] = {
        {"one line at a time",
         [&] {
             FoldedLineSet set;
             for (const auto& word : first) set.Add(word);
             return set;
         },
         1},
        {"from strings", [&] { return FoldedLineSet(first); }, 1},
        {"from views, each twice",
         [&] {
             FoldedLineSet set(firstViews);
             std::vector<std::u16string> uppers;
             for (const auto& word : first) uppers.push_back(upper(word));
             set.AddAll(uppers);
             return set;
         },
         2},
    };
    for (const Build& build : builds) {
        SCOPED_TRACE(build.name);
        FoldedLineSet set = build.make();
        ASSERT_EQ(set.DistinctSize(), kCount);
        for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(set.Contains(upper(words[i])), i < kCount) << i;

        // Every other word goes, each occurrence in a spelling of its own.
        for (std::size_t i = 0; i < kCount; i += 2) {
            // Even indexes go. In the build that added each word twice, one removal would leave it
            // present, so both occurrences are taken out.
            for (int n = 0; n < build.occurrences; ++n) set.Remove(n % 2 == 0 ? words[i] : upper(words[i]));
        }
        ASSERT_EQ(set.DistinctSize(), kCount / 2);
        for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(set.Contains(words[i]), i < kCount && i % 2 == 1) << i;
        for (std::size_t i = kCount; i < words.size(); ++i) set.Add(words[i]);

        // 30,000 odd-numbered words of the first part and the 40,000 later ones make 70,000, more
        // than the set held before.
        const auto holdsTheRest = [&](const FoldedLineSet& s) {
            ASSERT_EQ(s.DistinctSize(), kCount / 2 + kLater);
            for (std::size_t i = 0; i < words.size(); ++i) {
                ASSERT_EQ(s.Contains(upper(words[i])), i >= kCount || i % 2 == 1) << i;
            }
        };
        holdsTheRest(set);
        // The copy is taken before the move and checked after it, so a copy that shared storage
        // with its source would show.
        const FoldedLineSet copy = set;
        FoldedLineSet moved = std::move(set);
        EXPECT_EQ(set.DistinctSize(), 0U);  // moving leaves it empty
        // words[1] has an odd index and was held until the move, so not finding it shows the
        // contents really left.
        EXPECT_FALSE(set.Contains(words[1]));
        holdsTheRest(copy);
        holdsTheRest(moved);
        moved.Clear();
        EXPECT_EQ(moved.DistinctSize(), 0U);
        EXPECT_FALSE(moved.Contains(words[1]));
        // A cleared set must take new lines again.
        moved.Add(words[1]);
        EXPECT_TRUE(moved.Contains(upper(words[1])));
    }
}

}  // namespace
}  // namespace nanakamado
