#include "cli/shown_value.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nanakamado::cli {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string ByteEscape(unsigned byte) {
    return std::string("\\x") + kHex[(byte >> 4) & 0xF] + kHex[byte & 0xF];
}

// How a character is shown: itself, or an escape when a terminal would act on it or not show it.
std::string Shown(UChar32 c, std::string_view bytes) {
    switch (c) {
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\r': return "\\r";
        default: break;
    }
    if (c < 0x20 || c == 0x7F) return ByteEscape(static_cast<unsigned>(c));
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_SURROGATE:
        case U_UNASSIGNED: return CharacterEscape(static_cast<char32_t>(c));
        default: return std::string(bytes);
    }
}

}  // namespace

std::string CharacterEscape(char32_t c) {
    std::string escape = "\\u{";
    bool digits = false;
    for (int shift = 20; shift >= 0; shift -= 4) {
        const unsigned digit = (static_cast<unsigned>(c) >> shift) & 0xF;
        if (digit == 0 && !digits && shift > 12) continue;  // at least four digits
        digits = true;
        escape += kHex[digit];
    }
    return escape + "}";
}

std::string ShownValue(std::string_view utf8) {
    // Each character as shown; a byte that is no UTF-8 is a character of its own.
    std::vector<std::string> pieces;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    // Arguments and paths stay far below 2 GB; past that, only the start is read.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c >= 0) {
            pieces.push_back(
                Shown(c, utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start))));
            continue;
        }
        // Each byte of a malformed piece, so that the escapes give the bytes back.
        for (std::int32_t at = start; at < i; ++at) pieces.push_back(ByteEscape(bytes[at]));
    }
    std::string shown;
    if (pieces.size() <= kShownCharacters) {
        for (const std::string& piece : pieces) shown += piece;
        return shown;
    }
    // The start, and the end, where a path has its file's name.
    for (std::size_t i = 0; i < kShownCharacters - kShownEnd; ++i) shown += pieces[i];
    shown += "…";
    for (std::size_t i = pieces.size() - kShownEnd; i < pieces.size(); ++i) shown += pieces[i];
    return shown + "（全 " + std::to_string(pieces.size()) + " 文字）";
}

}  // namespace nanakamado::cli
