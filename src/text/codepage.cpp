#include "text/codepage.h"

#include <uchardet/uchardet.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "text/byte_blocks.h"

namespace nanakamado {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU の変換器を開けません: ") + name);
    return converter;
}

const char* IcuName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Cp932: return "windows-31j";
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf16LE: return "UTF-16LE";
        case TextEncoding::Utf16BE: return "UTF-16BE";
        case TextEncoding::EucJp: return "EUC-JP";
        case TextEncoding::Iso2022Jp: return "ISO-2022-JP";
    }
    return "windows-31j";
}

Converter OpenDecoder(TextEncoding encoding) {
    Converter converter = OpenConverter(IcuName(encoding));
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstString(converter.get(), u"\uFFFD", 1, &status);
    return converter;
}

// Decoded text that holds no mark of a malformed or unmapped sequence.
bool IsClean(std::u16string_view decoded) {
    return decoded.find(u'\uFFFD') == std::u16string_view::npos && decoded.find(u'\x1A') == std::u16string_view::npos;
}

// ICU's own conversion through a converter from OpenDecoder, U+FFFD for whatever is malformed
// or unmapped. Reports whether any was.
std::u16string DecodeWith(UConverter* converter, std::string_view bytes, bool* clean = nullptr) {
    ucnv_resetToUnicode(converter);
    std::u16string out(bytes.size() + 1, u'\0');  // no encoding here yields more units than bytes
    const char* source = bytes.data();
    char16_t* target = out.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, out.data() + out.size(), &source, bytes.data() + bytes.size(), nullptr, true,
                   &status);
    out.resize(static_cast<std::size_t>(target - out.data()));
    if (U_FAILURE(status)) out.clear();
    if (clean != nullptr) *clean = U_SUCCESS(status) && IsClean(out);
    return out;
}

// Whether bytes hold no malformed or unmapped sequence in the encoding, stopping at the first.
// Told by the converter itself, not by looking for U+001A in what it gave: a text may hold that
// control (a manual page's ^Z line). A character cut off at the end, as a sample's or a text cut
// short may be, is left pending, not counted against the encoding.
bool DecodesCleanly(std::string_view bytes, TextEncoding encoding) {
    const Converter converter = OpenConverter(IcuName(encoding));
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    std::u16string out(bytes.size() + 1, u'\0');  // no encoding here yields more units than bytes
    const char* source = bytes.data();
    char16_t* target = out.data();
    ucnv_toUnicode(converter.get(), &target, out.data() + out.size(), &source, bytes.data() + bytes.size(), nullptr,
                   false, &status);
    return U_SUCCESS(status);
}

std::u16string DecodeWithIcu(std::string_view bytes, TextEncoding encoding, bool* clean = nullptr) {
    return DecodeWith(OpenDecoder(encoding).get(), bytes, clean);
}

// Length of the well-formed UTF-8 sequence at p (1 to 4), or 0 when the bytes there are not one;
// then *bad is the length of its maximal subpart (the lead and the continuation bytes that still
// fitted), which becomes one U+FFFD, as ICU and the W3C count them. *value is the code point.
inline int Utf8Sequence(const unsigned char* p, const unsigned char* end, char32_t* value, int* bad) {
    const unsigned char c = *p;
    int length;
    unsigned char low = 0x80;  // range of the second byte; the others are 0x80–0xBF
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        *bad = 1;
        return 0;
    }
    char32_t v = c & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (end - p <= i || p[i] < lo || p[i] > hi) {
            *bad = i;
            return 0;
        }
        v = (v << 6) | (p[i] & 0x3F);
    }
    *value = v;
    return length;
}

// Eight bytes at p hold no byte above 0x7F.
inline bool AsciiBlock(const unsigned char* p) {
    std::uint64_t block;
    std::memcpy(&block, p, 8);
    return (block & 0x8080808080808080ULL) == 0;
}

// Counts the well-formed multi-byte sequences and the malformed pieces (each one U+FFFD) of
// UTF-8, stopping once the text can no longer pass as UTF-8 (see DetectEncoding).
struct Utf8Census {
    std::size_t valid = 0;
    std::size_t invalid = 0;
    bool highBytes = false;
};

// Malformed pieces may be at most one in this many well-formed sequences: a stray byte or a cut
// last character in a UTF-8 text passes, Shift-JIS and EUC-JP text (whose double-byte characters
// are mostly malformed as UTF-8, even where a pair happens to be well formed) does not.
constexpr std::size_t kUtf8ValidPerInvalid = 16;

bool PassesAsUtf8(std::size_t valid, std::size_t invalid) {
    return valid > 0 && invalid <= valid / kUtf8ValidPerInvalid;
}

Utf8Census CountUtf8(std::string_view bytes) {
    Utf8Census census;
    std::optional<std::size_t> mostValid;  // the most well-formed sequences the text can hold
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    // Ordinary Japanese text, a block at a time; anything else, one sequence at a time up to the
    // end of the block that held it.
    const unsigned char* blockEnd = p;
    while (p < end) {
        if (p >= blockEnd && end - p >= static_cast<std::ptrdiff_t>(byte_blocks::kBlock + 2)) {
            std::size_t sequences = 0;
            p += byte_blocks::CountPlainUtf8(p, end, sequences);
            census.valid += sequences;
            census.highBytes = census.highBytes || sequences != 0;
            blockEnd = p + byte_blocks::kBlock;
            continue;
        }
        const unsigned char c = *p;
        // Three-byte sequences without the special second-byte ranges of E0 and ED: most of
        // Japanese text, so tested first.
        if ((c & 0xF0) == 0xE0 && c != 0xE0 && c != 0xED && end - p >= 3 &&
            ((p[1] & 0xC0) | ((p[2] & 0xC0) >> 2)) == 0xA0) {
            census.highBytes = true;
            ++census.valid;
            p += 3;
            continue;
        }
        if (c < 0x80) {
            // ASCII runs: eight bytes at a time.
            p += end - p >= 8 && AsciiBlock(p) ? 8 : 1;
            continue;
        }
        census.highBytes = true;
        char32_t value;
        int bad;
        const int length = Utf8Sequence(p, end, &value, &bad);
        if (length > 0) {
            ++census.valid;
            p += length;
            continue;
        }
        ++census.invalid;
        p += bad;
        // Hopeless even if every remaining byte pair were a well-formed sequence, or every lead
        // byte left after the first malformed piece led one: counted once, that bound stops
        // Shift-JIS text a few times sooner.
        if (!mostValid) mostValid = census.valid + byte_blocks::CountUtf8Leads(p, end);
        const std::size_t best = std::min(census.valid + static_cast<std::size_t>(end - p) / 2, *mostValid);
        if (!PassesAsUtf8(best, census.invalid)) break;
    }
    return census;
}

// The detector needs only a sample to tell the Japanese encodings apart.
constexpr std::size_t kDetectorSample = 64 * 1024;

const char* DetectorGuess(std::string_view bytes, std::string& storage) {
    uchardet_t detector = uchardet_new();
    const std::size_t size = std::min(bytes.size(), kDetectorSample);
    if (uchardet_handle_data(detector, bytes.data(), size) == 0) uchardet_data_end(detector);
    storage = uchardet_get_charset(detector);
    uchardet_delete(detector);
    return storage.c_str();
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Windows Shift-JIS decoding through one table made from ICU's converter, built on first use:
// ICU's own loop is several times slower than a table look-up, and input files can be large.
struct Cp932Table {
    static constexpr int kLeadBytes = 60;  // 0x81–0x9F and 0xE0–0xFC
    std::array<char16_t, 256> single{};    // ASCII as itself; U+FFFD where unmapped or leading a pair
    std::array<std::uint8_t, 256> row{};   // row of pair for a lead byte; 0 (no row) for the others
    // [row][trail]; 0 where unmapped. Lead bytes only, so the table (30 KB) stays in the L1 cache.
    std::array<char16_t, (kLeadBytes + 1) * 256> pair{};

    Cp932Table() {
        // One converter for all twelve thousand probes: opening one costs far more than a probe.
        const Converter converter = OpenDecoder(TextEncoding::Cp932);
        int rows = 0;
        for (int b = 0; b < 256; ++b) {
            const auto index = static_cast<std::size_t>(b);
            const char byte = static_cast<char>(b);
            bool clean = false;
            const std::u16string one = DecodeWith(converter.get(), std::string_view(&byte, 1), &clean);
            single[index] = u'\uFFFD';
            if (b < 0x80) {
                single[index] = static_cast<char16_t>(b);  // ICU swaps three controls; Windows does not
            } else if (clean && one.size() == 1) {
                single[index] = one[0];
            } else if (IsLeadCandidate(b)) {
                row[index] = static_cast<std::uint8_t>(++rows);
            }
        }
        for (int l = 0; l < 256; ++l) {
            const std::size_t r = row[static_cast<std::size_t>(l)];
            if (r != 0) FillRow(converter.get(), static_cast<char>(l), pair.data() + r * 256);
        }
    }
    // The pairs of one lead byte, all in one conversion (a conversion call costs far more than a
    // character): each pair followed by a line feed, which no pair can take as its second byte,
    // so that one that is not well formed ends there. A pair maps where it gives exactly one
    // character, clean, as it does when converted alone.
    static void FillRow(UConverter* converter, char lead, char16_t* cells) {
        constexpr int kFirstTrail = 0x40;
        constexpr int kProbes = 0x100 - kFirstTrail;
        char probes[kProbes * 3];
        for (int t = kFirstTrail; t < 0x100; ++t) {
            char* probe = probes + (t - kFirstTrail) * 3;
            probe[0] = lead;
            probe[1] = static_cast<char>(t);
            probe[2] = '\n';
        }
        char16_t units[kProbes * 3];
        std::int32_t offsets[kProbes * 3];
        ucnv_resetToUnicode(converter);
        const char* source = probes;
        char16_t* target = units;
        std::int32_t* offset = offsets;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, units + std::size(units), &source, probes + std::size(probes), offset, true,
                       &status);
        if (U_FAILURE(status)) return;
        // Units per probe, from the pair's two bytes (not its line feed).
        std::array<int, kProbes> count{};
        std::array<char16_t, kProbes> unit{};
        for (std::ptrdiff_t i = 0; i < target - units; ++i) {
            if (offsets[i] < 0 || offsets[i] % 3 == 2) continue;
            const auto probe = static_cast<std::size_t>(offsets[i] / 3);
            ++count[probe];
            unit[probe] = units[i];
        }
        for (int k = 0; k < kProbes; ++k) {
            const auto probe = static_cast<std::size_t>(k);
            if (count[probe] == 1 && IsClean(std::u16string_view(&unit[probe], 1)))
                cells[kFirstTrail + k] = unit[probe];
        }
    }
    static bool IsLeadCandidate(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
};

const Cp932Table& Cp932() {
    static const Cp932Table table;
    return table;
}

}  // namespace

const char* EncodingName(TextEncoding encoding) {
    return IcuName(encoding);
}

TextEncoding DetectEncoding(std::string_view bytes) {
    const auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    if (starts("\xEF\xBB\xBF")) return TextEncoding::Utf8;
    if (starts("\xFF\xFE")) return TextEncoding::Utf16LE;
    if (starts("\xFE\xFF")) return TextEncoding::Utf16BE;
    const Utf8Census utf8 = CountUtf8(bytes);
    if (PassesAsUtf8(utf8.valid, utf8.invalid)) return TextEncoding::Utf8;
    // ASCII reads the same either way (the escape is looked for only then: it is a pass of its own).
    if (!utf8.highBytes && bytes.find('\x1B') == std::string_view::npos) return TextEncoding::Cp932;

    // The detector's guess counts only for an encoding in which the sample decodes cleanly; Shift-JIS
    // text decodes cleanly in neither, and is spared the detector, the slowest step here.
    const std::string_view sample = bytes.substr(0, kDetectorSample);
    std::string storage;
    std::string_view guess;
    for (TextEncoding candidate : {TextEncoding::EucJp, TextEncoding::Iso2022Jp}) {
        if (!DecodesCleanly(sample, candidate)) continue;
        if (guess.empty()) guess = DetectorGuess(bytes, storage);
        if (SameName(guess, IcuName(candidate))) return candidate;
    }
    return TextEncoding::Cp932;
}

std::vector<TextEncoding> EncodingCandidates(std::string_view bytes) {
    const std::string_view sample = bytes.substr(0, kDetectorSample);
    const bool nul = sample.find('\0') != std::string_view::npos;
    const bool sevenBits =
        std::all_of(sample.begin(), sample.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::vector<TextEncoding> candidates;
    // Seven bits read as ASCII in every other encoding: only ISO-2022-JP's escapes make them more.
    if (!nul && sevenBits) {
        if (sample.find('\x1B') != std::string_view::npos && DecodesCleanly(sample, TextEncoding::Iso2022Jp)) {
            candidates.push_back(TextEncoding::Iso2022Jp);
        }
        return candidates;
    }
    for (const TextEncoding candidate : {TextEncoding::Utf8, TextEncoding::EucJp, TextEncoding::Iso2022Jp,
                                         TextEncoding::Cp932, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const bool utf16 = candidate == TextEncoding::Utf16LE || candidate == TextEncoding::Utf16BE;
        if (utf16 == nul && DecodesCleanly(sample, candidate)) candidates.push_back(candidate);
    }
    return candidates;
}

std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8: return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        case TextEncoding::Utf16LE: return bytes.substr(0, 2) == "\xFF\xFE" ? 2 : 0;
        case TextEncoding::Utf16BE: return bytes.substr(0, 2) == "\xFE\xFF" ? 2 : 0;
        default: return 0;
    }
}

const char16_t* Cp932PairRow(unsigned char lead) {
    const Cp932Table& table = Cp932();
    return table.pair.data() + static_cast<std::size_t>(table.row[lead]) * 256;  // row 0 is all zeros
}

void DecodeCp932Into(std::string_view bytes, std::u16string& out) {
    const Cp932Table& table = Cp932();
    out.resize(bytes.size());  // never more characters than bytes
    char16_t* target = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        const std::size_t row = table.row[b];
        if (row == 0) {
            *target++ = table.single[b];
            ++p;
            continue;
        }
        if (end - p >= 2) {
            const char16_t c = table.pair[row * 256 + p[1]];
            if (c != 0) {
                *target++ = c;
                p += 2;
                continue;
            }
        }
        *target++ = u'\uFFFD';
        // An unmapped pair is one bad character; a lead byte before a non-trail byte (a line
        // break, say) is bad alone, so the byte after it survives.
        const bool trail = end - p >= 2 && ((p[1] >= 0x40 && p[1] <= 0x7E) || (p[1] >= 0x80 && p[1] <= 0xFC));
        p += trail ? 2 : 1;
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
}

std::u16string DecodeCp932(std::string_view bytes) {
    std::u16string out;
    DecodeCp932Into(bytes, out);
    return out;
}

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Cp932: return DecodeCp932(bytes);
        case TextEncoding::Utf8: return DecodeUtf8(bytes);
        default: return DecodeWithIcu(bytes, encoding);
    }
}

UnmappableCharacterError::UnmappableCharacterError(std::size_t offset, char32_t character)
    : std::runtime_error("Shift-JIS にない文字です: " + CodePointName(character)),
      offset_(offset),
      character_(character) {}

std::string EncodeCp932(std::u16string_view text) {
    Converter converter = OpenConverter("windows-31j");
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string out(text.size() * 2 + 1, '\0');
    const char16_t* source = text.data();
    char* target = out.data();
    status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter.get(), &target, out.data() + out.size(), &source, text.data() + text.size(), nullptr,
                     true, &status);
    if (U_FAILURE(status)) {
        // The converter stops right after the offending character; step back to its start.
        std::size_t offset = static_cast<std::size_t>(source - text.data());
        char32_t c = 0;
        if (offset > 0) {
            --offset;
            c = text[offset];
            if (U16_IS_TRAIL(c) && offset > 0 && U16_IS_LEAD(text[offset - 1])) {
                --offset;
                c = U16_GET_SUPPLEMENTARY(text[offset], text[offset + 1]);
            }
        }
        throw UnmappableCharacterError(offset, c);
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
    // ICU's table swaps three controls the IBM way (U+001A → 0x7F, U+001C → 0x1A, U+007F → 0x1C);
    // Windows, and DecodeCp932, keep them as they are. None of these bytes is ever a trail byte.
    for (char& b : out) {
        if (b == '\x7F') {
            b = '\x1A';
        } else if (b == '\x1A') {
            b = '\x1C';
        } else if (b == '\x1C') {
            b = '\x7F';
        }
    }
    return out;
}

std::string EncodeUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
    // Three bytes at most for each UTF-16 unit (a surrogate pair takes four for its two):
    // written in place, since whole outputs pass through here.
    const std::size_t start = out.size();
    out.resize(start + text.size() * 3);
    out.resize(start + EncodeUtf8Into(text, out.data() + start));
}

std::size_t EncodeUtf8Into(std::u16string_view text, char* out) {
    char* o = out;
    const char16_t* s = text.data();
    const char16_t* const end = s + text.size();
    while (s != end) {
        char32_t c = *s++;
        if (c - 0x800 < 0xD800 - 0x800) {  // kana and kanji first, in one test: the words written most
            o[0] = static_cast<char>(0xE0 | (c >> 12));
            o[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            o[2] = static_cast<char>(0x80 | (c & 0x3F));
            o += 3;
            continue;
        }
        if (U16_IS_LEAD(c) && s != end && U16_IS_TRAIL(*s)) {
            c = U16_GET_SUPPLEMENTARY(c, *s);
            ++s;
        } else if (U16_IS_SURROGATE(c)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return static_cast<std::size_t>(o - out);
}

std::u16string DecodeUtf8(std::string_view bytes) {
    return DecodeWithIcu(bytes, TextEncoding::Utf8);
}

bool IsWellFormedUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // U8_NEXT counts in int32_t: a gigabyte at a time, each piece ending before a character's
    // continuation bytes, so that no character is split between two.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    for (std::size_t begin = 0; begin < bytes.size();) {
        std::size_t end = std::min(bytes.size(), begin + kPiece);
        for (int back = 0; back < 3 && end < bytes.size() && end > begin + 1 && (data[end] & 0xC0) == 0x80; ++back) {
            --end;
        }
        const auto length = static_cast<std::int32_t>(end - begin);
        for (std::int32_t at = 0; at < length;) {
            UChar32 c = 0;
            U8_NEXT(data + begin, at, length, c);
            if (c < 0) return false;
        }
        begin = end;
    }
    return true;
}

void DecodeUtf8Into(std::string_view bytes, std::u16string& out) {
    out.resize(bytes.size());  // never more UTF-16 units than bytes
    char16_t* target = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        // Well-formed three-byte sequences outside the special ranges of E0 and ED, as CountUtf8:
        // Japanese text is mostly these. A lead E1–EF, not ED, then two bytes 80–BF.
        if (static_cast<unsigned char>(c - 0xE1) <= 0xEF - 0xE1 && c != 0xED && end - p >= 3 &&
            ((p[1] ^ 0x80) | (p[2] ^ 0x80)) < 0x40) {
            *target++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
            continue;
        }
        if (c < 0x80) {
            if (end - p >= 8 && AsciiBlock(p)) {  // ASCII runs: eight bytes at a time
                for (int i = 0; i < 8; ++i) target[i] = p[i];
                target += 8;
                p += 8;
            } else {
                *target++ = c;
                ++p;
            }
            continue;
        }
        char32_t value;
        int bad;
        const int length = Utf8Sequence(p, end, &value, &bad);
        if (length == 0) {
            *target++ = u'\uFFFD';
            p += bad;
        } else if (value < 0x10000) {
            *target++ = static_cast<char16_t>(value);
            p += length;
        } else {
            *target++ = static_cast<char16_t>(U16_LEAD(value));
            *target++ = static_cast<char16_t>(U16_TRAIL(value));
            p += length;
        }
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
}

std::string CodePointName(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace nanakamado
