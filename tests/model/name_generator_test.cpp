/*
 * Checks name generation from the word list to the accepted names, together with the random source
 * and the case-blind line set used beside it. Model turns lines and limits into a NameModel,
 * WalkName draws one candidate from it, LastPartFits judges how that candidate ends, and
 * GenerateNames makes many walks and asks the caller which names are already held. Tiny word lists
 * have results that can be worked out by hand; names from the sample words are instead held
 * against the model's counts and limits by ExpectNamesFitTheModel. Random draws come from seeded
 * sources, so a failing run can be repeated. FoldedLineSet is tried with hand-picked spellings and
 * against a plain map of counts.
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

// The model comes in a shared_ptr because GenerateNames takes it that way. Limits that are left
// out keep the defaults of LengthLimits, which the tests below rely on for estimated lengths.
std::shared_ptr<NameModel> Model(const std::vector<std::u16string>& lines, const LengthLimits& limits = {}) {
    auto model = std::make_shared<NameModel>();
    BuildNameModel(lines, limits, *model);
    return model;
}

// A name as the analysis would count it: syllables folded in table order, framed by ■.
std::vector<int> CountedSymbols(std::u16string name) {
    // Row order matters: an earlier row may use up characters that a later row would also match.
    // The search goes on at `at + 1` because the whole syllable has shrunk to one character at
    // `at`.
    for (const SyllableRow& row : SyllableTable()) {
        const std::u16string placeholder(1, row.Placeholder);
        for (auto at = name.find(row.Syllable); at != std::u16string::npos; at = name.find(row.Syllable, at + 1)) {
            name.replace(at, row.Syllable.size(), placeholder);
        }
    }
    // The boundary symbol stands at both ends, so a name of n symbols yields n + 1 pairs and its
    // first and last symbols are checked against the counts too.
    std::vector<int> symbols = {kBoundarySymbol};
    for (char16_t c : name) symbols.push_back(SymbolIndex(c));
    symbols.push_back(kBoundarySymbol);
    return symbols;
}

// Splits a name at each ・ and always returns at least one part: k separators give k + 1 parts.
// "ア・カキク" gives "ア" and "カキク"; an empty name gives one empty part, and two ・ side by side give an
// empty part between them.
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
    // Both sets hold folded names, so a name that differs from a listed or an earlier one in
    // letter case alone counts as the same.
    std::set<std::u16string> wordSet;
    for (const auto& word : words) wordSet.insert(FoldCase(word));
    std::set<std::u16string> seen;
    for (const std::u16string& name : names) {
        SCOPED_TRACE(Utf8(name));
        EXPECT_EQ(wordSet.count(FoldCase(name)), 0U) << "the word list holds it";
        EXPECT_TRUE(seen.insert(FoldCase(name)).second) << "accepted twice";

        const std::vector<std::u16string> parts = Parts(name);
        // There is one part more than there are separators, and Parts never returns an empty
        // vector, so the subtraction gives the number of ・ in the name.
        EXPECT_LE(static_cast<std::int64_t>(parts.size()) - 1, model.MaxSeparators);
        // The limits hold for each part by itself, not for the whole name, and count the
        // characters as spelled, before CountedSymbols folds syllables into one symbol.
        for (const auto& part : parts) {
            EXPECT_GE(static_cast<std::int64_t>(part.size()), model.MinLength) << Utf8(part);
            EXPECT_LE(static_cast<std::int64_t>(part.size()), model.MaxLength) << Utf8(part);
        }

        const std::vector<int> symbols = CountedSymbols(name);
        for (std::size_t i = 1; i < symbols.size(); ++i) {
            const int a = symbols[i - 1];
            const int b = symbols[i];
            // This must come before the lookups: kNoSymbol is no usable index. Since b becomes a
            // in the next round and the first a is the boundary, checking b covers both sides of
            // the pair.
            ASSERT_NE(b, kNoSymbol);
            // The column stays at b while the row is chosen by the caller, because the first pair
            // may have to be looked up under two different predecessors.
            const auto count = [&](int from) {
                return model.BigramCounts[static_cast<std::size_t>(from)][static_cast<std::size_t>(b)];
            };
            if (i == 1) {
                // A dropped first part takes its ・ with it: the name then starts where the walk
                // went on after that ・.
                EXPECT_TRUE(count(a) > 0 || (model.MaxSeparators > 0 && count(SymbolIndex(kMiddleDot)) > 0))
                    << "start → " << b;
            } else {
                EXPECT_GT(count(a), 0) << a << " → " << b;
            }
        }
    }
}

// Runs the same seed and words under four kinds of limits. Which names appear is left open; the
// checks are rules that hold for any draw, which is why the helper needs no list of expected
// names.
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
    // A short or unloaded word list would make the checks below nearly meaningless, so the test
    // stops here in that case.
    ASSERT_GT(SampleWords().size(), 100U);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LengthLimits limits = test::Limits(c.minMode, c.minLength, c.maxMode, c.maxLength);
        const auto model = Model(SampleWords(), limits);
        // A new source for each case keeps its draws independent of how many the cases before it
        // used.
        RandomSource random(20240611);
        const std::vector<std::u16string> names = GenerateNames(model, 3000, random, SampleWords());
        // An empty result would pass every check in the helper, so a fair number of names is
        // required first.
        EXPECT_GT(names.size(), 30U);
        ExpectNamesFitTheModel(names, SampleWords(), *model);
    }
}

// Each run gets its own source because walking advances it; sharing one would make the second run
// start from a later state. The first result must not be empty, or two empty lists would count as
// agreement.
TEST(GenerateNamesTest, SameSeedGivesTheSameNames) {
    const auto model = Model(SampleWords());
    const auto run = [&](std::uint64_t seed) {
        RandomSource random(seed);
        return GenerateNames(model, 500, random, SampleWords());
    };
    const auto first = run(77);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(77), first);
    EXPECT_NE(run(78), first);
}

// The lists are so small that 400 walks are ample to meet every possible name. In
// TwoMirroredWords, ア and イ can follow each other without end and either may start or finish, but
// both limits are 3, which leaves アイア and イアイ.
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
        // The set above would hide a name returned twice; comparing the sizes shows that there are
        // no repeats.
        EXPECT_EQ(names.size(), c.names.size());
    }
}

// Both words are 2 long, yet both estimated limits come to 3. That is what keeps longer chains
// such as アイアイ out of the TwoMirroredWords case above.
TEST(GenerateNamesTest, MirroredWordsGiveLimitsOfThree) {
    const auto model = Model(U16Lines({"アイ", "イア"}));
    EXPECT_EQ(model->MinLength, 3);
    EXPECT_EQ(model->MaxLength, 3);
}

// In nearly all of these words a symbol has just one successor, so the walk has no choice and the
// seed does not matter. ア・イ・ウ is the exception: after ・ it may go to イ or ウ, but each part before
// a ・ is too short and dropped, so ウ is left whichever way it goes.
TEST(WalkNameTest, SingleWordModelsSpellTheirOnlyPath) {
    struct Case {
        const char* name;
        const char* word;
        LengthMode minMode;
        int minLength;
        LengthMode maxMode;
        int maxLength;
        const char* candidate;
        // Length of what follows the last ・ that was kept, counted as spelled: アん comes out as アジェ
        // and counts 3, and アイウエオカ・キクケ counts 3 for キクケ.
        std::size_t lastPart;
        // WalkName drops unfitting parts before a ・ but still returns an unfitting last part, so
        // the caller has to ask LastPartFits. ウ comes back with length 1 and is refused there. An
        // empty candidate fits once the lower limit is 0.
        bool fits;
    };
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
    // With a lower limit of 0 and no upper limit no part is dropped for its length, so the
    // separator limit, taken from the word's two ・, is the one thing at work here.
    ASSERT_EQ(model->MaxSeparators, 2);
    RandomSource random(17);
    std::set<std::string> candidates;
    // A walk of ア・イ・イ・ウ draws three ・ and has to give up one part, which makes it ア・イ・ウ. With 300
    // walks both possible results are as good as certain to turn up.
    for (int i = 0; i < 300; ++i) candidates.insert(Utf8(WalkName(*model, random).candidate));
    EXPECT_EQ(candidates, (std::set<std::string>{"ア・ウ", "ア・イ・ウ"}));
}

TEST(WalkNameTest, StopEndsTheWalkAsIfItHadReachedTheEnd) {
    const auto model = Model(U16Lines({"アイウエオカキク"}));
    RandomSource random(1);
    int asked = 0;
    // The first three questions are answered with false and the fourth with true, and three
    // symbols come out: the walk asks before it adds a symbol. Stopping still fills in
    // lastPartLength, so the outcome can be judged like a finished one.
    const WalkOutcome walk = WalkName(*model, random, [&] { return ++asked > 3; });
    EXPECT_EQ(Utf8(walk.candidate), "アイウ");
    EXPECT_EQ(walk.lastPartLength, 3U);
}

TEST(GenerateNamesTest, AnEmptyModelMakesNoWalk) {
    // Two ways to an empty model: no lines at all, and lines that are empty or hold just an
    // ideographic space.
    for (const auto& lines : std::vector<std::vector<std::string>>{{}, {"", "　"}}) {
        const auto model = Model(U16Lines(lines));
        ASSERT_TRUE(model->Empty());
        RandomSource random(3);
        // All three callbacks raise this one counter, so a final 0 shows that none of them was
        // called, progress included.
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
    // A null model is treated like an empty one and gives 0 walks, here also without a progress
    // callback.
    RandomSource random(3);
    EXPECT_EQ(GenerateNames(
                  std::shared_ptr<const NameModel>(), 10, random, [](std::u16string_view) { return false; },
                  [](std::u16string) {}),
              0U);
}

TEST(GenerateNamesTest, AcceptsEveryFittingCandidateTheCallerDoesNotHold) {
    // Every walk spells アイ; whether it is new is the caller's answer alone.
    LengthLimits limits;
    // アイ is 2 long; without a lower limit it passes, so each walk reaches the question whether the
    // name is held.
    limits.minMode = LengthMode::None;
    const auto model = Model(U16Lines({"アイ"}), limits);
    RandomSource random(9);
    int asked = 0;
    std::vector<std::u16string> accepted;
    const auto walks = GenerateNames(
        model, 20, random,
        [&](std::u16string_view candidate) {
            EXPECT_EQ(candidate, u"アイ");
            // True means the caller holds the name. Odd questions get false, so 10 of the 20 walks
            // are accepted, all with the same name: this form of GenerateNames does not sort out
            // repeats itself.
            return ++asked % 2 == 0;
        },
        [&](std::u16string name) { accepted.push_back(std::move(name)); });
    EXPECT_EQ(walks, 20U);
    EXPECT_EQ(asked, 20);
    EXPECT_EQ(accepted, std::vector<std::u16string>(10, u"アイ"));
}

// Progress is told after a walk and counts it, so the first value is 1. At 5 the callback returns
// false; that walk still counts, and the run returns 5 instead of 100.
TEST(GenerateNamesTest, ProgressIsToldOfEveryWalkAndCanStopTheRun) {
    const auto model = Model(SampleWords());
    RandomSource random(11);
    std::vector<std::uint64_t> done;
    const auto walks = GenerateNames(
        model, 100, random, [](std::u16string_view) { return false; }, [](std::u16string) {},
        [&](std::uint64_t d, std::uint64_t total) {
            EXPECT_EQ(total, 100U);
            done.push_back(d);
            return d < 5;
        });
    EXPECT_EQ(walks, 5U);
    EXPECT_EQ(done, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

TEST(GenerateNamesTest, AModelRebuiltDuringTheWalksDoesNotDisturbThem) {
    // The caller holds the model only through `current`, which the progress callback replaces
    // again and again, as a window would when the word list is analysed again mid-run.
    std::shared_ptr<const NameModel> current = Model(SampleWords());
    // A second model from the same words, since `current` no longer holds the first one when the
    // names are checked at the end.
    const auto reference = Model(SampleWords());
    const std::vector<std::vector<std::u16string>> replacements = {{}, {u"ヰヱヮ"}, {u"ヲヲヲ・ヲヴヴ"}};
    // Here the caller keeps track of both sets: the word list stays fixed, while results grows
    // with each accepted name so that a later walk to the same name is refused.
    const FoldedLineSet words(SampleWords());
    FoldedLineSet results;
    std::vector<std::u16string> names;
    int rebuilds = 0;
    RandomSource random(2024);
    const std::uint64_t walks = GenerateNames(
        current, 3000, random,
        [&](std::u16string_view candidate) { return words.Contains(candidate) || results.Contains(candidate); },
        [&](std::u16string name) {
            // Add has to come first, because the name is moved from in the next line.
            results.Add(name);
            names.push_back(std::move(name));
        },
        [&](std::uint64_t done, std::uint64_t) {
            if (done % 50 == 0) {
                // This gives up the test's own hold on the model before the new one is built. From
                // the first reset on, the walks depend on the ownership GenerateNames took for
                // itself.
                current.reset();
                current = Model(replacements[static_cast<std::size_t>(rebuilds) % replacements.size()]);
                ++rebuilds;
            }
            return true;
        });
    EXPECT_EQ(walks, 3000U);
    // 3000 walks with a rebuild at every 50th make 60, which shows that the replacement really
    // took place during the run.
    EXPECT_EQ(rebuilds, 60);
    EXPECT_GT(names.size(), 30U);
    // The replacement lists are empty or made of rare kana, so walks that had strayed into one of
    // those models would show pairs or lengths that the first model does not allow.
    ExpectNamesFitTheModel(names, SampleWords(), *reference);
}

TEST(RandomSourceTest, BelowStaysInRange) {
    RandomSource random(1);
    // A bound of 1 leaves 0 as the single answer. The large ones need more than 32 bits, and 2^63
    // + 1 is awkward because it fits just once into the 2^64 raw values, leaving almost half of
    // them over. A bound of 0 is not tried, as no value lies below it.
    const std::uint64_t bounds[] = {1, 2, 3, 6, 7, 1000, (1ULL << 32) + 1, 1ULL << 63, (1ULL << 63) + 1, ~0ULL};
    for (std::uint64_t bound : bounds) {
        for (int i = 0; i < 2000; ++i) ASSERT_LT(random.Below(bound), bound) << bound;
    }
}

TEST(RandomSourceTest, BelowIsUniform) {
    RandomSource random(42);
    std::vector<int> buckets(6, 0);
    // 60000 draws over 6 buckets make 10000 each on average, with a standard deviation of about
    // 91. The allowed 1000 either way is therefore wide for chance but narrow enough to show a
    // real bias.
    for (int i = 0; i < 60000; ++i) ++buckets[random.Below(6)];
    for (int count : buckets) {
        EXPECT_GT(count, 9000);
        EXPECT_LT(count, 11000);
    }
    // With a bound of three quarters of the range, a plain remainder would put half of all draws in
    // the lowest third; an unbiased draw puts a third there.
    const std::uint64_t bound = 0xC000000000000000ULL;
    int low = 0;
    const int draws = 30000;
    // A third of the bound is 2^62. A plain remainder sends the raw values from 0 and those from
    // the bound upwards there, two quarters of the range, so the share would be 0.5, far outside
    // the tolerance of 0.02 around 1/3.
    for (int i = 0; i < draws; ++i) low += random.Below(bound) < bound / 3 ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3, 0.02);
}

// Next and Below are mixed to show that equal seeds stay in step through both. The third source
// has the neighbouring seed, and its sequence must differ almost everywhere; a few chance matches
// are allowed.
TEST(RandomSourceTest, SeedFixesTheSequence) {
    RandomSource a(123456789);
    RandomSource b(123456789);
    RandomSource c(123456790);
    int differ = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = a.Next();
        ASSERT_EQ(x, b.Next());
        differ += x != c.Next() ? 1 : 0;
        ASSERT_EQ(a.Below(1000), b.Below(1000));
        // The result is not needed; the call gives c the same pattern of calls as a and b.
        c.Below(1000);
    }
    EXPECT_GT(differ, 990);
}

// The published xoshiro256** with its state filled by splitmix64: the sequence every platform shares.
TEST(RandomSourceTest, FollowsTheReferenceXoshiro256StarStar) {
    // k must lie between 1 and 63, since a shift by 64 is undefined for this type. The calls below
    // use 7 and 45.
    const auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    for (std::uint64_t seed : {0ULL, 1ULL, 0xDEADBEEFULL, ~0ULL}) {
        std::uint64_t s[4];
        std::uint64_t x = seed;
        // splitmix64 moves x on by a fixed step for each word and then mixes it, so even seed 0
        // gives four different words. That matters because xoshiro256** started from an all-zero
        // state would return nothing but zeros.
        for (auto& word : s) {
            std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
        RandomSource random(seed);
        for (int i = 0; i < 100; ++i) {
            // The output is taken from s[1] before the state moves on, and t has to save the
            // shifted s[1] before it is changed. The order of the XOR lines matters as well, since
            // later ones use words already updated by earlier ones.
            const std::uint64_t expected = rotl(s[1] * 5, 7) * 9;
            const std::uint64_t t = s[1] << 17;
            s[2] ^= s[0];
            s[3] ^= s[1];
            s[1] ^= s[2];
            s[0] ^= s[3];
            s[2] ^= t;
            s[3] = rotl(s[3], 45);
            ASSERT_EQ(random.Next(), expected) << "seed " << seed << ", draw " << i;
        }
    }
}

// Only letter case is ignored: full-width and plain Latin stay apart, as do katakana, hiragana and
// half-width kana. Folding may change the length, so ß equals SS and İ equals i with a combining
// dot, but not a bare i. An empty line can be a member like any other.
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
    for (const Case& c : cases) {
        FoldedLineSet set;
        set.Add(c.added);
        EXPECT_EQ(set.Contains(c.asked), c.contains) << Utf8(c.added) << " / " << Utf8(c.asked);
    }
}

// abc and ABC share one entry with a count of 2, so three added lines give a DistinctSize of 2.
// Removing Abc lowers the count to 1 and the entry stays; removing abc takes it to 0 and the entry
// goes.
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
    // Just 28 pieces, so lines often repeat or fold to the same key, which is what tests the
    // counting. \xD801 followed by \xDC00 becomes U+10400, a letter that folds; in the opposite
    // order both remain lone surrogates.
    static const std::u16string_view kPieces[] = {
        u"a", u"A", u"Z",  u"ｂ",     u"Ｂ",     u"ア",     u"ー",         u"ß",          u"ss", u"SS",
        u"ẞ", u"ǅ", u"ǆ",  u"Ǆ",      u"Σ",      u"ς",      u"σ",          u"Д",          u"д",  u"İ",
        u"i", u"ﬀ", u"ff", u"\xD801", u"\xDC00", u"\xD800", u"\U00010400", u"\U00010428",
    };
    std::u16string line;
    // Below(4) gives 0 to 3 pieces, so about one line in four is empty.
    for (auto n = random.Below(4); n > 0; --n) line += kPieces[random.Below(std::size(kPieces))];
    return line;
}

// The same random changes go to a FoldedLineSet and to a map from folded line to number of
// occurrences, and after each step both must have the same number of distinct lines. The mixes
// steer the set towards growth, reuse of removed lines, clearing and reserved room.
TEST(FoldedLineSetTest, AgreesWithAStraightforwardMultisetOverRandomChanges) {
    struct Mix {
        const char* name;
        std::uint64_t seed;
        int steps;
        // Compared with a dice value from 0 to 99. The value 0 is taken by the batch add, so 70
        // here means 69 single adds in 100 steps.
        int addPercent;
        int removePercent;  // the rest asks
        int clearEvery;     // 0: never
        std::size_t reserve;
    };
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
        // `seen` also holds lines that have been removed or cleared since, so this checks absence
        // as well as presence. It goes through the whole history, which is why it runs just before
        // a clear and at the end rather than at each step.
        const auto agreeOnEverySeenLine = [&](int step) {
            for (const auto& line : seen) {
                ASSERT_EQ(set.Contains(line), reference.count(FoldCase(line)) != 0) << step << ": " << Utf8(line);
            }
        };
        for (int step = 0; step < mix.steps; ++step) {
            // With 1500 this is true at steps 1499, 2999 and so on. The lines are compared before
            // the clear; `seen` is kept, so old lines are asked for and removed again while
            // absent.
            if (mix.clearEvery != 0 && step % mix.clearEvery == mix.clearEvery - 1) {
                agreeOnEverySeenLine(step);
                set.Clear();
                reference.clear();
            }
            // Half of the removes and asks name a line added before, as it was spelled then.
            const bool again = !seen.empty() && random.Below(2) == 0;
            const std::u16string line = again ? seen[random.Below(seen.size())] : RandomLine(random);
            const std::u16string key = FoldCase(line);
            const auto dice = static_cast<int>(random.Below(100));
            if (dice == 0) {
                // Now and then a whole list at once, which takes a path of its own.
                std::vector<std::u16string> batch(random.Below(40));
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
                // A key that is absent is left alone, as Remove does in the set. Erasing at 0
                // keeps reference.size() equal to the number of distinct lines, which the check
                // after each step needs.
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
        // Writes i in base 16, lowest digit first: 0 gives just "Ka", 1 gives "Roイ" and 16 gives
        // "Kaアイ". The last digit written is never ア, the zero, so no two numbers share a spelling.
        // The Latin start gives each word letters whose case can be changed.
        for (std::size_t n = i; n != 0; n /= kDigits.size()) word += kDigits[n % kDigits.size()];
        words.push_back(std::move(word));
    }
    return words;
}

// Builds the same set in three ways, then removes half, adds new words, copies, moves and clears
// it. After each stage the words are asked for, mostly in capitals, so folding is tested at full
// size too.
TEST(FoldedLineSetTest, KeepsEveryLineThroughGrowthCopyAndMove) {
    constexpr std::size_t kCount = 60000;
    constexpr std::size_t kLater = 40000;  // enough to grow again once half the words are gone
    const std::vector<std::u16string> words = ManyWords(kCount + kLater);
    // Changes plain Latin letters alone, so "Kaイ" becomes "KAイ": another spelling of the same
    // folded line.
    const auto upper = [](std::u16string word) {
        for (char16_t& c : word) {
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        }
        return word;
    };
    const std::vector<std::u16string> first(words.begin(), words.begin() + kCount);
    // The views point into the strings of `first`, which must stay alive and unchanged for as long
    // as the builds use them.
    const std::vector<std::u16string_view> firstViews(first.begin(), first.end());
    struct Build {
        const char* name;
        std::function<FoldedLineSet()> make;
        // How often each word was added, and so how many removals it takes before the word is
        // gone.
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
        // Words from kCount on have not been added yet, so this also shows that the set does not
        // claim lines it never received.
        for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(set.Contains(upper(words[i])), i < kCount) << i;

        // Every other word goes, each occurrence in a spelling of its own.
        for (std::size_t i = 0; i < kCount; i += 2) {
            // For the set holding each word twice, the first removal uses the word as written and
            // the second its capitals; both must lower the same count. The odd words keep all
            // their occurrences.
            for (int n = 0; n < build.occurrences; ++n) set.Remove(n % 2 == 0 ? words[i] : upper(words[i]));
        }
        ASSERT_EQ(set.DistinctSize(), kCount / 2);
        for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(set.Contains(words[i]), i < kCount && i % 2 == 1) << i;
        for (std::size_t i = kCount; i < words.size(); ++i) set.Add(words[i]);

        // Expected are the 30000 odd words of the first part and all 40000 later ones, 70000 in
        // all.
        const auto holdsTheRest = [&](const FoldedLineSet& s) {
            ASSERT_EQ(s.DistinctSize(), kCount / 2 + kLater);
            for (std::size_t i = 0; i < words.size(); ++i) {
                ASSERT_EQ(s.Contains(upper(words[i])), i >= kCount || i % 2 == 1) << i;
            }
        };
        holdsTheRest(set);
        const FoldedLineSet copy = set;
        FoldedLineSet moved = std::move(set);
        EXPECT_EQ(set.DistinctSize(), 0U);  // moving leaves it empty
        EXPECT_FALSE(set.Contains(words[1]));
        // Checked after `set` was moved from, so the copy must not depend on what the original
        // held.
        holdsTheRest(copy);
        holdsTheRest(moved);
        // A cleared set must be usable again. words[1] was still held until now, because its odd
        // index spared it from the removals.
        moved.Clear();
        EXPECT_EQ(moved.DistinctSize(), 0U);
        EXPECT_FALSE(moved.Contains(words[1]));
        moved.Add(words[1]);
        EXPECT_TRUE(moved.Contains(upper(words[1])));
    }
}

}  // namespace
}  // namespace nanakamado
