#include "extract/text_extraction.h"

#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "documents/text_reader.h"
#include "extract/byte_scanner.h"

namespace nanakamado {
namespace {

// The text goes in pieces of about this size, each ending after a line feed, where progress is
// to be reported (the lines of each counted after it) or the detection looked at.
constexpr std::size_t kPiece = 64 * 1024;

// Texts from this size on are scanned as UTF-8 while their encoding is detected.
constexpr std::size_t kScanWhileDetectingFrom = 256 * 1024;

std::size_t PieceEnd(std::string_view text, std::size_t start) {
    if (text.size() - start <= kPiece) return text.size();
    const std::size_t lf = text.substr(start, kPiece).rfind('\n');
    const std::size_t after = lf != std::string_view::npos ? start + lf : text.find('\n', start + kPiece);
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

// Words kept in one buffer, as their UTF-8 bytes, until it is known whether they count.
class HeldWords {
public:
    void operator()(Utf8Word word) {
        bytes_.append(word.bytes);
        ends_.push_back(bytes_.size());
    }
    void HandTo(WordSink words) {
        std::size_t start = 0;
        for (const std::size_t end : ends_) {
            words(Utf8Word{std::string_view(bytes_).substr(start, end - start)});
            start = end;
        }
        bytes_.clear();
        ends_.clear();
    }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

struct Detected {
    TextEncoding encoding;
    bool scanned;  // the text was UTF-8, and its words have been handed on
};

// Detection reads all of a UTF-8 text, which takes about as long as scanning it: on a second
// thread, while this one scans the text as UTF-8, holding the words until the detection has
// spoken. UTF-8: they go on, and the rest of the scan hands its words on at once. Anything else:
// they are dropped as soon as that is known, and the caller reads the text as what it is.
Detected ScanAsUtf8WhileDetecting(std::string_view bytes, WordSink words, const ProgressFn& progress) {
    constexpr int kNotYet = -1;
    std::atomic<int> detected{kNotYet};
    std::thread detector;
    try {
        detector = std::thread([&] { detected.store(static_cast<int>(DetectEncoding(bytes))); });
    } catch (const std::system_error&) {
        // No second thread (a browser's module has none): one after the other.
        return {DetectEncoding(bytes), false};
    }
    // Joined on every way out, a scan that throws too: the detector reads the caller's bytes.
    const struct Joining {
        std::thread& thread;
        ~Joining() {
            if (thread.joinable()) thread.join();
        }
    } joining{detector};
    // The scan ends the text at its first NUL byte, as TextBytes does.
    const std::string_view text = bytes.substr(ByteOrderMarkLength(bytes, TextEncoding::Utf8));
    KatakanaByteScanner scanner;
    HeldWords held;
    bool holding = true;
    std::uint64_t lines = 0;
    for (std::size_t start = 0; start < text.size();) {
        if (holding && detected.load() != kNotYet) {
            if (static_cast<TextEncoding>(detected.load()) != TextEncoding::Utf8) break;
            held.HandTo(words);
            holding = false;
        }
        const std::size_t stop = PieceEnd(text, start);
        const std::string_view piece = text.substr(start, stop - start);
        const std::size_t scanned = holding ? scanner.AddUtf8Lines(piece, text.size() - start, held)
                                            : scanner.AddUtf8Lines(piece, text.size() - start, words);
        if (progress) {
            lines += CountByteLines(piece.substr(0, scanned));
            if (!holding) ReportProgress(progress, lines, 0);
        }
        if (scanned < piece.size()) break;  // the text ended at a NUL
        start = stop;
    }
    detector.join();
    const auto encoding = static_cast<TextEncoding>(detected.load());
    if (encoding != TextEncoding::Utf8) return {encoding, false};
    held.HandTo(words);
    scanner.Finish(words);
    if (holding && progress) ReportProgress(progress, lines, 0);  // the lines scanned while holding
    return {encoding, true};
}

}  // namespace

TextEncoding ExtractWordsFromBytes(std::string_view bytes, std::optional<TextEncoding> chosen, WordSink words,
                                   const ProgressFn& progress) {
    // Only a text whose start reads as UTF-8 is scanned so: the others are seldom UTF-8 after all.
    // (With a byte-order mark, there is nothing to detect.)
    if (!chosen && bytes.size() >= kScanWhileDetectingFrom && !bytes.starts_with("\xEF\xBB\xBF") &&
        DetectEncoding(bytes.substr(0, kPiece)) == TextEncoding::Utf8) {
        const Detected detected = ScanAsUtf8WhileDetecting(bytes, words, progress);
        if (detected.scanned) return detected.encoding;
        chosen = detected.encoding;
    }
    const TextEncoding encoding = ChooseEncoding(bytes, chosen);
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Cp932) {
        // Line breaks are never inside a UTF-8 sequence, malformed or not, nor inside a Shift-JIS
        // pair: the bytes are scanned for katakana as lines without decoding the rest.
        // The scan ends the text at its first NUL byte, as TextBytes does.
        const std::string_view text = bytes.substr(ByteOrderMarkLength(bytes, encoding));
        KatakanaByteScanner scanner;
        const auto scan = [&](std::string_view piece, std::size_t readable) {
            return encoding == TextEncoding::Utf8 ? scanner.AddUtf8Lines(piece, readable, words)
                                                  : scanner.AddCp932Lines(piece, readable, words);
        };
        if (!progress) {
            scan(text, text.size());
        } else {
            std::uint64_t lines = 0;
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t stop = PieceEnd(text, start);
                const std::string_view piece = text.substr(start, stop - start);
                const std::size_t scanned = scan(piece, text.size() - start);
                lines += CountByteLines(piece.substr(0, scanned));
                ReportProgress(progress, lines, 0);
                if (scanned < piece.size()) break;  // the text ended at a NUL
                start = stop;
            }
        }
        scanner.Finish(words);
    } else {
        // Progress costs a call through std::function; lines are many and short.
        constexpr std::uint64_t kLinesPerReport = 256;
        std::uint64_t lines = 0;
        KatakanaExtractor extractor;
        ForEachTextLine(
            bytes,
            [&](std::u16string_view line) {
                extractor.AddLineTo(line, words);
                if (++lines % kLinesPerReport == 0) ReportProgress(progress, lines, 0);
            },
            encoding);
        extractor.FinishTo(words);
    }
    return encoding;
}

}  // namespace nanakamado
