#include "extract/katakana_extractor.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "text/byte_blocks.h"
#include "text/codepage.h"
#include "text/katakana_tables.h"
#include "text/normalise.h"

namespace nanakamado {
namespace {

// Every word character lies in U+30A1 (ァ) … U+30FC (ー): the range test spares the other
// characters, most of any text, the table look-up.
constexpr bool InWordRange(char16_t c) {
    return c >= u'ァ' && c <= u'ー';
}
static_assert([] {
    for (char16_t c : KatakanaSet)
        if (!InWordRange(c)) return false;
    return true;
}());

bool IsWordCharacter(char16_t c) {
    return InWordRange(c) && IsWordChar(c);
}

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

// Eight bytes at p are all below 0x80.
bool AsciiOnly(const unsigned char* p) {
    std::uint64_t block;
    std::memcpy(&block, p, 8);
    return (block & 0x8080808080808080ULL) == 0;
}

// From p, past whole blocks of bytes that hold no word character and no half-width katakana (the
// E3 82 A1 … E3 83 BF and EF BD A1 … EF BE 9F above); returns where one may start, or where less
// than a block is left. E3 and EF start a character wherever they stand, so p need not.
const unsigned char* SkipUtf8Blocks(const unsigned char* p, const unsigned char* end) {
    using namespace byte_blocks;
    while (end - p >= static_cast<std::ptrdiff_t>(kBlock + 2)) {
        const std::uint64_t stops = BlockMask(p, [](auto b, auto next, auto after) {
            const auto kana =
                And(Equal(b, kKanaLead), Or(Equal(next, 0x83), And(Equal(next, 0x82), InRange(after, 0xA1, 0xBF))));
            const auto halfWidth =
                And(Equal(b, kHalfWidthLead), Or(And(Equal(next, 0xBD), InRange(after, 0xA1, 0xBF)),
                                                 And(Equal(next, 0xBE), InRange(after, 0x80, 0x9F))));
            return Or(kana, halfWidth);
        });
        if (stops != 0) return p + std::countr_zero(stops);
        p += kBlock;
    }
    return p;
}

// Windows Shift-JIS: lead bytes start a pair when a trail byte follows (mapped or not, the pair
// is one character); katakana are pairs led by 0x83, ー and ・ pairs led by 0x81; half-width
// katakana are the single bytes 0xA1–0xDF; U+3000 is 0x81 0x40.
constexpr bool IsCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsCp932Trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
constexpr bool IsCp932HalfWidth(unsigned char b) {
    return b >= 0xA1 && b <= 0xDF;
}

// What the Shift-JIS skip loop does with a byte that starts a character: one table look-up
// instead of a chain of range tests, for the kanji and kana that make up most of a line.
enum Cp932Kind : std::uint8_t {
    kCp932Single,     // a character of its own, outside words
    kCp932Lead,       // leads a pair outside words
    kCp932WordLead,   // 0x81 or 0x83: may lead a word character
    kCp932HalfWidth,  // a half-width katakana or mark
};
constexpr std::array<std::uint8_t, 256> kCp932Kinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        kinds[byte] = IsCp932HalfWidth(byte)         ? kCp932HalfWidth
                      : byte == 0x81 || byte == 0x83 ? kCp932WordLead
                      : IsCp932Lead(byte)            ? kCp932Lead
                                                     : kCp932Single;
    }
    return kinds;
}();
constexpr std::array<bool, 256> kCp932Trails = [] {
    std::array<bool, 256> trails{};
    for (int b = 0; b < 256; ++b) trails[static_cast<std::size_t>(b)] = IsCp932Trail(static_cast<unsigned char>(b));
    return trails;
}();

// From p, a character start, past whole blocks of bytes in which no character may be a word
// character (they may still end at a character that is none); returns a character start.
const unsigned char* SkipCp932Blocks(const unsigned char* p, const unsigned char* end) {
    using namespace byte_blocks;
    while (end - p >= static_cast<std::ptrdiff_t>(kBlock + 2)) {
        const std::uint64_t leads =
            BlockMask(p, [](auto b, auto, auto) { return Or(InRange(b, 0x81, 0x9F), InRange(b, 0xE0, 0xFC)); });
        // Katakana lead 0x83 and half-width katakana. The word characters of row 0x81, ー and ・,
        // are dropped where a word would start with them, as it does after a skipped character.
        const std::uint64_t candidates =
            BlockMask(p, [](auto b, auto, auto) { return Or(Equal(b, 0x83), InRange(b, 0xA1, 0xDF)); });
        const BlockPairs pairs = PairsOf(leads);
        const std::uint64_t stops = candidates & ~pairs.secondHalves;
        if (stops != 0) return p + std::countr_zero(stops);
        p += pairs.lastLeadsPair ? kBlock - 1 : kBlock;
    }
    return p;
}

// Whether the byte at p starts a character, in a line that starts at begin: the lead-range bytes
// just before it pair off from the last byte that is not one, which ends a character.
bool StartsCp932Character(const unsigned char* begin, const unsigned char* p) {
    std::size_t leads = 0;
    while (p - static_cast<std::ptrdiff_t>(leads) > begin && IsCp932Lead(p[-1 - static_cast<std::ptrdiff_t>(leads)])) {
        ++leads;
    }
    return leads % 2 == 0;
}

// Trims a line's bytes as TrimWideView trims its characters. Bytes up to 0x20 are those
// characters themselves in UTF-8 and in Shift-JIS (never part of a sequence or a pair); then
// spaces and the encoding's ideographic space go from both ends, one at the end only where
// startsCharacter(begin, at) says it starts a character.
template <typename StartsCharacter>
void TrimLineBytes(const unsigned char*& begin, const unsigned char*& end, std::string_view ideographicSpace,
                   StartsCharacter startsCharacter) {
    const auto n = static_cast<std::ptrdiff_t>(ideographicSpace.size());
    const auto spaceAt = [&](const unsigned char* at) {
        return std::memcmp(at, ideographicSpace.data(), ideographicSpace.size()) == 0;
    };
    while (begin < end && *begin <= 0x20) ++begin;
    while (end > begin && end[-1] <= 0x20) --end;
    for (;;) {
        if (begin < end && *begin == ' ') {
            ++begin;
        } else if (end - begin >= n && spaceAt(begin)) {
            begin += n;
        } else {
            break;
        }
    }
    for (;;) {
        if (end > begin && end[-1] == ' ') {
            --end;
        } else if (end - begin >= n && spaceAt(end - n) && startsCharacter(begin, end - n)) {
            end -= n;
        } else {
            break;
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

void KatakanaExtractor::AddUtf8Line(std::string_view bytes, WordSink words) {
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    // E3 never continues a sequence, so E3 80 80 is U+3000 wherever it stands.
    TrimLineBytes(begin, end, kUtf8IdeographicSpace, [](const unsigned char*, const unsigned char*) { return true; });

    bool onlyWordCharacters = true;
    bool widened = false;
    const unsigned char* p = begin;
    while (p < end) {
        if (end - p >= 3) {
            if (p[0] == kKanaLead && (p[1] == 0x82 || p[1] == 0x83) && (p[2] & 0xC0) == 0x80) {
                const char16_t c = KanaAt(p);
                if (IsWordCharacter(c)) {
                    p += 3;
                    AppendWordRun(c, [&]() -> char16_t {
                        if (end - p < 3 || p[0] != kKanaLead || (p[1] != 0x82 && p[1] != 0x83) ||
                            (p[2] & 0xC0) != 0x80) {
                            return 0;
                        }
                        const char16_t next = KanaAt(p);
                        if (!IsWordCharacter(next)) return 0;
                        p += 3;
                        return next;
                    });
                    continue;
                }
            } else if (HalfWidthAt(p) != 0) {
                decoded_.clear();
                for (; end - p >= 3; p += 3) {
                    const char16_t c = HalfWidthAt(p);
                    if (c == 0) break;
                    decoded_.push_back(c);
                }
                ScanHalfWidthRun(decoded_, onlyWordCharacters, words);
                widened = true;
                continue;
            }
        }
        // A character outside words ends the pending word; so do the ones after it, up to the
        // next that may be a katakana.
        onlyWordCharacters = false;
        if (!pending_.empty()) EndWordInside(words);
        ++p;
        while (p < end) {
            p = SkipUtf8Blocks(p, end);
            if (p == end) break;
            const unsigned char next = *p;
            // Hiragana and kanji are the usual neighbours: three bytes led by E0–EF, stepped over
            // whole when well formed (no E3 or EF is skipped: they never continue a sequence).
            if ((next & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
                if (next == kKanaLead && (p[1] == 0x83 || (p[1] == 0x82 && p[2] >= 0xA1))) break;
                if (next == kHalfWidthLead && HalfWidthAt(p) != 0) break;
                p += 3;
            } else if (next == kKanaLead || next == kHalfWidthLead) {
                break;  // malformed or cut short: the main loop judges it
            } else {
                p += next < 0x80 && end - p >= 8 && AsciiOnly(p) ? 8 : 1;  // ASCII eight bytes at a time
            }
        }
    }

    if (!onlyWordCharacters) return;
    // Word characters and half-width katakana only: few lines, decoded for the comparison.
    DecodeUtf8Into(std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)),
                   decoded_);
    EndDecodedLine(widened, words);
}

void KatakanaExtractor::EndDecodedLine(bool widened, WordSink words) {
    std::u16string_view text = decoded_;
    if (widened) {
        NormaliseLineInto(decoded_, normalised_);
        text = normalised_;
    }
    EndLine(text, words);
}

void KatakanaExtractor::AddCp932Line(std::string_view bytes, WordSink words) {
    static const char16_t* const punctuation = Cp932PairRow(0x81);  // ー and ・
    static const char16_t* const katakana = Cp932PairRow(0x83);
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    // A final 0x81 0x40 is U+3000 only where 0x81 starts a pair.
    TrimLineBytes(begin, end, kCp932IdeographicSpace, StartsCp932Character);

    bool onlyWordCharacters = true;
    bool widened = false;
    const unsigned char* p = begin;
    while (p < end) {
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
                continue;
            }
        } else if (IsCp932HalfWidth(b)) {
            decoded_.clear();
            for (; p < end && IsCp932HalfWidth(*p); ++p)
                decoded_.push_back(static_cast<char16_t>(0xFF61 + (*p - 0xA1)));
            ScanHalfWidthRun(decoded_, onlyWordCharacters, words);
            widened = true;
            continue;
        }
        // A character outside words ends the pending word; so do the ones after it, up to the
        // next that may be a katakana.
        onlyWordCharacters = false;
        if (!pending_.empty()) EndWordInside(words);
        p += pair ? 2 : 1;
        // Up to the last byte, a lead has a byte after it to test as its trail.
        while (end - p >= 2) {
            p = SkipCp932Blocks(p, end);
            if (end - p < 2) break;
            const unsigned char next = *p;
            const std::uint8_t kind = kCp932Kinds[next];
            if (kind == kCp932Lead) {
                // A branch, not a select: the next address must not wait for this trail byte's load.
                if (!kCp932Trails[p[1]]) [[unlikely]] {
                    ++p;
                    continue;
                }
                p += 2;
            } else if (kind == kCp932Single) {
                p += next < 0x80 && end - p >= 8 && AsciiOnly(p) ? 8 : 1;  // ASCII eight bytes at a time
            } else if (kind == kCp932HalfWidth) {
                break;
            } else if (kCp932Trails[p[1]]) {
                if (IsWordCharacter((next == 0x83 ? katakana : punctuation)[p[1]])) break;
                p += 2;
            } else {
                ++p;
            }
        }
        // The last byte is a word character only as a half-width one; the main loop judges it.
        if (end - p == 1 && !IsCp932HalfWidth(*p)) ++p;
    }

    if (!onlyWordCharacters) return;
    DecodeCp932Into(std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)),
                    decoded_);
    EndDecodedLine(widened, words);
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
