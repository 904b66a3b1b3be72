#include "extract/katakana_extractor.h"

#include <cstdint>
#include <cstring>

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

bool IsIdeographicSpace(const unsigned char* p) {
    return p[0] == 0xE3 && p[1] == 0x80 && p[2] == 0x80;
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

// Windows Shift-JIS: lead bytes start a pair when a trail byte follows (mapped or not, the pair
// is one character); katakana are pairs led by 0x83, ー and ・ pairs led by 0x81; half-width
// katakana are the single bytes 0xA1–0xDF; U+3000 is 0x81 0x40.
bool IsCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsCp932Trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
bool IsCp932HalfWidth(unsigned char b) {
    return b >= 0xA1 && b <= 0xDF;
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

}  // namespace

void KatakanaExtractor::EndWordInside(WordSink words) {
    while (!pending_.empty() && pending_.back() == MiddleDot) pending_.pop_back();
    if (pending_.size() >= 2) words(pending_);
    pending_.clear();
}

void KatakanaExtractor::AppendWordCharacter(char16_t c) {
    // No word starts with ・ or ー, and neither stands twice in a row.
    if ((c == MiddleDot || c == LongMark) && (pending_.empty() || pending_.back() == c)) return;
    pending_.push_back(c);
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
    // Trimmed as TrimWideView trims: bytes up to 0x20 are those characters themselves.
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    while (begin < end && *begin <= 0x20) ++begin;
    while (end > begin && end[-1] <= 0x20) --end;
    for (;;) {
        if (begin < end && *begin == ' ') {
            ++begin;
        } else if (end - begin >= 3 && IsIdeographicSpace(begin)) {
            begin += 3;
        } else {
            break;
        }
    }
    for (;;) {
        if (end > begin && end[-1] == ' ') {
            --end;
        } else if (end - begin >= 3 && IsIdeographicSpace(end - 3)) {
            end -= 3;
        } else {
            break;
        }
    }

    bool onlyWordCharacters = true;
    bool widened = false;
    const unsigned char* p = begin;
    while (p < end) {
        if (end - p >= 3) {
            if (p[0] == kKanaLead && (p[1] == 0x82 || p[1] == 0x83) && (p[2] & 0xC0) == 0x80) {
                const auto c = static_cast<char16_t>(0x3000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
                if (IsWordCharacter(c)) {
                    AppendWordCharacter(c);
                    p += 3;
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
    // Trimmed as TrimWideView trims. Bytes up to 0x20 are never part of a pair, so they are
    // those characters themselves; a final 0x81 0x40 is U+3000 only where 0x81 starts a pair.
    while (begin < end && *begin <= 0x20) ++begin;
    while (end > begin && end[-1] <= 0x20) --end;
    for (;;) {
        if (begin < end && *begin == ' ') {
            ++begin;
        } else if (end - begin >= 2 && begin[0] == 0x81 && begin[1] == 0x40) {
            begin += 2;
        } else {
            break;
        }
    }
    for (;;) {
        if (end > begin && end[-1] == ' ') {
            --end;
        } else if (end - begin >= 2 && end[-2] == 0x81 && end[-1] == 0x40 && StartsCp932Character(begin, end - 2)) {
            end -= 2;
        } else {
            break;
        }
    }

    bool onlyWordCharacters = true;
    bool widened = false;
    const unsigned char* p = begin;
    while (p < end) {
        const unsigned char b = *p;
        const bool pair = IsCp932Lead(b) && end - p >= 2 && IsCp932Trail(p[1]);
        if (pair && (b == 0x83 || b == 0x81)) {
            const char16_t c = (b == 0x83 ? katakana : punctuation)[p[1]];
            if (IsWordCharacter(c)) {
                AppendWordCharacter(c);
                p += 2;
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
        while (p < end) {
            while (end - p >= 8 && AsciiOnly(p)) p += 8;
            if (p == end) break;
            const unsigned char next = *p;
            if (next < 0x80) {
                ++p;
            } else if (IsCp932Lead(next)) {
                const bool trail = end - p >= 2 && IsCp932Trail(p[1]);
                if (trail && next == 0x83 && IsWordCharacter(katakana[p[1]])) break;
                if (trail && next == 0x81 && IsWordCharacter(punctuation[p[1]])) break;
                p += trail ? 2 : 1;
            } else if (IsCp932HalfWidth(next)) {
                break;
            } else {
                ++p;
            }
        }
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
