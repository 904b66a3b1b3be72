// libFuzzer target: arbitrary bytes through the whole main job — reading (encoding detection,
// decoding, line splitting), extraction, analysis of the words or of the raw lines, a few walks
// with the novelty test, and the word-file encoding — checking on the way what must hold for
// any input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "documents/text_reader.h"
#include "documents/word_file.h"
#include "extract/katakana_extractor.h"
#include "extract/text_extraction.h"
#include "model/context_model.h"
#include "model/fixed_log.h"
#include "model/model_choice.h"
#include "model/name_generator.h"
#include "model/name_model.h"
#include "model/random_source.h"
#include "model/word_symbol_list.h"
#include "settings/app_settings.h"
#include "straightforward_extraction.h"
#include "text/byte_blocks.h"
#include "text/case_fold.h"
#include "text/katakana_tables.h"
#include "text/normalise.h"
#include "text/romaji.h"
#include "text/word_symbols.h"

namespace {

using namespace nanakamado;

// A few walks per model keep one input cheap, so that a bounded run covers many inputs.
constexpr std::uint64_t kWalks = 4;
// Progress comes after every walk and every few thousand steps of a long one: this many calls
// bound a run to the walks plus about ten thousand steps.
constexpr std::uint64_t kProgressCalls = kWalks + 3;

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

// The characters of katakana words, written out here rather than taken from the tables checked.
constexpr std::u16string_view kWordCharacters =
    u"アイウエオァィゥェォカキクケコガギグゲゴサシスセソザジズゼゾタチツテトダヂヅデドナニヌネノ"
    u"ハヒフヘホバビブベボパピプペポマミムメモヤユヨャュョラリルレロワヲンヴッ・ーヮヰヱ";

bool IsWordCharacter(char16_t c) {
    return kWordCharacters.find(c) != std::u16string_view::npos;
}

bool HasDoubled(std::u16string_view text, char16_t c) {
    const char16_t pair[2] = {c, c};
    return text.find(std::u16string_view(pair, 2)) != std::u16string_view::npos;
}

// A line that is one katakana word as the scan keeps it: word characters only, not starting
// with ・ or ー, neither of them twice in a row.
bool IsOneWord(std::u16string_view line) {
    if (line.empty() || line.front() == kMiddleDot || line.front() == kLongMark) return false;
    for (char16_t c : line) {
        if (!IsWordCharacter(c)) return false;
    }
    return !HasDoubled(line, kMiddleDot) && !HasDoubled(line, kLongMark);
}

void CheckWords(const std::vector<std::u16string>& lines, const std::vector<std::u16string>& words) {
    std::vector<std::u16string> normalised;
    normalised.reserve(lines.size());
    for (const auto& line : lines) normalised.push_back(NormaliseLine(line));

    std::unordered_set<std::u16string_view> wholeLines;  // a line as a word after a carried word
    std::unordered_map<std::u16string_view, std::size_t> wordCount;
    for (const auto& line : normalised) {
        wholeLines.insert(line);
        if (!line.empty() && line.front() == kMiddleDot) wholeLines.insert(std::u16string_view(line).substr(1));
    }
    for (const auto& word : words) {
        Check(!word.empty());
        for (char16_t c : word) Check(IsWordCharacter(c));
        Check(word.front() != kMiddleDot);
        Check(!HasDoubled(word, kMiddleDot) && !HasDoubled(word, kLongMark));
        // A word starts with ー only when a whole line that starts so follows a carried word.
        Check(word.front() != kLongMark || wholeLines.count(word) != 0);
        ++wordCount[word];
    }

    // Nothing invented, repeated or reordered: the words, one after another, are a subsequence
    // of the normalised lines, one after another.
    std::size_t line = 0;
    std::size_t at = 0;
    for (const auto& word : words) {
        for (char16_t c : word) {
            while (line < normalised.size() && (at == normalised[line].size() || normalised[line][at] != c)) {
                if (at == normalised[line].size()) {
                    ++line;
                    at = 0;
                } else {
                    ++at;
                }
            }
            Check(line < normalised.size());
            ++at;
        }
    }

    // A line that is one word comes out as a word of its own, whatever was carried into it.
    std::unordered_map<std::u16string_view, std::size_t> lineCount;
    for (const auto& text : normalised) {
        if (IsOneWord(text)) ++lineCount[text];
    }
    for (const auto& [text, count] : lineCount) Check(wordCount[text] >= count);
}

// The word-file bytes end every line with CR LF (neither byte can be part of a Shift-JIS
// character), and they read back as the same lines.
void CheckWordFile(const std::vector<std::u16string>& lines) {
    const std::string file = EncodeWordFile(lines, true);  // word characters all have a Shift-JIS form
    std::size_t crs = 0;
    std::size_t lfs = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r') {
            ++crs;
            Check(i + 1 < file.size() && file[i + 1] == '\n');
        }
        lfs += file[i] == '\n' ? 1 : 0;
    }
    Check(crs == lines.size() && lfs == lines.size());
    Check(DecodeTextLines(file).lines == lines);
}

// Every name is new (to the word lines and to the other names, letter case ignored), holds word
// characters only, and each of its parts fits the model's length limits, with no more ・ than
// the model allows.
void CheckNames(const std::vector<std::u16string>& names, const std::vector<std::u16string>& wordLines,
                const NameModel& model) {
    std::unordered_set<std::u16string> taken;
    for (const auto& line : wordLines) taken.insert(FoldCase(line));
    const auto fits = [&](std::size_t length) {
        return static_cast<std::int64_t>(length) >= model.MinLength &&
               static_cast<std::int64_t>(length) <= model.MaxLength;
    };
    for (const auto& name : names) {
        Check(taken.insert(FoldCase(name)).second);
        std::int64_t separators = 0;
        std::size_t partStart = 0;
        for (std::size_t i = 0; i < name.size(); ++i) {
            Check(IsWordCharacter(name[i]));
            if (name[i] != kMiddleDot) continue;
            ++separators;
            Check(fits(i - partStart));
            partStart = i + 1;
        }
        Check(fits(name.size() - partStart));
        Check(separators <= model.MaxSeparators);
    }
    CheckWordFile(names);
}

// A crash the sanitizers would not see: the model must stay safe to walk.
void CheckModel(const NameModel& model) {
    for (std::size_t row = 0; row < static_cast<std::size_t>(kMatrixSize); ++row) {
        if (model.CumulativeCounts[row][kMatrixSize - 1] == 0) continue;  // most rows of a short input
        for (int next = 0; next < kMatrixSize; ++next) {
            Check(model.BigramCounts[row][static_cast<std::size_t>(next)] >= 0);
            // Every symbol a walk can step to leads on: its row has a positive total.
            Check(next == kBoundarySymbol || model.BigramCounts[row][static_cast<std::size_t>(next)] == 0 ||
                  model.RowTotal(next) > 0);
        }
    }
}

// Walks that look back some symbols, smoothed by backoff with a prior or without, or by
// Kneser–Ney: their names obey the same rules, score no better than certain, and romanise without
// failing; the chances of the first symbol add up to one.
void GenerateWithContexts(const std::vector<std::u16string>& lines, const std::shared_ptr<const NameModel>& model,
                          const ModelSettings& settings) {
    ContextCounter counter(settings.order);
    for (const auto& line : lines) counter.AddLine(line);
    const auto contexts = MakeWalkModel(model, counter, settings);
    if (!model->Empty()) {
        double sum = 0;
        for (int symbol = 0; symbol < kMatrixSize; ++symbol) sum += contexts->Chance(SymbolHistory(), symbol);
        Check(sum > 0.999999 && sum < 1.000001);
    }
    RandomSource random(54321);
    std::uint64_t calls = 0;
    const FoldedLineSet known(lines);
    FoldedLineSet results;
    std::vector<std::u16string> names;
    GenerateNames(
        contexts, kWalks, random,
        [&](std::u16string_view candidate) { return known.Contains(candidate) || results.Contains(candidate); },
        [&](std::u16string name) {
            results.Add(name);
            names.push_back(std::move(name));
        },
        [&](std::uint64_t, std::uint64_t) { return ++calls < kProgressCalls; });
    CheckNames(names, lines, *model);
    for (const auto& name : names) {
        Check(contexts->MeanLogChance(WordSymbols(name)) <= 0);
        static_cast<void>(Romaji(name));
    }
}

// The choice of settings for the same words: every candidate scored on the same held-out
// symbols, none likelier than certain, none better than the one chosen.
void CheckChoice(const std::vector<std::u16string>& lines) {
    WordSymbolList symbols;
    for (const auto& line : lines) symbols.AddLine(line);
    if (symbols.Size() == 0) return;
    const ModelChoice choice = ChooseModel(symbols, ChoiceRequest{});
    for (const HeldOutFigure& figure : choice.candidates) {
        Check(figure.symbols == choice.figure.symbols);
        Check(figure.impossible <= figure.symbols);
        Check(figure.log2Sum <= kFixedOne / 1024);  // products of ratios rounded apart
        Check(!figure.BetterThan(choice.figure));
    }
}

void AnalyseAndGenerate(const std::vector<std::u16string>& lines, const LengthLimits& limits) {
    // One model for every input: fresh half-megabyte matrices would cost more than the rest of a
    // run, and reuse checks that an analysis leaves nothing of the one before.
    static const auto model = std::make_shared<NameModel>();
    BuildNameModel(lines, limits, *model);
    CheckModel(*model);
    RandomSource random(12345);
    std::uint64_t calls = 0;
    const std::vector<std::u16string> names = GenerateNames(
        model, kWalks, random, lines, [&](std::uint64_t, std::uint64_t) { return ++calls < kProgressCalls; });
    CheckNames(names, lines, *model);
    // The smoothing, the order and the prior vary with the lines' count, so that every kind of
    // walk is made.
    const Smoothing smoothing = lines.size() % 3 == 0 ? Smoothing::KneserNey : Smoothing::Backoff;
    GenerateWithContexts(lines, model,
                         ModelSettings{smoothing, 1 + static_cast<int>(lines.size() % 6),
                                       smoothing == Smoothing::Backoff && lines.size() % 2 == 1 ? 250'000U : 0U});
    CheckChoice(lines);
}

// The one-pass byte scan finds exactly the words of the plain decode-split-scan path, for the
// detected encoding and for each one that the scan reads itself, with its block tests in each
// kind of vectors this machine runs; the plain path has the plain block tests.
void CheckByteScan(std::string_view bytes) {
    using byte_blocks::Vectors;
    static const std::vector<Vectors> runnable = byte_blocks::RunnableVectors();
    for (const std::optional<TextEncoding> chosen :
         {std::optional<TextEncoding>(), std::optional(TextEncoding::Utf8), std::optional(TextEncoding::Cp932)}) {
        byte_blocks::UseVectors(Vectors::Plain);
        const std::vector<std::u16string> expected = test::StraightforwardWords(bytes, chosen);
        for (const Vectors vectors : runnable) {
            byte_blocks::UseVectors(vectors);
            std::vector<std::u16string> fast;
            const auto keep = [&fast](std::u16string_view word) { fast.emplace_back(word); };
            ExtractWordsFromBytes(bytes, chosen, keep);
            Check(fast == expected);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckByteScan(bytes);
    const TextLines text = DecodeTextLines(bytes);
    const std::vector<std::u16string> words = ExtractWords(text.lines);
    CheckWords(text.lines, words);
    CheckWordFile(words);

    // The length limits vary with the input's first byte, so that every kind of limit is walked.
    AppSettings settings;
    if (size > 0) {
        settings.MinIndex = data[0] % 3;
        settings.MaxIndex = (data[0] / 3) % 3;
        settings.MinPosition = 2 + data[0] % 7;
        settings.MaxPosition = 3 + data[0] % 30;
    }
    // One analysis an input, the cost of most of a run: of the extracted words, or of the lines
    // as they stand (a word pane the user has edited).
    AnalyseAndGenerate(size > 0 && (data[0] / 9) % 2 == 1 ? text.lines : words, ModelLengthLimits(settings));
    return 0;
}
