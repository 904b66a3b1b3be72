// libFuzzer target: arbitrary bytes through the whole main job — reading (encoding detection,
// decoding, line splitting), extraction, analysis of the words and of the raw lines, a few
// walks with the novelty test, and the word-file encoding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/text_reader.h"
#include "documents/word_file.h"
#include "extract/katakana_extractor.h"
#include "extract/text_extraction.h"
#include "model/name_generator.h"
#include "model/name_model.h"
#include "model/random_source.h"
#include "settings/app_settings.h"
#include "straightforward_extraction.h"

namespace {

using namespace nanakamado;

constexpr std::uint64_t kWalks = 20;
// Progress comes after every walk and every few thousand steps of a long one: this many calls
// bound a run to the walks plus about a hundred thousand steps.
constexpr std::uint64_t kProgressCalls = kWalks + 25;

// A crash the sanitizers would not see: the model must stay safe to walk.
void CheckModel(const NameModel& model) {
    for (std::size_t row = 0; row < static_cast<std::size_t>(MatrixSize); ++row) {
        if (model.CumulativeCounts[row][MatrixSize - 1] == 0) continue;  // most rows of a short input
        for (int next = 0; next < MatrixSize; ++next) {
            if (model.BigramCounts[row][static_cast<std::size_t>(next)] < 0) __builtin_trap();
            // Every symbol a walk can step to leads on: its row has a positive total.
            if (next != BoundarySymbol && model.BigramCounts[row][static_cast<std::size_t>(next)] > 0 &&
                model.RowTotal(next) <= 0) {
                __builtin_trap();
            }
        }
    }
}

void AnalyseAndGenerate(const std::vector<std::u16string>& lines, const AppSettings& settings) {
    auto model = std::make_shared<NameModel>();
    BuildNameModel(lines, settings, *model);
    CheckModel(*model);
    RandomSource random(12345);
    std::uint64_t calls = 0;
    const std::vector<std::u16string> names = GenerateNames(
        model, kWalks, random, lines, [&](std::uint64_t, std::uint64_t) { return ++calls < kProgressCalls; });
    if (names.size() > kWalks) __builtin_trap();
}

// The one-pass byte scan finds exactly the words of the plain decode-split-scan path, for the
// detected encoding and for each one that the scan reads itself.
void CheckByteScan(std::string_view bytes) {
    for (const std::optional<TextEncoding> chosen :
         {std::optional<TextEncoding>(), std::optional(TextEncoding::Utf8), std::optional(TextEncoding::Cp932)}) {
        std::vector<std::u16string> fast;
        const auto keep = [&fast](std::u16string_view word) { fast.emplace_back(word); };
        ExtractWordsFromBytes(bytes, chosen, keep);
        if (fast != test::StraightforwardWords(bytes, chosen)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckByteScan(bytes);
    const TextLines text = DecodeTextLines(bytes);
    const std::vector<std::u16string> words = ExtractWords(text.lines);

    // The length limits vary with the input's first byte, so that every kind of limit is walked.
    AppSettings settings;
    if (size > 0) {
        settings.MinIndex = data[0] % 3;
        settings.MaxIndex = (data[0] / 3) % 3;
        settings.MinPosition = 2 + data[0] % 7;
        settings.MaxPosition = 3 + data[0] % 30;
    }
    AnalyseAndGenerate(words, settings);
    AnalyseAndGenerate(text.lines, settings);

    try {
        const std::string file = EncodeWordFile(words, true);
        if (!words.empty() && file.empty()) __builtin_trap();
    } catch (const WordFileEncodingError&) {
        // A word with no Shift-JIS form (from a UTF-8 or UTF-16 input): reported, nothing written.
    }
    return 0;
}
