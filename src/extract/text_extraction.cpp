#include "extract/text_extraction.h"

#include "documents/text_reader.h"

namespace nanakamado {
namespace {
// Progress costs a call through std::function; lines are many and short.
constexpr std::uint64_t kLinesPerReport = 256;
}  // namespace

TextEncoding ExtractWordsFromBytes(std::string_view bytes, std::optional<TextEncoding> chosen, WordSink words,
                                   const ProgressFn& progress) {
    const TextEncoding encoding = ChooseEncoding(bytes, chosen);
    KatakanaExtractor extractor;
    std::uint64_t lines = 0;
    const auto counted = [&] {
        if (++lines % kLinesPerReport == 0) ReportProgress(progress, lines, 0);
    };
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Cp932) {
        // Line breaks are never inside a UTF-8 sequence, malformed or not, nor inside a Shift-JIS
        // pair: split the bytes, and scan each line's bytes for katakana without decoding the rest.
        const bool utf8 = encoding == TextEncoding::Utf8;
        ForEachByteLine(TextBytes(bytes, encoding), [&](std::string_view line) {
            if (utf8) {
                extractor.AddUtf8Line(line, words);
            } else {
                extractor.AddCp932Line(line, words);
            }
            counted();
        });
    } else {
        ForEachTextLine(
            bytes,
            [&](std::u16string_view line) {
                extractor.AddLineTo(line, words);
                counted();
            },
            encoding);
    }
    extractor.FinishTo(words);
    return encoding;
}

}  // namespace nanakamado
