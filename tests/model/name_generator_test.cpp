/*
 * Checks random name making against bigram models built from word lists. One group of tests draws
 * single walks with WalkName from models whose possible paths can be worked out by hand, and
 * compares the spelled candidate, its last part's length and the answer of LastPartFits. The other
 * group runs GenerateNames, either with a word list or with callbacks that say what is already
 * held, take accepted names and watch progress. Results from the long sample list can't be listed
 * beforehand, so ExpectNamesFitTheModel tests them by rule: new, unique, within the limits and
 * made of counted pairs. Fixed seeds make each run repeatable.
 */
#include "model/name_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/folded_line_set.h"
#include "model_fixtures.h"
#include "sample_words.h"
#include "test_support.h"
#include "text/case_fold.h"

namespace nanakamado {
namespace {

using test::SampleWords;
using test::U16;
using test::U16Lines;
using test::Utf8;
using test::Utf8Lines;

// The default limits are those of a plain LengthLimits. The model comes back shared because
// GenerateNames takes it by shared pointer, while WalkName is handed the model itself.
std::shared_ptr<NameModel> Model(const std::vector<std::u16string>& lines, const LengthLimits& limits = {}) {
    auto model = std::make_shared<NameModel>();
    BuildNameModel(lines, limits, *model);
    return model;
}

// A name as the analysis would count it: syllables folded in table order, framed by ■.
std::vector<int> CountedSymbols(std::u16string name) {
    // Table order matters, since an earlier row may use up characters that a later row would
    // match. After a replacement `at` holds the one-character placeholder, so the search goes on
    // right behind it.
    for (const SyllableRow& row : SyllableTable()) {
        const std::u16string placeholder(1, row.Placeholder);
        for (auto at = name.find(row.Syllable); at != std::u16string::npos; at = name.find(row.Syllable, at + 1)) {
            name.replace(at, row.Syllable.size(), placeholder);
        }
    }
    std::vector<int> symbols = {kBoundarySymbol};
    // A character outside the alphabet stays in the list as kNoSymbol, so that the check in
    // ExpectNamesFitTheModel fails on it instead of passing over it.
    for (char16_t c : name) symbols.push_back(SymbolIndex(c));
    symbols.push_back(kBoundarySymbol);
    return symbols;
}

// Splits at each ・ and keeps empty parts: ア・ウ gives two parts, an empty name gives one empty part,
// and a name that starts with ・ gives an empty first part. The number of parts is thus one more
// than the number of separators.
std::vector<std::u16string> Parts(const std::u16string& name) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    for (std::size_t dot = name.find(kMiddleDot); dot != std::u16string::npos; dot = name.find(kMiddleDot, start)) {
        parts.push_back(name.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(name.substr(start));
    return parts;
}

// What every accepted name must be, whatever the random draws.
void ExpectNamesFitTheModel(const std::vector<std::u16string>& names, const std::vector<std::u16string>& words,
                            const NameModel& model) {
    // Both sides go through FoldCase, so a name that differs from a listed word, or from an
    // earlier name, in case alone counts as the same.
    std::set<std::u16string> wordSet;
    for (const auto& word : words) wordSet.insert(FoldCase(word));
    std::set<std::u16string> seen;
    for (const std::u16string& name : names) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_EQ(wordSet.count(FoldCase(name)), 0U) << "the word list holds it";
        EXPECT_TRUE(seen.insert(FoldCase(name)).second) << "accepted twice";

        const std::vector<std::u16string> parts = Parts(name);
        EXPECT_LE(static_cast<std::int64_t>(parts.size()) - 1, model.MaxSeparators);
        for (const auto& part : parts) {
            // Lengths are counted in characters of the finished spelling, before syllables are
            // folded: ジェイ is three long here, although ジェ is a single symbol in the walk.
            EXPECT_GE(static_cast<std::int64_t>(part.size()), model.MinLength) << Utf8(part);
            EXPECT_LE(static_cast<std::int64_t>(part.size()), model.MaxLength) << Utf8(part);
        }

        const std::vector<int> symbols = CountedSymbols(name);
        for (std::size_t i = 1; i < symbols.size(); ++i) {
            const int a = symbols[i - 1];
            const int b = symbols[i];
            // This must come before the table is read, because b is used as an index. It covers a
            // as well, which is either the opening boundary or the b of the round before.
            ASSERT_NE(b, kNoSymbol);
            const auto count = [&](int from) {
                return model.BigramCounts[static_cast<std::size_t>(from)][static_cast<std::size_t>(b)];
            };
            if (i == 1) {
                // A dropped first part takes its ・ with it: the name then starts where the walk
                // went on after that ・.
                EXPECT_TRUE(count(a) > 0 || (model.MaxSeparators > 0 && count(SymbolIndex(kMiddleDot)) > 0))
                    << "start → " << b;
            } else {
                // Dropped parts further in need no exception. If ア・イ・ウ loses イ together with its
                // ・, the ・ left after ア is followed by ウ, a pair the walk also took after a ・.
                EXPECT_GT(count(a), 0) << a << " → " << b;
            }
        }
    }
}

// The words given to GenerateNames are also the ones the model was built from, so walks that
// merely spell a listed word must be turned down under each set of limits.
TEST(GenerateNamesTest, NamesFromARealWordListAreNewUniqueWithinLimitsAndMadeOfCountedPairs) {
    struct Case {
        const char* name;
        LengthMode minMode;
        int minLength;
        LengthMode maxMode;
        int maxLength;
    };
    const Case cases[] = {
        {"estimates", LengthMode::Estimate, 0, LengthMode::Estimate, 0},
        {"fixed 2 to 4", LengthMode::Fixed, 2, LengthMode::Fixed, 4},
        {"no limits", LengthMode::None, 0, LengthMode::None, 0},
        {"fixed 5 to 12", LengthMode::Fixed, 5, LengthMode::Fixed, 12},
    };
    ASSERT_GT(SampleWords().size(), 100U);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LengthLimits limits = test::Limits(c.minMode, c.minLength, c.maxMode, c.maxLength);
        const auto model = Model(SampleWords(), limits);
        RandomSource random(20240611);
        const std::vector<std::u16string> names = GenerateNames(model, 3000, random, SampleWords());
        // The rule check loops over the names and would pass on an empty list; this makes sure it
        // has something to judge.
        EXPECT_GT(names.size(), 30U);
        ExpectNamesFitTheModel(names, SampleWords(), *model);
    }
}

TEST(GenerateNamesTest, SameSeedGivesTheSameNames) {
    const auto model = Model(SampleWords());
    const auto run = [&](std::uint64_t seed) {
        // Each run needs a source of its own: drawing advances it, so a shared one would start the
        // second run of seed 77 somewhere else.
        RandomSource random(seed);
        return GenerateNames(model, 500, random, SampleWords());
    };
    const auto first = run(77);
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(77), first);
    EXPECT_NE(run(78), first);
}

TEST(GenerateNamesTest, SmallWordListsGiveExactlyTheNamesTheyAllow) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::set<std::string> names;
    };
    const Case cases[] = {
        // Every walk spells アイ, which the list holds.
        {"OneWordOfTwo", {"アイ"}, {}},
        {"TwoMirroredWords", {"アイ", "イア"}, {"アイア", "イアイ"}},
        // A walk through スター・ keeps that part; スター・ウォーズ is listed; a second ・ is one too many.
        {"OneSeparator", {"スター・ウォーズ"}, {"スターズ"}},
        // The part before ・ is shorter than the estimated 3 and goes with its ・.
        {"ShortPartDropped", {"ア・カキク"}, {"カキク"}},
        // An empty word only ever gives the empty candidate, too short for any lower limit of 3.
        {"EmptyWord", {"漢字"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::u16string> words = U16Lines(c.words);
        const auto model = Model(words);
        RandomSource random(5);
        const std::vector<std::u16string> names = GenerateNames(model, 400, random, words);
        const std::vector<std::string> utf8 = Utf8Lines(names);
        EXPECT_EQ(std::set<std::string>(utf8.begin(), utf8.end()), c.names);
        // The set above hides repeats; comparing the sizes catches a name returned twice.
        EXPECT_EQ(names.size(), c.names.size());
    }
}

// These limits are what leaves TwoMirroredWords just アイア and イアイ: its walks alternate ア and イ, and
// only those two spellings have three characters.
TEST(GenerateNamesTest, MirroredWordsGiveLimitsOfThree) {
    const auto model = Model(U16Lines({"アイ", "イア"}));
    EXPECT_EQ(model->MinLength, 3);
    EXPECT_EQ(model->MaxLength, 3);
}

// Nearly all these words have one successor for each symbol, so the seed can't change the path.
// ア・イ・ウ can branch after ・, but its one-character parts are dropped on any route and ウ remains.
TEST(WalkNameTest, SingleWordModelsSpellTheirOnlyPath) {
    struct Case {
        const char* name;
        const char* word;
        LengthMode minMode;
        int minLength;
        LengthMode maxMode;
        int maxLength;
        const char* candidate;
        std::size_t lastPart;
        bool fits;
    };
    // A part is judged when its ・ is reached, and goes with it if it doesn't fit. The last part
    // has no ・ after it, so it stays in the candidate even when too short or too long, and
    // LastPartFits reports that: アイウエ under a limit of 3 comes back whole with `fits` false. The
    // last length counts spelled characters, so アん, two characters long, gives アジェ and 3.
    const Case cases[] = {
        {"PlaceholderSpellsItsSyllable", "キャット", LengthMode::Estimate, 0, LengthMode::Estimate, 0, "キャット", 4,
         true},
        {"JeComesBackAsJe", "ジェイ", LengthMode::Estimate, 0, LengthMode::Estimate, 0, "ジェイ", 3, true},
        {"SecondJePlaceholderSpellsJe", "アん", LengthMode::Estimate, 0, LengthMode::Estimate, 0, "アジェ", 3, true},
        {"ShortPartDropped", "ア・カキク", LengthMode::Estimate, 0, LengthMode::Estimate, 0, "カキク", 3, true},
        {"LongPartPassesWithoutUpperLimit", "アイウエオカ・キクケ", LengthMode::None, 0, LengthMode::None, 0,
         "アイウエオカ・キクケ", 3, true},
        {"LongPartDroppedAboveFixedLimit", "アイウエオカ・キクケ", LengthMode::None, 0, LengthMode::Fixed, 5, "キクケ",
         3, true},
        {"AllShortPartsDropped", "ア・イ・ウ", LengthMode::Estimate, 0, LengthMode::Estimate, 0, "ウ", 1, false},
        {"LastPartTooLong", "アイウエ", LengthMode::Estimate, 0, LengthMode::Fixed, 3, "アイウエ", 4, false},
        {"EmptyWord", "漢字", LengthMode::Estimate, 0, LengthMode::Estimate, 0, "", 0, false},
        {"EmptyWordWithoutLowerLimit", "漢字", LengthMode::Fixed, 0, LengthMode::Estimate, 0, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LengthLimits limits = test::Limits(c.minMode, c.minLength, c.maxMode, c.maxLength);
        const auto model = Model({U16(c.word)}, limits);
        RandomSource random(1);
        const WalkOutcome walk = WalkName(*model, random);
        EXPECT_EQ(Utf8(walk.candidate), c.candidate);
        EXPECT_EQ(walk.lastPartLength, c.lastPart);
        EXPECT_EQ(LastPartFits(walk, *model), c.fits);
    }
}

TEST(WalkNameTest, PartsBeyondTheMostSeparatorsOfAnyWordAreDropped) {
    // ア・イ・ウ: after a ・ the walk goes on to イ or ウ, so it may draw any number of ・;
    // only two of them can keep their parts.
    const auto model = Model(U16Lines({"ア・イ・ウ"}), test::Limits(LengthMode::Fixed, 0, LengthMode::None, 0));
    ASSERT_EQ(model->MaxSeparators, 2);
    RandomSource random(17);
    std::set<std::string> candidates;
    // A walk through ア・イ・イ・ウ has used both separators after the first イ, so the second イ goes with
    // its ・ and ア・イ・ウ is left. Going from the first ・ straight to ウ gives ア・ウ.
    for (int i = 0; i < 300; ++i) candidates.insert(Utf8(WalkName(*model, random).candidate));
    EXPECT_EQ(candidates, (std::set<std::string>{"ア・ウ", "ア・イ・ウ"}));
}

TEST(WalkNameTest, StopEndsTheWalkAsIfItHadReachedTheEnd) {
    const auto model = Model(U16Lines({"アイウエオカキク"}));
    RandomSource random(1);
    int asked = 0;
    // The first three answers are false and let ア, イ and ウ through; the fourth stops the walk
    // before エ. What was spelled so far is kept and measured as the last part.
    const WalkOutcome walk = WalkName(*model, random, [&] { return ++asked > 3; });
    EXPECT_EQ(Utf8(walk.candidate), "アイウ");
    EXPECT_EQ(walk.lastPartLength, 3U);
}

TEST(GenerateNamesTest, AnEmptyModelMakesNoWalk) {
    for (const auto& lines : std::vector<std::vector<std::string>>{{}, {"", "　"}}) {
        const auto model = Model(U16Lines(lines));
        ASSERT_TRUE(model->Empty());
        RandomSource random(3);
        // One counter serves all three callbacks, so zero at the end shows that neither the
        // lookup, the acceptance nor the progress was called.
        int calls = 0;
        const std::uint64_t walks = GenerateNames(
            model, 1000, random,
            [&](std::u16string_view) {
                ++calls;
                return false;
            },
            [&](std::u16string) { ++calls; },
            [&](std::uint64_t, std::uint64_t) {
                ++calls;
                return true;
            });
        EXPECT_EQ(walks, 0U);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(GenerateNames(model, 1000, random, FoldedLineSet()).empty());

        const WalkOutcome walk = WalkName(*model, random);
        EXPECT_TRUE(walk.candidate.empty());
    }
    RandomSource random(3);
    // A null model is treated like an empty one: no walks and no error.
    EXPECT_EQ(GenerateNames(
                  std::shared_ptr<const NameModel>(), 10, random, [](std::u16string_view) { return false; },
                  [](std::u16string) {}),
              0U);
}

TEST(GenerateNamesTest, AcceptsEveryFittingCandidateTheCallerDoesNotHold) {
    // Every walk spells アイ; whether it is new is the caller's answer alone.
    LengthLimits limits;
    // With estimated limits the two-character words above got a lower limit of 3. Without a lower
    // limit アイ fits, and each walk reaches the callback.
    limits.minMode = LengthMode::None;
    const auto model = Model(U16Lines({"アイ"}), limits);
    RandomSource random(9);
    int asked = 0;
    std::vector<std::u16string> accepted;
    // True from the first callback means the caller already holds the candidate. Odd questions get
    // false, so 10 of the 20 walks are accepted, all spelling アイ: this overload keeps no record of
    // its own, and avoiding repeats is up to the callback.
    const auto walks = GenerateNames(
        model, 20, random,
        [&](std::u16string_view candidate) {
            EXPECT_EQ(candidate, u"アイ");
            return ++asked % 2 == 0;
        },
        [&](std::u16string name) { accepted.push_back(std::move(name)); });
    EXPECT_EQ(walks, 20U);
    EXPECT_EQ(asked, 20);
    EXPECT_EQ(accepted, std::vector<std::u16string>(10, u"アイ"));
}

TEST(GenerateNamesTest, ProgressIsToldOfEveryWalkAndCanStopTheRun) {
    const auto model = Model(SampleWords());
    RandomSource random(11);
    std::vector<std::uint64_t> done;
    const auto walks = GenerateNames(
        model, 100, random, [](std::u16string_view) { return false; }, [](std::u16string) {},
        [&](std::uint64_t d, std::uint64_t total) {
            EXPECT_EQ(total, 100U);
            done.push_back(d);
            // Progress is told after each walk, counted from 1. The false answer at 5 ends the run
            // there, and the return value is the walks made, not the 100 asked for.
            return d < 5;
        });
    EXPECT_EQ(walks, 5U);
    EXPECT_EQ(done, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

TEST(GenerateNamesTest, AModelRebuiltDuringTheWalksDoesNotDisturbThem) {
    // The caller holds the model only through `current`, which the progress callback replaces
    // again and again, as a window would when the word list is analysed again mid-run.
    std::shared_ptr<const NameModel> current = Model(SampleWords());
    // Built from the same words and limits as the first `current`, which is gone by the time the
    // names are checked.
    const auto reference = Model(SampleWords());
    const std::vector<std::vector<std::u16string>> replacements = {{}, {u"ヰヱヮ"}, {u"ヲヲヲ・ヲヴヴ"}};
    const FoldedLineSet words(SampleWords());
    FoldedLineSet results;
    std::vector<std::u16string> names;
    int rebuilds = 0;
    RandomSource random(2024);
    const std::uint64_t walks = GenerateNames(
        current, 3000, random,
        [&](std::u16string_view candidate) { return words.Contains(candidate) || results.Contains(candidate); },
        [&](std::u16string name) {
            // The name must be recorded before it is moved from; `results` is what lets the lookup
            // above turn down repeats.
            results.Add(name);
            names.push_back(std::move(name));
        },
        [&](std::uint64_t done, std::uint64_t) {
            if (done % 50 == 0) {
                // Letting go before building leaves the run as the only possible owner of the old
                // model, so GenerateNames must hold its own share for as long as it walks. With
                // 3000 walks and a rebuild at every 50th, this happens 60 times, going round the
                // three replacements, the first of which has no words at all.
                current.reset();
                current = Model(replacements[static_cast<std::size_t>(rebuilds) % replacements.size()]);
                ++rebuilds;
            }
            return true;
        });
    EXPECT_EQ(walks, 3000U);
    EXPECT_EQ(rebuilds, 60);
    EXPECT_GT(names.size(), 30U);
    ExpectNamesFitTheModel(names, SampleWords(), *reference);
}

}  // namespace
}  // namespace nanakamado
