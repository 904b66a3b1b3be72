/*
 * Converts colours between their 32-bit values and the text kept in the settings file. One
 * constant table serves both directions by linear search: by value for writing, by name for
 * reading. A value without a name is written as hexadecimal digits, which the name lookup does not
 * read, so a reader has to parse those itself. The same table also supplies the classic palette by
 * position.
 */
#include "settings/colour_names.h"

#include <array>
#include <cstdio>

namespace nanakamado {
namespace {

struct NamedColour {
    const char* name;
    std::uint32_t value;
};

// Puts the index in the low byte under the system flag: System(8) is 0xFF000008.
constexpr std::uint32_t System(int index) {
    return kSystemColourFlag | static_cast<std::uint32_t>(index);
}

// Order matters: ClassicColour() reads the first sixteen entries by position, so new names must
// not go among them. The array size has to match the number of entries, because a missing one
// would be filled with a null name that the lookups would then read.
constexpr std::array<NamedColour, 52> kTable{{
    {"clBlack", 0x00000000u},
    {"clMaroon", 0x00000080u},
    {"clGreen", 0x00008000u},
    {"clOlive", 0x00008080u},
    {"clNavy", 0x00800000u},
    {"clPurple", 0x00800080u},
    {"clTeal", 0x00808000u},
    {"clGray", 0x00808080u},
    {"clSilver", 0x00C0C0C0u},
    {"clRed", 0x000000FFu},
    {"clLime", 0x0000FF00u},
    {"clYellow", 0x0000FFFFu},
    {"clBlue", 0x00FF0000u},
    {"clFuchsia", 0x00FF00FFu},
    {"clAqua", 0x00FFFF00u},
    {"clWhite", 0x00FFFFFFu},
    {"clMoneyGreen", 0x00C0DCC0u},
    {"clSkyBlue", 0x00F0CAA6u},
    {"clCream", 0x00F0FBFFu},
    {"clMedGray", 0x00A4A0A0u},
    {"clScrollBar", System(0)},
    {"clBackground", System(1)},
    {"clActiveCaption", System(2)},
    {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},
    {"clWindow", System(5)},
    {"clWindowFrame", System(6)},
    {"clMenuText", System(7)},
    {"clWindowText", System(8)},
    {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)},
    {"clInactiveBorder", System(11)},
    {"clAppWorkSpace", System(12)},
    {"clHighlight", System(13)},
    {"clHighlightText", System(14)},
    {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)},
    {"clGrayText", System(17)},
    {"clBtnText", System(18)},
    {"clInactiveCaptionText", System(19)},
    {"clBtnHighlight", System(20)},
    {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},
    {"clInfoText", System(23)},
    {"clInfoBk", System(24)},
    {"clHotLight", System(26)},
    {"clGradientActiveCaption", System(27)},
    {"clGradientInactiveCaption", System(28)},
    {"clMenuHighlight", System(29)},
    {"clMenuBar", System(30)},
    {"clNone", kColourNone},
    {"clDefault", kColourDefault},
}};

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string_view> ColourName(std::uint32_t colour) {
    for (const auto& entry : kTable) {
        // The view stays valid after the return, since the names are string literals.
        if (entry.value == colour) return std::string_view(entry.name);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ColourFromName(std::string_view name) {
    // The table's names are ASCII, so a byte-wise ASCII comparison cannot match a Shift-JIS trail byte.
    for (const auto& entry : kTable) {
        if (EqualIgnoringCase(name, entry.name)) return entry.value;
    }
    return std::nullopt;
}

std::string ColourToText(std::uint32_t colour) {
    if (const auto name = ColourName(colour)) return std::string(*name);
    char text[16];
    // "$", eight digits and the closing null take 10 of the 16 bytes. The padding keeps leading
    // zeros: 0x00123456 becomes "$00123456".
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

std::uint32_t ClassicColour(int i) {
    // at() throws for an index outside the table, a negative one included, since it turns into a
    // huge unsigned number. An index from 16 to 51 does not throw but gives an entry beyond the
    // palette, so callers keep below kClassicColourCount.
    return kTable.at(static_cast<std::size_t>(i)).value;
}

}  // namespace nanakamado
