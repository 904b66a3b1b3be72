#include "extract/text_extraction.h"

#include "documents/text_reader.h"

namespace nanakamado {
namespace {

// With progress to report, the text goes in pieces of about this size, each ending after a line
// feed, and the lines of each are counted after it.
constexpr std::size_t kProgressPiece = 64 * 1024;

std::size_t PieceEnd(std::string_view text, std::size_t start) {
    if (text.size() - start <= kProgressPiece) return text.size();
    const std::size_t lf = text.substr(start, kProgressPiece).rfind('\n');
    const std::size_t after = lf != std::string_view::npos ? start + lf : text.find('\n', start + kProgressPiece);
    return after != std::string_view::npos ? after + 1 : text.size();
}

// The lines of bytes split as SplitLines splits text: at CR LF, lone CR and lone LF.
std::uint64_t CountByteLines(std::string_view bytes) {
    std::uint64_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') ++lines;
    return lines;
}

}  // namespace

TextEncoding ExtractWordsFromBytes(std::string_view bytes, std::optional<TextEncoding> chosen, WordSink words,
                                   const ProgressFn& progress) {
    const TextEncoding encoding = ChooseEncoding(bytes, chosen);
    KatakanaExtractor extractor;
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Cp932) {
        // Line breaks are never inside a UTF-8 sequence, malformed or not, nor inside a Shift-JIS
        // pair: the bytes are scanned for katakana as lines without decoding the rest.
        const std::string_view text = TextBytes(bytes, encoding);
        const auto scan = [&](std::string_view piece, std::size_t readable) {
            if (encoding == TextEncoding::Utf8) {
                extractor.AddUtf8Lines(piece, readable, words);
            } else {
                extractor.AddCp932Lines(piece, readable, words);
            }
        };
        if (!progress) {
            scan(text, text.size());
        } else {
            std::uint64_t lines = 0;
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t stop = PieceEnd(text, start);
                const std::string_view piece = text.substr(start, stop - start);
                scan(piece, text.size() - start);
                lines += CountByteLines(piece);
                ReportProgress(progress, lines, 0);
                start = stop;
            }
        }
    } else {
        // Progress costs a call through std::function; lines are many and short.
        constexpr std::uint64_t kLinesPerReport = 256;
        std::uint64_t lines = 0;
        ForEachTextLine(
            bytes,
            [&](std::u16string_view line) {
                extractor.AddLineTo(line, words);
                if (++lines % kLinesPerReport == 0) ReportProgress(progress, lines, 0);
            },
            encoding);
    }
    extractor.FinishTo(words);
    return encoding;
}

}  // namespace nanakamado
