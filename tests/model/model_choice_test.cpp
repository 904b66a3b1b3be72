#include "model/model_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "documents/text_reader.h"
#include "model/context_model.h"
#include "model/fixed_log.h"
#include "model/kneser_ney_model.h"
#include "sample_words.h"
#include "test_support.h"
#include "text/word_symbols.h"
#include "walk_fixtures.h"

namespace nanakamado {
namespace {

using test::SampleWords;
using test::SmallBigramModel;

std::vector<std::u16string> PresetWords(const char* name) {
    std::vector<std::u16string> words;
    for (std::u16string& line : ReadTextFile(std::string(NANAKAMADO_PRESETS_DIR) + "/" + name + ".txt").lines) {
        if (!line.empty()) words.push_back(std::move(line));
    }
    return words;
}

WordSymbolList SymbolsOf(const std::vector<std::u16string>& lines) {
    WordSymbolList symbols;
    for (const auto& line : lines) symbols.AddLine(line);
    return symbols;
}

struct Scored {
    std::uint64_t symbols = 0;
    std::uint64_t impossible = 0;
    double log2Sum = 0;
};

// The held-out figures the long way: for each fold, a model counted from the other folds' lines
// as the tool counts them, and each held-out step's chance from that model (steps whose symbol no
// training word has are left out, as the choice leaves them out).
Scored ScoreTheLongWay(const std::vector<std::u16string>& lines, const ModelSettings& settings) {
    Scored scored;
    for (int fold = 0; fold < kChoiceFolds; ++fold) {
        NameModelBuilder builder;
        ContextCounter counter(settings.order);
        for (const auto& line : lines) {
            if (ChoiceFold(WordSymbols(line)) == fold) continue;
            builder.AddLine(line);
            counter.AddLine(line);
        }
        auto bigrams = std::make_shared<NameModel>();
        builder.Finish(LengthLimits{}, *bigrams);
        const auto model = MakeWalkModel(bigrams, counter, settings);
        for (const auto& line : lines) {
            const std::vector<std::uint8_t> word = WordSymbols(line);
            if (ChoiceFold(word) != fold) continue;
            SymbolHistory history;
            const auto step = [&](int symbol) {
                std::int64_t follows = 0;
                for (const auto& row : bigrams->BigramCounts) follows += row[static_cast<std::size_t>(symbol)];
                if (follows != 0) {
                    const double chance = model->Chance(history, symbol);
                    ++scored.symbols;
                    if (chance > 0) {
                        scored.log2Sum += std::log2(chance);
                    } else {
                        ++scored.impossible;
                    }
                }
                history.Push(symbol);
            };
            for (const std::uint8_t symbol : word) step(symbol);
            step(kBoundarySymbol);
        }
    }
    return scored;
}

// The choice scores every candidate in one pass over steps counted once; each figure must be
// what models counted on the training folds give the held-out words. The lines include words with
// the boundary inside (■ is a character of the model's alphabet) and the raw lines of the fuzz
// corpus, as the fuzzer analyses them.
TEST(ModelChoiceTest, HeldOutFiguresAreThoseOfModelsCountedOnTheOtherFolds) {
    std::vector<std::u16string> lines = SampleWords();
    const std::vector<std::u16string> given = PresetWords("foreign-given");
    lines.insert(lines.end(), given.begin(), given.end());
    for (const std::u16string word : {u"ヤマ■タロウ", u"スズ■ハナコ", u"■アンナ", u"アンナ■", u"ヤマ■■タロウ"}) {
        for (int i = 0; i < 3; ++i) lines.push_back(word);
    }
    for (const auto& entry : std::filesystem::directory_iterator(NANAKAMADO_FUZZ_CORPUS_DIR)) {
        const std::vector<std::u16string> corpus = ReadTextFile(entry.path().string()).lines;
        lines.insert(lines.end(), corpus.begin(), corpus.end());
    }
    const WordSymbolList symbols = SymbolsOf(lines);
    const ModelSettings cases[] = {
        {Smoothing::KneserNey, 1, 0},    {Smoothing::KneserNey, 2, 0},     {Smoothing::KneserNey, 3, 0},
        {Smoothing::KneserNey, 6, 0},    {Smoothing::Backoff, 1, 0},       {Smoothing::Backoff, 3, 0},
        {Smoothing::Backoff, 2, 10'000}, {Smoothing::Backoff, 4, 316'228}, {Smoothing::Backoff, 6, 100},
    };
    for (const ModelSettings& settings : cases) {
        SCOPED_TRACE(testing::Message() << "smoothing " << static_cast<int>(settings.smoothing) << " order "
                                        << settings.order << " prior " << settings.priorMillionths);
        const ModelChoice choice =
            ChooseModel(symbols, ChoiceRequest{settings.smoothing, settings.order, settings.priorMillionths});
        ASSERT_EQ(choice.candidates.size(), 1U);
        const HeldOutFigure& figure = choice.figure;
        const Scored expected = ScoreTheLongWay(lines, settings);
        EXPECT_EQ(figure.symbols, expected.symbols);
        EXPECT_EQ(figure.impossible, expected.impossible);
        EXPECT_NEAR(static_cast<double>(figure.log2Sum) / static_cast<double>(kFixedOne), expected.log2Sum,
                    1e-6 * static_cast<double>(expected.symbols));
    }
}

// Distinct words of a known order-2 model over ア イ ウ エ オ, as a list of names is: after the last
// two symbols a and b, the word ends with chance 0.05 (not before its first symbol), else the
// symbol (a + 2b) mod 5 comes with chance 0.7 and any of the five with the rest (the boundary
// counts as 0). The last symbol alone says little of what comes next; the one before it says
// nothing more.
std::vector<std::u16string> OrderTwoWords(std::size_t count, std::uint64_t seed) {
    const std::u16string letters = u"アイウエオ";
    test::TextRandom random(seed);
    std::set<std::u16string> seen;
    std::vector<std::u16string> words;
    while (words.size() < count) {
        std::u16string word;
        std::uint64_t before = 0, last = 0;
        for (;;) {
            if (!word.empty() && random.Below(20) == 0) break;
            const std::uint64_t next = random.Below(10) < 7 ? (before + 2 * last) % 5 + 1 : random.Below(5) + 1;
            word.push_back(letters[next - 1]);
            before = last;
            last = next;
        }
        if (seen.insert(word).second) words.push_back(std::move(word));
    }
    return words;
}

TEST(ModelChoiceTest, WordsOfAnOrderTwoModelAreGivenOrderTwo) {
    const WordSymbolList symbols = SymbolsOf(OrderTwoWords(5'000, 1));
    const ChoiceRequest requests[] = {
        ChoiceRequest{Smoothing::KneserNey, std::nullopt, std::nullopt},
        ChoiceRequest{Smoothing::Backoff, std::nullopt, std::nullopt},
        ChoiceRequest{},
    };
    for (const ChoiceRequest& request : requests) {
        const ModelChoice choice = ChooseModel(symbols, request);
        EXPECT_EQ(choice.settings.order, 2);
        if (request.smoothing) {
            EXPECT_EQ(choice.settings.smoothing, *request.smoothing);
        }
        // Every other order did worse on the held-out words.
        for (const HeldOutFigure& figure : choice.candidates) {
            if (figure.settings.order != 2) {
                EXPECT_TRUE(choice.figure.BetterThan(figure)) << figure.settings.order;
            }
        }
    }
}

// The same words in any order, repeated or not, give the same choice and the same figures to
// the last bit.
TEST(ModelChoiceTest, TheChoiceDependsOnTheWordsAlone) {
    std::vector<std::u16string> lines = SampleWords();
    const ModelChoice first = ChooseModel(SymbolsOf(lines), ChoiceRequest{});
    EXPECT_EQ(first.candidates.size(), 6U + 6U * ChoicePriors().size());
    std::reverse(lines.begin(), lines.end());
    std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    const ModelChoice reversed = ChooseModel(SymbolsOf(lines), ChoiceRequest{});
    EXPECT_EQ(reversed.settings, first.settings);
    ASSERT_EQ(reversed.candidates.size(), first.candidates.size());
    for (std::size_t i = 0; i < first.candidates.size(); ++i) {
        EXPECT_EQ(reversed.candidates[i].settings, first.candidates[i].settings);
        EXPECT_EQ(reversed.candidates[i].log2Sum, first.candidates[i].log2Sum) << i;
        EXPECT_EQ(reversed.candidates[i].impossible, first.candidates[i].impossible) << i;
    }
}

// A list of more steps than the limit is chosen for on as many of its words as fit, picked by
// spelling: the same words whatever their order.
TEST(ModelChoiceTest, ALongListIsChosenForOnAPartPickedBySpelling) {
    std::vector<std::u16string> lines = OrderTwoWords(4'000, 5);
    std::size_t steps = 0;
    for (const auto& line : lines) steps += line.size() + 1;
    ChoiceRequest request;
    request.smoothing = Smoothing::KneserNey;
    request.stepLimit = steps / 4;
    const ModelChoice part = ChooseModel(SymbolsOf(lines), request);
    EXPECT_GT(part.wordsUsed, 850U);
    EXPECT_LT(part.wordsUsed, 1'000U);
    std::reverse(lines.begin(), lines.end());
    const ModelChoice again = ChooseModel(SymbolsOf(lines), request);
    EXPECT_EQ(again.wordsUsed, part.wordsUsed);
    EXPECT_EQ(again.figure.log2Sum, part.figure.log2Sum);
    request.stepLimit = steps;
    EXPECT_EQ(ChooseModel(SymbolsOf(lines), request).wordsUsed, 4'000U);
    // A word longer than the limit is left out; with nothing left, the first candidate stands.
    request.stepLimit = 10;
    const ModelChoice none = ChooseModel(SymbolsOf({u"アイウエオアイウエオアイ"}), request);
    EXPECT_EQ(none.wordsUsed, 0U);
    EXPECT_EQ(none.settings.order, 1);
}

double Log2Of(std::optional<std::int64_t> fixed) {
    return static_cast<double>(fixed.value()) / static_cast<double>(kFixedOne);
}

TEST(TypicalityTest, TheBoundIsTheThirtiethPercentileWholeWordChanceOfTheHeldOutFold) {
    const auto model = SmallBigramModel();
    // ア: 1/3 × 2/3; アイア: 1/3 × 1/3 × 1/2 × 2/3; ウアイアイア: 1/3 × 1 × (1/3 × 1/2)² × 2/3;
    // ウイ: ウ is never followed by イ.
    EXPECT_NEAR(Log2Of(WordLog2Chance(*model, WordSymbols(u"ア"))), std::log2(2.0 / 9), 1e-8);
    EXPECT_NEAR(Log2Of(WordLog2Chance(*model, WordSymbols(u"アイア"))), std::log2(1.0 / 27), 1e-8);
    EXPECT_NEAR(Log2Of(WordLog2Chance(*model, WordSymbols(u"ウアイアイア"))), std::log2(1.0 / 162), 1e-8);
    EXPECT_FALSE(WordLog2Chance(*model, WordSymbols(u"ウイ")));

    // Fold 0 holds ア, アイア, ウアイアイア and ウイア (the tool's folds; the others hold the
    // training words, each listed twice). Counted from the least likely, the word at 30 % of the
    // way: of five (ア twice) the second, 1/162, for every length (five words are pooled whole).
    for (const std::u16string word : {u"ア", u"アイア", u"ウアイアイア", u"ウイア"})
        ASSERT_EQ(ChoiceFold(WordSymbols(word)), 0);
    for (const std::u16string word : {u"アイ", u"イア", u"ウア"}) ASSERT_NE(ChoiceFold(WordSymbols(word)), 0);
    const auto choose = [](const std::vector<std::u16string>& lines) {
        return ChooseModel(SymbolsOf(lines), ChoiceRequest{Smoothing::Backoff, 1, 0});
    };
    const std::vector<std::u16string> training = {u"アイ", u"イア", u"ウア", u"アイ", u"イア", u"ウア"};
    std::vector<std::u16string> lines = training;
    for (const std::u16string word : {u"ア", u"ア", u"アイア", u"ウアイアイア", u"ウイア"}) lines.push_back(word);
    const ModelChoice chosen = choose(lines);
    EXPECT_NEAR(Log2Of(chosen.typicalLog2), std::log2(1.0 / 162), 1e-8);
    ASSERT_TRUE(chosen.typical);
    EXPECT_EQ(chosen.typical->boundByLength.size(), 7U);  // up to the longest, ウアイアイア
    for (const std::int64_t bound : chosen.typical->boundByLength)
        EXPECT_NEAR(Log2Of(bound), std::log2(1.0 / 162), 1e-8);
    // The lengths of all the words used: two of one character, six of two, two of three, one of six.
    EXPECT_EQ(chosen.typical->lengthCounts, (std::vector<std::uint64_t>{0, 2, 6, 2, 0, 0, 1}));
    // With the unmakeable word at 30 %, no bound; nothing held out, none either.
    lines = training;
    for (const std::u16string word : {u"ア", u"ウイア"}) lines.push_back(word);
    EXPECT_FALSE(choose(lines).typical);
    EXPECT_FALSE(choose(training).typical);

    // Kneser–Ney at order 3, on a real list: the percentile of what the model of the other folds gives.
    const std::vector<std::u16string> list = PresetWords("foreign-given");
    const ModelSettings kneserNey{Smoothing::KneserNey, 3, 0};
    NameModelBuilder builder;
    ContextCounter counter(3);
    for (const auto& line : list) {
        if (ChoiceFold(WordSymbols(line)) == 0) continue;
        builder.AddLine(line);
        counter.AddLine(line);
    }
    auto bigrams = std::make_shared<NameModel>();
    builder.Finish(LengthLimits{}, *bigrams);
    const auto trained = MakeWalkModel(bigrams, counter, kneserNey);
    std::vector<double> chances;
    for (const auto& line : list) {
        const std::vector<std::uint8_t> word = WordSymbols(line);
        if (ChoiceFold(word) != 0) continue;
        double log2 = 0;
        SymbolHistory history;
        for (const std::uint8_t symbol : word) {
            log2 += std::log2(trained->Chance(history, symbol));
            history.Push(symbol);
        }
        chances.push_back(log2 + std::log2(trained->Chance(history, kBoundarySymbol)));
    }
    std::sort(chances.begin(), chances.end());
    const ModelChoice choice =
        ChooseModel(SymbolsOf(list), ChoiceRequest{kneserNey.smoothing, kneserNey.order, kneserNey.priorMillionths});
    EXPECT_NEAR(Log2Of(choice.typicalLog2), chances[(chances.size() - 1) * 30 / 100], 1e-6);
}

}  // namespace
}  // namespace nanakamado
