#include "extract/byte_scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "extract/scan_blocks.h"
#include "text/byte_blocks.h"
#include "text/codepage.h"
#include "text/katakana_tables.h"
#include "text/normalise.h"
#include "text/word_characters.h"

namespace nanakamado {
namespace {

using byte_blocks::IsCp932Lead;
using byte_blocks::IsCp932Trail;
using namespace word_bytes;

// A word character as its three UTF-8 bytes in one number, the first in the lowest byte (as
// they lie in memory on a little-endian machine, and as four bytes stored from it put them). The
// pending word is made of these, and the rules of ・ and ー compare them. Every word character
// has the same first byte.
constexpr std::uint32_t Code(char16_t c) {
    return kUtf8WordLead | (0x80u | ((c >> 6) & 0x3Fu)) << 8 | (0x80u | (c & 0x3Fu)) << 16;
}
static_assert([] {
    for (char16_t c = kFirstWordKana; c <= kLongMark; ++c) {
        const Utf8Bytes u = Utf8Of(c);
        if (IsWordCharacter(c) && Code(c) != static_cast<std::uint32_t>(u.lead | u.second << 8 | u.third << 16)) {
            return false;
        }
    }
    return true;
}());
constexpr std::uint32_t kMiddleDotCode = Code(kMiddleDot);
constexpr std::uint32_t kLongMarkCode = Code(kLongMark);

inline std::uint32_t CodeAt(const unsigned char* p) {
    return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
}

// The last character of a pending word (0 when it is empty).
inline std::uint32_t LastCode(std::string_view pending) {
    return pending.empty() ? 0 : CodeAt(reinterpret_cast<const unsigned char*>(pending.data() + pending.size() - 3));
}

// Writes the character at out, and the byte after it with it.
inline void StoreCode(char* out, std::uint32_t code) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &code, 4);  // one store
    } else {
        const unsigned char bytes[4] = {static_cast<unsigned char>(code), static_cast<unsigned char>(code >> 8),
                                        static_cast<unsigned char>(code >> 16), 0};
        std::memcpy(out, bytes, 4);
    }
}

// The first two bytes of the half-width katakana as plain constants: g++ folds these before it
// weighs what to inline into the scan, a constant struct's members only later, which changes
// how the scan is inlined.
constexpr unsigned char kHalfWidthLead = kUtf8HalfWidthLow.lead;
constexpr unsigned char kHalfWidthSecondLow = kUtf8HalfWidthLow.second;
constexpr unsigned char kHalfWidthSecondHigh = kUtf8HalfWidthHigh.second;

// The half-width katakana at p (EF BD A1 to EF BE 9F), or 0; three bytes are there.
constexpr char16_t HalfWidthAt(const unsigned char* p) {
    if (p[0] != kHalfWidthLead) return 0;
    if ((p[1] == kHalfWidthSecondLow && p[2] >= kUtf8HalfWidthLow.low && p[2] <= kUtf8HalfWidthLow.high) ||
        (p[1] == kHalfWidthSecondHigh && p[2] >= kUtf8HalfWidthHigh.low && p[2] <= kUtf8HalfWidthHigh.high)) {
        return static_cast<char16_t>((kHalfWidthLead & 0x0F) << 12 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    }
    return 0;
}
static_assert([] {
    for (unsigned second = 0x80; second <= 0xBF; ++second) {
        for (unsigned third = 0; third <= 0xFF; ++third) {
            const unsigned char p[3] = {kHalfWidthLead, static_cast<unsigned char>(second),
                                        static_cast<unsigned char>(third)};
            const char16_t c = HalfWidthAt(p);
            if ((c != 0) != IsUtf8HalfWidth(p[0], p[1], p[2])) return false;
            const Utf8Bytes u = Utf8Of(c);
            if (c != 0 && (!IsHalfWidthKatakana(c) || u.second != p[1] || u.third != p[2])) return false;
        }
    }
    return true;
}());

// The word characters of the Shift-JIS pairs 81 xx (ー and ・) and 83 xx (katakana) as Codes, by
// bit 1 of the lead (0 for 81, 1 for 83) and the second byte; 0 for the others. Made from the
// decoder's own table.
const std::array<std::uint32_t, 512>& Cp932Codes() {
    static const std::array<std::uint32_t, 512> codes = [] {
        std::array<std::uint32_t, 512> made{};
        static_assert(((kCp932MarkLead >> 1) & 1) == 0 && ((kCp932KanaLead >> 1) & 1) == 1);
        for (const unsigned char lead : {kCp932MarkLead, kCp932KanaLead}) {
            const char16_t* const row = Cp932PairRow(lead);
            for (unsigned t = 0; t < 256; ++t) {
                if (IsCp932Trail(static_cast<unsigned char>(t)) && IsWordCharacter(row[t])) {
                    made[((lead >> 1) & 1) << 8 | t] = Code(row[t]);
                }
            }
        }
        return made;
    }();
    return codes;
}

// The word character of the pair at p, whose lead is 81 or 83.
inline std::uint32_t Cp932CodeAt(const std::array<std::uint32_t, 512>& codes, const unsigned char* p) {
    return codes[static_cast<std::size_t>(((p[0] >> 1) & 1) << 8 | p[1])];
}

// The text ends at its first NUL byte, which the block tests give as a stop and a line end.
inline bool IsLineEnd(unsigned char b) {
    return b == '\n' || b == '\r' || b == 0;
}

constexpr std::string_view kUtf8IdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kCp932IdeographicSpace = "\x81\x40";

// Whether the byte at p starts a character, in a line that starts at begin: the lead-range bytes
// just before it pair off from the last byte that is not one, which ends a character.
bool StartsCp932Character(const unsigned char* begin, const unsigned char* p) {
    std::size_t leads = 0;
    while (p - static_cast<std::ptrdiff_t>(leads) > begin && IsCp932Lead(p[-1 - static_cast<std::ptrdiff_t>(leads)])) {
        ++leads;
    }
    return leads % 2 == 0;
}

// The encodings that the byte scan reads: their blocks, their ideographic space (U+3000) and
// whether a byte of a line starts a character.
struct Utf8Text {
    static scan_blocks::BlockTests Blocks() { return scan_blocks::Utf8BlockTests(); }
    static constexpr bool kUtf8 = true;
    static constexpr std::string_view kIdeographicSpace = kUtf8IdeographicSpace;
    // Whether the stop at b starts a word character (else it starts a half-width katakana or
    // what only looked like one).
    static bool StartsWord(unsigned char b) { return b == kUtf8WordLead; }
    // Whether the word characters before p end with ・.
    static bool EndsWithMiddleDot(const unsigned char* p) { return CodeAt(p - 3) == kMiddleDotCode; }
    // The length of the blank at p (a byte up to 0x20 that ends no line, or U+3000), or 0.
    static std::size_t BlankAt(const unsigned char* p, const unsigned char* end) {
        if (*p <= 0x20) return IsLineEnd(*p) ? 0 : 1;
        return *p == 0xE3 && end - p >= 3 && p[1] == 0x80 && p[2] == 0x80 ? 3 : 0;
    }
    // Whether the character at p (EF BD or EF BE) may be half-width katakana.
    static bool MayBeHalfWidth(const unsigned char* p, const unsigned char* end) {
        return *p == kHalfWidthLead && end - p >= 2 && (p[1] == kHalfWidthSecondLow || p[1] == kHalfWidthSecondHigh);
    }
    // E3 never continues a sequence, so E3 80 80 is U+3000 wherever it stands.
    static bool StartsCharacter(const unsigned char*, const unsigned char*) { return true; }
};
struct Cp932Text {
    static scan_blocks::BlockTests Blocks() { return scan_blocks::Cp932BlockTests(); }
    static constexpr bool kUtf8 = false;
    static constexpr std::string_view kIdeographicSpace = kCp932IdeographicSpace;
    static bool StartsWord(unsigned char b) { return !IsCp932HalfWidth(b); }
    static bool EndsWithMiddleDot(const unsigned char* p) {
        return p[-2] == kCp932MiddleDot.lead && p[-1] == kCp932MiddleDot.trail;
    }
    // p starts a character.
    static std::size_t BlankAt(const unsigned char* p, const unsigned char* end) {
        if (*p <= 0x20) return IsLineEnd(*p) ? 0 : 1;
        return *p == 0x81 && end - p >= 2 && p[1] == 0x40 ? 2 : 0;
    }
    static bool MayBeHalfWidth(const unsigned char* p, const unsigned char*) { return IsCp932HalfWidth(*p); }
    // 0x81 0x40 is U+3000 only where 0x81 starts a pair.
    static bool StartsCharacter(const unsigned char* begin, const unsigned char* p) {
        return StartsCp932Character(begin, p);
    }
};

// A line's bytes are trimmed as TrimWideView trims its characters. Bytes up to 0x20 are those
// characters themselves in UTF-8 and in Shift-JIS (never part of a sequence or a pair); then
// spaces and the encoding's ideographic space go from both ends. The start is found from the
// line's start, up to its line end or end; the end from the line's end, down to the start.
// Where the blank stretches of the two ends would meet, the line is blank either way.
template <typename Encoding>
const unsigned char* TrimmedStart(const unsigned char* p, const unsigned char* end) {
    constexpr std::string_view space = Encoding::kIdeographicSpace;
    while (p < end && *p <= 0x20 && !IsLineEnd(*p)) ++p;
    for (;;) {
        if (p < end && *p == ' ') {
            ++p;
        } else if (end - p >= static_cast<std::ptrdiff_t>(space.size()) &&
                   std::memcmp(p, space.data(), space.size()) == 0) {
            p += space.size();
        } else {
            return p;
        }
    }
}

template <typename Encoding>
const unsigned char* TrimmedEnd(const unsigned char* begin, const unsigned char* end) {
    constexpr std::string_view space = Encoding::kIdeographicSpace;
    const auto n = static_cast<std::ptrdiff_t>(space.size());
    while (end > begin && end[-1] <= 0x20) --end;
    for (;;) {
        if (end > begin && end[-1] == ' ') {
            --end;
        } else if (end - begin >= n && std::memcmp(end - n, space.data(), space.size()) == 0 &&
                   Encoding::StartsCharacter(begin, end - n)) {
            end -= n;
        } else {
            return end;
        }
    }
}

// Whether the character at p, just after a run of word characters, ends the word there, in the
// same line: a character that is neither a blank nor half-width katakana (which would join the
// word), or blanks and then any character of the line (they are no trailing blanks, which would
// let the word go on into the next line).
template <typename Encoding>
bool EndsWordAt(const unsigned char* p, const unsigned char* end) {
    if (p == end || IsLineEnd(*p)) return false;
    std::size_t blank = Encoding::BlankAt(p, end);
    if (blank == 0) return !Encoding::MayBeHalfWidth(p, end);
    do {
        p += blank;
        if (p == end) return false;
        blank = Encoding::BlankAt(p, end);
    } while (blank != 0);
    return !IsLineEnd(*p);
}

// Whether s is where its line starts, trimmed (see TrimmedStart): between the line's start and
// s, bytes up to 0x20, then spaces and U+3000. No line end lies between floor and s; floor starts
// a line, or (midLine) follows a word of it. Looking back, bytes may be taken for U+3000 that are
// not (its last bytes can end other characters in Shift-JIS), but then the character before
// them is no blank, and the answer the same.
template <typename Encoding>
bool StartsTrimmedLine(const unsigned char* s, const unsigned char* floor, bool midLine) {
    constexpr std::string_view space = Encoding::kIdeographicSpace;
    const auto n = static_cast<std::ptrdiff_t>(space.size());
    const unsigned char* x = s;
    for (;;) {
        if (x != floor && x[-1] == ' ') {
            --x;
        } else if (x - floor >= n && std::memcmp(x - n, space.data(), space.size()) == 0) {
            x -= n;
        } else {
            break;
        }
    }
    while (x != floor && x[-1] <= 0x20 && !IsLineEnd(x[-1])) --x;
    return x == floor ? !midLine : IsLineEnd(x[-1]);
}

}  // namespace

void KatakanaByteScanner::WordBytes::Grow(std::size_t more) {
    const std::size_t capacity = std::max({size_ + more, capacity_ * 2, std::size_t{256}});
    std::unique_ptr<char[]> grown(new char[capacity]);  // left uninitialised: written before it is read
    if (size_ != 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
}

// No word starts with ・ or ー, and neither stands twice in a row: last is the pending word's
// last character (0 when it is empty). out has room for four bytes at size.
inline void KatakanaByteScanner::AppendCharacter(char* out, std::size_t& size, std::uint32_t code,
                                                 std::uint32_t& last) {
    if ((code == kMiddleDotCode || code == kLongMarkCode) && (last == 0 || last == code)) return;
    StoreCode(out + size, code);
    size += 3;
    last = code;
}

void KatakanaByteScanner::AppendUtf8Run(const unsigned char* p, const unsigned char* q, const unsigned char* readEnd,
                                        bool asItStands) {
    const auto n = static_cast<std::size_t>(q - p);
    char* const out = pending_.Room(n);
    if (asItStands) {
        // The run of a short word in one copy of a fixed size.
        if (n <= WordBytes::kSlack && readEnd - p >= static_cast<std::ptrdiff_t>(WordBytes::kSlack)) {
            std::memcpy(out, p, WordBytes::kSlack);
        } else {
            std::memcpy(out, p, n);
        }
        pending_.Keep(n);
        return;
    }
    std::uint32_t last = LastCode(pending_.View());
    std::size_t size = 0;
    for (; p < q; p += 3) AppendCharacter(out, size, CodeAt(p), last);
    pending_.Keep(size);
}

void KatakanaByteScanner::AppendCp932Run(const unsigned char* p, const unsigned char* q, bool asItStands) {
    const std::array<std::uint32_t, 512>& codes = Cp932Codes();
    char* const out = pending_.Room(static_cast<std::size_t>(q - p) / 2 * 3);
    std::size_t size = 0;
    if (asItStands) {
        for (; p < q; p += 2, size += 3) StoreCode(out + size, Cp932CodeAt(codes, p));
    } else {
        std::uint32_t last = LastCode(pending_.View());
        for (; p < q; p += 2) AppendCharacter(out, size, Cp932CodeAt(codes, p), last);
    }
    pending_.Keep(size);
}

void KatakanaByteScanner::EndWordInside(WordSink words) {
    while (!pending_.Empty() && LastCode(pending_.View()) == kMiddleDotCode) pending_.DropLast(3);
    if (pending_.Size() >= 6) words(Utf8Word{pending_.View()});  // two characters or more
    pending_.Clear();
}

void KatakanaByteScanner::ScanWide(std::u16string_view text, LineState& line, WordSink words) {
    std::uint32_t last = LastCode(pending_.View());
    for (const char16_t c : text) {
        if (!IsWordCharacter(c)) {
            line.onlyWordCharacters = false;
            if (!pending_.Empty()) EndWordInside(words);
            last = 0;
            continue;
        }
        char* const out = pending_.Room(3);
        std::size_t size = 0;
        AppendCharacter(out, size, Code(c), last);
        pending_.Keep(size);
    }
}

// text: the line's characters, word characters only, as UTF-8.
void KatakanaByteScanner::EndLine(std::string_view text, WordSink words) {
    const std::string_view pending = pending_.View();
    if ((!text.empty() && pending == text) || (!pending.empty() && text.empty())) {
        // The line is one katakana word, or a carried word met an empty line.
        words(Utf8Word{pending});
        pending_.Clear();
    } else if (!text.empty() && pending.size() > text.size() && pending.ends_with(text)) {
        // A katakana-only line after a carried word is a word of its own, not the carried word's end.
        words(Utf8Word{pending.substr(0, pending.size() - text.size())});
        const std::string_view second = LastCode(text.substr(0, 3)) == kMiddleDotCode ? text.substr(3) : text;
        if (!second.empty()) words(Utf8Word{second});
        pending_.Clear();
    }
}

void KatakanaByteScanner::EndDecodedLine(bool widened, WordSink words) {
    std::u16string_view text = decoded_;
    if (widened) {
        NormaliseLineInto(decoded_, normalised_);
        text = normalised_;
    }
    lineBytes_.resize(text.size() * 3);
    lineBytes_.resize(EncodeUtf8Into(text, lineBytes_.data()));
    EndLine(lineBytes_, words);
}

void KatakanaByteScanner::EndCharacterOutside(LineState& line, WordSink words) {
    line.onlyWordCharacters = false;
    if (!pending_.Empty()) EndWordInside(words);
}

// A run of half-width katakana: widened as a whole, since a voiced mark composes only with the
// kana before it, in the same run; widened, the run holds no half-width character.
void KatakanaByteScanner::ScanHalfWidthRun(LineState& line, WordSink words) {
    NormaliseLineInto(decoded_, normalised_);
    ScanWide(normalised_, line, words);
    line.widened = true;
}

// The stop at s is no word character: a run of half-width katakana, widened into the pending
// word, or (in UTF-8) a byte that only looked like one, outside words. Returns where the next
// character starts.
template <typename Encoding>
const unsigned char* KatakanaByteScanner::TakeHalfWidth(const unsigned char* s, const unsigned char* end,
                                                        LineState& line, WordSink words) {
    decoded_.clear();
    if constexpr (Encoding::kUtf8) {
        for (; end - s >= 3; s += 3) {
            const char16_t c = HalfWidthAt(s);
            if (c == 0) break;
            decoded_.push_back(c);
        }
        if (decoded_.empty()) {
            // E3 and EF never continue a sequence: the next stop starts a character, whatever this is.
            EndCharacterOutside(line, words);
            return s + 1;
        }
    } else {
        for (; s < end && IsCp932HalfWidth(*s); ++s) {
            decoded_.push_back(static_cast<char16_t>(kFirstHalfWidth + (*s - kCp932FirstHalfWidth)));
        }
    }
    ScanHalfWidthRun(line, words);
    return s;
}

// Each line is scanned as KatakanaExtractor::AddLine scans it, from stop to stop: a word
// character or a half-width katakana starts only at a stop, so the characters between two stops
// are outside words. A word character, a half-width katakana or a line end never reads past a
// line end or the text's end, so the characters are taken bounded by the text's end alone.
template <typename Encoding>
std::size_t KatakanaByteScanner::AddLines(std::string_view text, std::size_t readable, WordSink words) {
    const auto* const start = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = start + text.size();
    const auto* const readEnd = start + std::max(readable, text.size());
    const auto* p = start;
    scan_blocks::Stretch stretch;
    scan_blocks::StopCursor cursor(p, end, readEnd, Encoding::Blocks(), stretch);
    bool midLine = false;  // p follows a word that stood alone, in the middle of a line
    while (p < end) {
        // p starts a line, or follows a word that stood alone in the middle of one.
        LineState line;
        const unsigned char* begin = nullptr;  // the line's trimmed start, or a place before its stops yet to take
        const unsigned char* q = nullptr;      // where the characters not yet looked at start
        const unsigned char* event = nullptr;  // the next stop or line end
        if (pending_.Empty()) {
            // With no word pending, a line without a stop changes nothing: on to the next stop,
            // past whole blocks of lines at once.
            const unsigned char* s = cursor.NextStop(p);
            for (;; s = cursor.NextStop(p)) {
                if (s == end) return text.size();
                if (*s == 0) return static_cast<std::size_t>(s - start);
                // Most words stand alone in a line: a run of word characters that a character of
                // the line ends, one that is neither blank nor half-width katakana (or blanks and
                // then any character), starts a word (none is pending) in a line that is more
                // than one word. Such a word is handed on as it is found, without the line's
                // bookkeeping.
                if (!Encoding::StartsWord(*s)) break;
                const scan_blocks::WordRun run = cursor.RunFrom(s);
                if (run.asItStands && EndsWordAt<Encoding>(run.end, end) && !Encoding::EndsWithMiddleDot(run.end)) {
                    HandOnRun<Encoding>(s, run.end, readEnd, words);
                    p = run.end;
                    midLine = true;
                    continue;
                }
                // Else the run is taken as the line's events take it, and the line's events go on
                // after it.
                AppendRun<Encoding>(s, run.end, readEnd, run.asItStands);
                line.onlyWordCharacters = StartsTrimmedLine<Encoding>(s, p, midLine);
                begin = s;
                q = run.end;
                event = cursor.NextEvent(q);
                break;
            }
            if (event == nullptr) {
                // A stop that starts no word character: the line's first stop, but for words that
                // stood alone before it in the line. No blank before it is trimmed past it, and no
                // line end lies between.
                const unsigned char* const lineStart = cursor.LineStart(p, s);
                if (midLine && lineStart == p) {
                    line.onlyWordCharacters = false;
                    begin = p;
                } else {
                    begin = TrimmedStart<Encoding>(lineStart, end);
                }
                q = begin;
                event = s;
            }
        } else {
            // p starts a line that the pending word may go on into.
            begin = TrimmedStart<Encoding>(p, end);
            q = begin;
            event = cursor.NextEvent(begin);
        }
        midLine = false;
        while (event != end && !IsLineEnd(*event)) {
            if (q != event) EndCharacterOutside(line, words);  // characters outside words before the stop
            if (Encoding::StartsWord(*event)) {
                const scan_blocks::WordRun run = cursor.RunFrom(event);
                AppendRun<Encoding>(event, run.end, readEnd, run.asItStands);
                q = run.end;
            } else {
                q = TakeHalfWidth<Encoding>(event, end, line, words);
            }
            event = cursor.NextEvent(q);
        }
        // The line ends. What stands after the last character taken, up to the line's trimmed
        // end, is outside words; with no word pending and more than word characters in the line,
        // nothing of it matters.
        if (!pending_.Empty() || line.onlyWordCharacters) {
            const unsigned char* const stop = TrimmedEnd<Encoding>(begin, event);
            if (q < stop) EndCharacterOutside(line, words);
            if (line.onlyWordCharacters) {
                // Word characters and half-width katakana only: few lines.
                const std::string_view bytes(reinterpret_cast<const char*>(begin),
                                             static_cast<std::size_t>(std::max(stop, begin) - begin));
                if constexpr (Encoding::kUtf8) {
                    if (line.widened) {
                        DecodeUtf8Into(bytes, decoded_);
                        EndDecodedLine(true, words);
                    } else {
                        EndLine(bytes, words);  // the bytes are the characters' UTF-8
                    }
                } else {
                    DecodeCp932Into(bytes, decoded_);
                    EndDecodedLine(line.widened, words);
                }
            }
        }
        p = event;
        if (p == end || *p == 0) break;
        p += *p == '\r' && end - p >= 2 && p[1] == '\n' ? 2 : 1;
    }
    return static_cast<std::size_t>(p - start);
}

template <typename Encoding>
void KatakanaByteScanner::AppendRun(const unsigned char* p, const unsigned char* q, const unsigned char* readEnd,
                                    bool asItStands) {
    if constexpr (Encoding::kUtf8) {
        AppendUtf8Run(p, q, readEnd, asItStands);
    } else {
        AppendCp932Run(p, q, asItStands);
    }
}

// A word standing alone, [p, q), which needs none of the rules of ・ and ー.
template <typename Encoding>
inline void KatakanaByteScanner::HandOnRun(const unsigned char* p, const unsigned char* q, const unsigned char* readEnd,
                                           WordSink words) {
    if constexpr (Encoding::kUtf8) {
        static_cast<void>(readEnd);
        if (q - p >= 6)
            words(Utf8Word{std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(q - p))});
    } else if (q - p >= 4) {
        AppendCp932Run(p, q, true);
        words(Utf8Word{pending_.View()});
        pending_.Clear();
    }
}

std::size_t KatakanaByteScanner::AddUtf8Lines(std::string_view text, std::size_t readable, WordSink words) {
    return AddLines<Utf8Text>(text, readable, words);
}

std::size_t KatakanaByteScanner::AddCp932Lines(std::string_view text, std::size_t readable, WordSink words) {
    return AddLines<Cp932Text>(text, readable, words);
}

void KatakanaByteScanner::Finish(WordSink words) {
    if (!pending_.Empty()) words(Utf8Word{pending_.View()});
    pending_.Clear();
}

}  // namespace nanakamado
