// Colours as the settings file stores them: 32 bits, a plain colour with 00 in the high byte and
// blue, green, red below it (red lowest); a system colour with FF in the high byte and the index
// of the system's colour table in the low byte; and two marks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nanakamado {

inline constexpr std::uint32_t kSystemColourFlag = 0xFF000000u;
inline constexpr std::uint32_t kColourNone = 0x1FFFFFFFu;
inline constexpr std::uint32_t kColourDefault = 0x20000000u;

// The system colour index that the program itself uses.
inline constexpr int kSystemWindowText = 8;
inline constexpr std::uint32_t kColourWindowText = kSystemColourFlag | kSystemWindowText;

inline constexpr bool IsSystemColour(std::uint32_t colour) {
    return (colour & 0xFF000000u) == kSystemColourFlag;
}
inline constexpr int SystemColourIndex(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFFu);
}

inline constexpr std::uint32_t PlainColour(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}
inline constexpr int RedOf(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFF);
}
inline constexpr int GreenOf(std::uint32_t colour) {
    return static_cast<int>(colour >> 8 & 0xFF);
}
inline constexpr int BlueOf(std::uint32_t colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}

// The name of the 52-name table ("clRed", "clWindowText" …), or nullopt when the value has none.
std::optional<std::string_view> ColourName(std::uint32_t colour);
// The value of a name of the table, letter case ignored.
std::optional<std::uint32_t> ColourFromName(std::string_view name);

// The form written to the file: the name, else "$" and eight upper-case hexadecimal digits.
std::string ColourToText(std::uint32_t colour);

// The first sixteen plain colours of the table, in table order: the classic palette the font
// chooser offers.
inline constexpr int kClassicColourCount = 16;
std::uint32_t ClassicColour(int i);

}  // namespace nanakamado
