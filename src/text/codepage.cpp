#include "text/codepage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <uchardet/uchardet.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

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

// ICU's own conversion, U+FFFD for whatever is malformed or unmapped. Reports whether any was.
std::u16string DecodeWithIcu(std::string_view bytes, TextEncoding encoding, bool* clean = nullptr) {
    Converter converter = OpenConverter(IcuName(encoding));
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstString(converter.get(), u"\uFFFD", 1, &status);
    std::u16string out(bytes.size() + 1, u'\0');  // no encoding here yields more units than bytes
    const char* source = bytes.data();
    char16_t* target = out.data();
    status = U_ZERO_ERROR;
    ucnv_toUnicode(converter.get(), &target, out.data() + out.size(), &source, bytes.data() + bytes.size(),
                   nullptr, true, &status);
    out.resize(static_cast<std::size_t>(target - out.data()));
    if (U_FAILURE(status)) out.clear();
    if (clean != nullptr) {
        *clean = U_SUCCESS(status) && std::find(out.begin(), out.end(), u'\uFFFD') == out.end() &&
                 std::find(out.begin(), out.end(), u'\x1A') == out.end();
    }
    return out;
}

// Whole-file validity check; says whether a byte above 0x7F was seen.
bool IsValidUtf8(std::string_view bytes, bool& multiByte) {
    multiByte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // ASCII runs are the common case: take them eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t block;
            std::copy(p, p + 8, reinterpret_cast<unsigned char*>(&block));
            if ((block & 0x8080808080808080ULL) != 0) break;
            p += 8;
        }
        if (p >= end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        multiByte = true;
        int length;
        char32_t minimum;
        char32_t value;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2, minimum = 0x80, value = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3, minimum = 0x800, value = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4, minimum = 0x10000, value = c & 0x07;
        } else {
            return false;
        }
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            value = (value << 6) | (p[i] & 0x3F);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        p += length;
    }
    return true;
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
    std::array<char16_t, 256> single{};       // 0 where the byte leads a pair
    std::array<char16_t, 256 * 256> pair{};   // lead * 256 + trail; 0 where unmapped
    std::array<bool, 256> lead{};

    Cp932Table() {
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            bool clean = false;
            const std::u16string one = DecodeWithIcu(std::string_view(&byte, 1), TextEncoding::Cp932, &clean);
            if (clean && one.size() == 1) {
                single[static_cast<std::size_t>(b)] = one[0];
            } else if (b != 0) {
                lead[static_cast<std::size_t>(b)] = IsLeadCandidate(b);
            }
        }
        for (int l = 0; l < 256; ++l) {
            if (!lead[static_cast<std::size_t>(l)]) continue;
            for (int t = 0x40; t < 0x100; ++t) {
                const char bytes[2] = {static_cast<char>(l), static_cast<char>(t)};
                bool clean = false;
                const std::u16string two = DecodeWithIcu(std::string_view(bytes, 2), TextEncoding::Cp932, &clean);
                if (clean && two.size() == 1) pair[static_cast<std::size_t>(l * 256 + t)] = two[0];
            }
        }
    }
    static bool IsLeadCandidate(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
};

const Cp932Table& Cp932() {
    static const Cp932Table table;
    return table;
}

}  // namespace

const char* EncodingName(TextEncoding encoding) { return IcuName(encoding); }

TextEncoding DetectEncoding(std::string_view bytes) {
    const auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    if (starts("\xEF\xBB\xBF")) return TextEncoding::Utf8;
    if (starts("\xFF\xFE")) return TextEncoding::Utf16LE;
    if (starts("\xFE\xFF")) return TextEncoding::Utf16BE;
    bool multiByte = false;
    if (IsValidUtf8(bytes, multiByte) && multiByte) return TextEncoding::Utf8;
    const bool hasHighBytes = multiByte;
    const bool hasEscape = bytes.find('\x1B') != std::string_view::npos;
    if (!hasHighBytes && !hasEscape) return TextEncoding::Cp932;  // ASCII reads the same either way

    std::string storage;
    const std::string_view guess = DetectorGuess(bytes, storage);
    const std::string_view sample = bytes.substr(0, kDetectorSample);
    for (TextEncoding candidate : {TextEncoding::EucJp, TextEncoding::Iso2022Jp}) {
        if (!SameName(guess, IcuName(candidate))) continue;
        bool clean = false;
        DecodeWithIcu(sample, candidate, &clean);
        if (clean) return candidate;
    }
    return TextEncoding::Cp932;
}

std::size_t ByteOrderMarkLength(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8: return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        case TextEncoding::Utf16LE: return bytes.substr(0, 2) == "\xFF\xFE" ? 2 : 0;
        case TextEncoding::Utf16BE: return bytes.substr(0, 2) == "\xFE\xFF" ? 2 : 0;
        default: return 0;
    }
}

std::u16string DecodeCp932(std::string_view bytes) {
    const Cp932Table& table = Cp932();
    std::u16string out(bytes.size(), u'\0');
    char16_t* target = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            *target++ = b;
            ++p;
        } else if (table.lead[b]) {
            if (end - p >= 2) {
                const char16_t c = table.pair[static_cast<std::size_t>(b) * 256 + p[1]];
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
        } else {
            const char16_t c = table.single[b];
            *target++ = c != 0 ? c : u'\uFFFD';
            ++p;
        }
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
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
    : std::runtime_error("unmappable character " + CodePointName(character)), offset_(offset), character_(character) {}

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
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
            c = U16_GET_SUPPLEMENTARY(c, text[i + 1]);
            ++i;
        } else if (U16_IS_SURROGATE(c)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string DecodeUtf8(std::string_view bytes) { return DecodeWithIcu(bytes, TextEncoding::Utf8); }

std::string CodePointName(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace nanakamado
