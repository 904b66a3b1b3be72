#include "settings/colour_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace nanakamado {
namespace {

TEST(ColourNamesTest, NamesAndValuesBothWays) {
    EXPECT_EQ(ColourFromName("CLRED"), 0x000000FFu);
    EXPECT_EQ(ColourFromName("clwindowtext"), 0xFF000008u);
    EXPECT_EQ(ColourFromName("clHotLight"), 0xFF00001Au);
    EXPECT_EQ(ColourFromName("clNone"), 0x1FFFFFFFu);
    EXPECT_EQ(ColourFromName("clNoSuchColour"), std::nullopt);
    EXPECT_EQ(ColourToText(0x00800000u), "clNavy");
    EXPECT_EQ(ColourToText(0xFF000008u), "clWindowText");
    EXPECT_EQ(ColourToText(0x20000000u), "clDefault");
    EXPECT_EQ(ColourToText(0x000080FFu), "$000080FF");
    EXPECT_EQ(ColourToText(0xFF000019u), "$FF000019");  // index 25 has no name
    // The classic palette, in the order the font chooser offers it: blue, green, red from high to low.
    const std::pair<const char*, std::uint32_t> classic[] = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    };
    ASSERT_EQ(kClassicColourCount, 16);
    for (int i = 0; i < 16; ++i) {
        const auto& [name, value] = classic[i];
        EXPECT_EQ(ClassicColour(i), value) << name;
        EXPECT_EQ(ColourName(value), name);
        EXPECT_EQ(ColourFromName(name), value);
    }
    // The system colours that have names read back from them: no two names share a value.
    int namedSystemColours = 0;
    for (std::uint32_t index = 0; index < 256; ++index) {
        if (const auto name = ColourName(0xFF000000u | index)) {
            ++namedSystemColours;
            EXPECT_EQ(ColourFromName(*name), 0xFF000000u | index);
        }
    }
    EXPECT_EQ(namedSystemColours, 30);
}

}  // namespace
}  // namespace nanakamado
