#include "extract/katakana_extractor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "extract/scan_blocks.h"
#include "text/byte_blocks.h"
#include "text/codepage.h"
#include "text/katakana_tables.h"
#include "text/normalise.h"

namespace nanakamado {
namespace {

// The word characters are U+30A1 (ァ) … U+30F4 (ヴ), ・ and ー: a range test and two
// comparisons instead of the symbol table's look-up, for the characters of every word.
constexpr bool IsWordCharacter(char16_t c) {
    return static_cast<char16_t>(c - u'ァ') <= u'ヴ' - u'ァ' || c == MiddleDot || c == LongMark;
}
static_assert([] {
    for (char16_t c : KatakanaSet)
        if (c < u'ァ' || c > u'ー') return false;
    for (char16_t c = u'ァ' - 1; c <= u'ー' + 1; ++c)
        if (IsWordCharacter(c) != (KatakanaSet.find(c) != std::u16string_view::npos)) return false;
    return !IsWordCharacter(0) && !IsWordCharacter(u'\uFFFF');
}());

bool IsHalfWidthKana(char16_t c) {
    return c >= 0xFF61 && c <= 0xFF9F;
}

// The UTF-8 forms of the characters the byte scan looks at: katakana U+30A1–U+30FF are E3 82 A1
// to E3 83 BF, half-width katakana U+FF61–U+FF9F are EF BD A1 to EF BE 9F, and U+3000 is E3 80 80.
// E3 and EF never continue a sequence, well formed or not, so each starts a character.
constexpr unsigned char kKanaLead = 0xE3;
constexpr unsigned char kHalfWidthLead = 0xEF;
constexpr std::string_view kUtf8IdeographicSpace = "\xE3\x80\x80";
constexpr std::string_view kCp932IdeographicSpace = "\x81\x40";

// The character of the well-formed sequence E3 82 xx or E3 83 xx at p.
char16_t KanaAt(const unsigned char* p) {
    return static_cast<char16_t>(0x3000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
}

// The half-width katakana at p, or 0; three bytes are there.
char16_t HalfWidthAt(const unsigned char* p) {
    if (p[0] != kHalfWidthLead) return 0;
    if ((p[1] == 0xBD && p[2] >= 0xA1 && p[2] <= 0xBF) || (p[1] == 0xBE && p[2] >= 0x80 && p[2] <= 0x9F)) {
        return static_cast<char16_t>(0xF000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
    }
    return 0;
}

using byte_blocks::IsCp932HalfWidth;
using byte_blocks::IsCp932Lead;
using byte_blocks::IsCp932Trail;

constexpr std::array<bool, 256> kCp932Trails = [] {
    std::array<bool, 256> trails{};
    for (int b = 0; b < 256; ++b) trails[static_cast<std::size_t>(b)] = IsCp932Trail(static_cast<unsigned char>(b));
    return trails;
}();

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
    // E3 never continues a sequence, so E3 80 80 is U+3000 wherever it stands.
    static bool StartsCharacter(const unsigned char*, const unsigned char*) { return true; }
};
struct Cp932Text {
    static scan_blocks::BlockTests Blocks() { return scan_blocks::Cp932BlockTests(); }
    static constexpr bool kUtf8 = false;
    static constexpr std::string_view kIdeographicSpace = kCp932IdeographicSpace;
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
    while (p < end && *p <= 0x20 && !byte_blocks::IsLineBreak(*p)) ++p;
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

}  // namespace

void KatakanaExtractor::EndWordInside(WordSink words) {
    while (!pending_.empty() && pending_.back() == MiddleDot) pending_.pop_back();
    if (pending_.size() >= 2) words(pending_);
    pending_.clear();
}

// Word characters come in runs (the katakana of a word): gathered on the stack and appended a
// piece at a time, instead of one string append each.
template <typename NextFn>
void KatakanaExtractor::AppendWordRun(char16_t c, NextFn next) {
    char16_t piece[32];
    std::size_t size = 0;
    char16_t last = pending_.empty() ? 0 : pending_.back();  // no word character is 0
    do {
        // No word starts with ・ or ー, and neither stands twice in a row.
        if ((c != MiddleDot && c != LongMark) || (last != 0 && last != c)) {
            piece[size++] = c;
            last = c;
            if (size == std::size(piece)) {
                pending_.append(piece, size);
                size = 0;
            }
        }
        c = next();
    } while (c != 0);
    pending_.append(piece, size);
}

void KatakanaExtractor::ScanHalfWidthRun(std::u16string_view run, bool& onlyWordCharacters, WordSink words) {
    // A voiced mark composes only with the kana before it, in the same run; widened, the run
    // holds no half-width character.
    NormaliseLineInto(run, normalised_);  // nothing there to trim
    ScanPiece(normalised_, onlyWordCharacters, words);
}

// Adds the characters of text, up to its first half-width katakana or mark, to the pending
// word, ending words at characters outside words; clears onlyWordCharacters at such a character.
// Returns the number of characters taken.
std::size_t KatakanaExtractor::ScanPiece(std::u16string_view text, bool& onlyWordCharacters, WordSink words) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p != end) {
        if (!IsWordCharacter(*p)) {
            if (IsHalfWidthKana(*p)) break;
            onlyWordCharacters = false;
            if (!pending_.empty()) EndWordInside(words);
            do {
                ++p;
            } while (p != end && !IsWordCharacter(*p) && !IsHalfWidthKana(*p));
            continue;
        }
        // A run of word characters joins the pending word, written in place.
        const char16_t* runEnd = p + 1;
        while (runEnd != end && IsWordCharacter(*runEnd)) ++runEnd;
        std::size_t size = pending_.size();
        pending_.resize(size + static_cast<std::size_t>(runEnd - p));
        char16_t* const word = pending_.data();
        for (; p != runEnd; ++p) {
            const char16_t c = *p;
            // No word starts with ・ or ー, and neither stands twice in a row.
            if ((c == MiddleDot || c == LongMark) && (size == 0 || word[size - 1] == c)) continue;
            word[size++] = c;
        }
        pending_.resize(size);
    }
    return static_cast<std::size_t>(p - text.data());
}

void KatakanaExtractor::AddLine(std::u16string_view line, std::vector<std::u16string>& words) {
    const auto push = [&words](std::u16string_view word) { words.emplace_back(word); };
    AddLineTo(line, push);
}

void KatakanaExtractor::AddLineTo(std::u16string_view line, WordSink words) {
    // The line is scanned as normalised (NormaliseLine), without making the whole normalised copy:
    // that widens ASCII, which is no word character before or after, and half-width katakana.
    // So the trimmed line scans as it is, except for its runs of half-width katakana and marks,
    // which are widened one run at a time (a voiced mark composes only with the kana before it,
    // in the same run; widened, the run holds no half-width character).
    const std::u16string_view trimmed = TrimWideView(line);
    bool onlyWordCharacters = true;
    bool widened = false;
    std::size_t start = 0;
    for (;;) {
        start += ScanPiece(trimmed.substr(start), onlyWordCharacters, words);
        std::size_t stop = start;
        while (stop < trimmed.size() && IsHalfWidthKana(trimmed[stop])) ++stop;
        if (stop == start) break;  // the end of the line
        ScanHalfWidthRun(trimmed.substr(start, stop - start), onlyWordCharacters, words);
        widened = true;
        start = stop;
    }

    // The normalised line, needed below only when it may equal the end of the pending word
    // (which holds word characters only); else it is not empty, and nothing more happens.
    if (!onlyWordCharacters) return;
    std::u16string_view text = trimmed;
    if (widened) {
        NormaliseLineInto(line, normalised_);
        text = normalised_;
    }
    EndLine(text, words);
}

// text: the normalised line, which holds word characters only.
void KatakanaExtractor::EndLine(std::u16string_view text, WordSink words) {
    const std::u16string_view pending = pending_;
    if ((!text.empty() && pending == text) || (!pending.empty() && text.empty())) {
        // The line is one katakana word, or a carried word met an empty line.
        words(pending_);
        pending_.clear();
    } else if (!text.empty() && pending.size() > text.size() && pending.substr(pending.size() - text.size()) == text) {
        // A katakana-only line after a carried word is a word of its own, not the carried word's end.
        words(pending.substr(0, pending.size() - text.size()));
        const std::u16string_view second = text.front() == MiddleDot ? text.substr(1) : text;
        if (!second.empty()) words(second);
        pending_.clear();
    }
}

void KatakanaExtractor::EndDecodedLine(bool widened, WordSink words) {
    std::u16string_view text = decoded_;
    if (widened) {
        NormaliseLineInto(decoded_, normalised_);
        text = normalised_;
    }
    EndLine(text, words);
}

const unsigned char* KatakanaExtractor::TakeUtf8Character(const unsigned char* p, const unsigned char* end,
                                                          LineState& line, WordSink words) {
    if (end - p >= 3) {
        if (p[0] == kKanaLead && (p[1] == 0x82 || p[1] == 0x83) && (p[2] & 0xC0) == 0x80) {
            const char16_t c = KanaAt(p);
            if (IsWordCharacter(c)) {
                p += 3;
                AppendWordRun(c, [&]() -> char16_t {
                    if (end - p < 3 || p[0] != kKanaLead || (p[1] & 0xFE) != 0x82 || (p[2] & 0xC0) != 0x80) return 0;
                    const char16_t next = KanaAt(p);
                    if (!IsWordCharacter(next)) return 0;
                    p += 3;
                    return next;
                });
                return p;
            }
        } else if (HalfWidthAt(p) != 0) {
            decoded_.clear();
            for (; end - p >= 3; p += 3) {
                const char16_t c = HalfWidthAt(p);
                if (c == 0) break;
                decoded_.push_back(c);
            }
            ScanHalfWidthRun(decoded_, line.onlyWordCharacters, words);
            line.widened = true;
            return p;
        }
    }
    // E3 and EF never continue a sequence: the next stop starts a character, whatever this is.
    line.onlyWordCharacters = false;
    if (!pending_.empty()) EndWordInside(words);
    return p + 1;
}

const unsigned char* KatakanaExtractor::TakeCp932Character(const unsigned char* p, const unsigned char* end,
                                                           LineState& line, WordSink words) {
    static const char16_t* const punctuation = Cp932PairRow(0x81);  // ー and ・
    static const char16_t* const katakana = Cp932PairRow(0x83);
    const unsigned char b = *p;
    const bool pair = IsCp932Lead(b) && end - p >= 2 && IsCp932Trail(p[1]);
    if (pair && (b == 0x83 || b == 0x81)) {
        const char16_t c = (b == 0x83 ? katakana : punctuation)[p[1]];
        if (IsWordCharacter(c)) {
            p += 2;
            AppendWordRun(c, [&]() -> char16_t {
                if (end - p < 2 || (*p != 0x83 && *p != 0x81) || !kCp932Trails[p[1]]) return 0;
                const char16_t next = (*p == 0x83 ? katakana : punctuation)[p[1]];
                if (!IsWordCharacter(next)) return 0;
                p += 2;
                return next;
            });
            return p;
        }
    } else if (IsCp932HalfWidth(b)) {
        decoded_.clear();
        for (; p < end && IsCp932HalfWidth(*p); ++p) decoded_.push_back(static_cast<char16_t>(0xFF61 + (*p - 0xA1)));
        ScanHalfWidthRun(decoded_, line.onlyWordCharacters, words);
        line.widened = true;
        return p;
    }
    line.onlyWordCharacters = false;
    if (!pending_.empty()) EndWordInside(words);
    return p + (pair ? 2 : 1);
}

// Each line is scanned as AddLine scans it, from stop to stop: a word character or a
// half-width katakana starts only at a stop, so the characters between two stops are outside
// words (in Shift-JIS, but for ー and ・, looked at one by one while they may count). A word
// character, a half-width katakana or a line end never reads past a line end or the text's end,
// so the characters are taken bounded by the text's end alone.
template <typename Encoding>
void KatakanaExtractor::AddByteLines(std::string_view text, std::size_t readable, WordSink words) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    scan_blocks::StopCursor cursor(p, end, p + std::max(readable, text.size()), Encoding::Blocks());
    const auto take = [&](const unsigned char* at, LineState& line) {
        if constexpr (Encoding::kUtf8) {
            return TakeUtf8Character(at, end, line, words);
        } else {
            return TakeCp932Character(at, end, line, words);
        }
    };
    while (p < end) {
        // p starts a line.
        const unsigned char* lineStart = p;
        const unsigned char* event = nullptr;
        if (pending_.empty()) {
            // With no word pending, a line without a stop changes nothing: on to the line of the
            // next stop, past whole blocks of lines at once. No blank before the stop is trimmed
            // past it, and no line end lies between: it is the line's first event.
            event = cursor.NextStop(p);
            if (event == end) return;
            lineStart = cursor.LineStart(p, event);
        }
        const unsigned char* const begin = TrimmedStart<Encoding>(lineStart, end);
        if (event == nullptr) event = cursor.NextEvent(begin);
        LineState line;
        const unsigned char* q = begin;
        for (;;) {
            const bool lineEnds = event == end || byte_blocks::IsLineBreak(*event);
            const unsigned char* const stop = lineEnds ? TrimmedEnd<Encoding>(begin, event) : event;
            while (q < stop) {
                if (Encoding::kUtf8 || (!line.onlyWordCharacters && pending_.empty())) {
                    line.onlyWordCharacters = false;
                    if (!pending_.empty()) EndWordInside(words);
                    q = stop;
                } else {
                    q = take(q, line);  // ー or ・ may go on a word, or the line may still be one
                }
            }
            if (lineEnds) {
                if (line.onlyWordCharacters) {
                    // Word characters and half-width katakana only: few lines, decoded for the comparison.
                    const std::string_view bytes(reinterpret_cast<const char*>(begin),
                                                 static_cast<std::size_t>(std::max(stop, begin) - begin));
                    if constexpr (Encoding::kUtf8) {
                        DecodeUtf8Into(bytes, decoded_);
                    } else {
                        DecodeCp932Into(bytes, decoded_);
                    }
                    EndDecodedLine(line.widened, words);
                }
                p = event;
                if (p < end) p += *p == '\r' && end - p >= 2 && p[1] == '\n' ? 2 : 1;
                break;
            }
            if (q == event) q = take(q, line);
            event = cursor.NextEvent(q);
        }
    }
}

void KatakanaExtractor::AddUtf8Lines(std::string_view text, std::size_t readable, WordSink words) {
    AddByteLines<Utf8Text>(text, readable, words);
}

void KatakanaExtractor::AddCp932Lines(std::string_view text, std::size_t readable, WordSink words) {
    AddByteLines<Cp932Text>(text, readable, words);
}

void KatakanaExtractor::Finish(std::vector<std::u16string>& words) {
    const auto push = [&words](std::u16string_view word) { words.emplace_back(word); };
    FinishTo(push);
}

void KatakanaExtractor::FinishTo(WordSink words) {
    if (!pending_.empty()) words(pending_);
    pending_.clear();
}

std::vector<std::u16string> ExtractWords(const std::vector<std::u16string>& lines, const ProgressFn& progress) {
    KatakanaExtractor extractor;
    std::vector<std::u16string> words;
    const std::uint64_t total = lines.size();
    for (std::uint64_t i = 0; i < total; ++i) {
        extractor.AddLine(lines[i], words);
        if (!ReportProgress(progress, i + 1, total)) break;
    }
    extractor.Finish(words);
    return words;
}

}  // namespace nanakamado
