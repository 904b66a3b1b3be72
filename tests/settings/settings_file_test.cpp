/*
 * Checks how settings pass between StoredSettings and the bytes of an INI file, in both directions
 * and without touching the disk. Each test builds an IniFile in memory, hands it to
 * ReadStoredSettings or WriteStoredSettings, and compares fields or the whole byte string. Reading
 * takes a set of defaults and a window size, which stand in for what the file lacks. Writing
 * changes the IniFile in place and returns the values it could not store, so Bytes() has to be
 * taken after it. Whether SaveStatus is set in the settings passed in decides how much is written.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace nanakamado {
namespace {

using test::U16;

constexpr int kWidth = 527;
constexpr int kHeight = 550;

// Fonts are not set here, so they keep the values StoredSettings starts with; the first test pins
// those down. Each call builds a new object, so a test can change its own copy freely.
StoredSettings Defaults() {
    StoredSettings s;
    s.Options = DefaultAppSettings(u"/opt/tool/");
    s.Placement.Left = 100;  // centred on the primary screen
    s.Placement.Top = 50;
    s.Placement.Right = 100 + kWidth;
    s.Placement.Bottom = 50 + kHeight;
    return s;
}

const ProgramInfo kProgram{u"nanakamado", u"/opt/tool/", u"V1.8"};

TEST(SettingsFileTest, AFileWithoutTheKeysGivesTheDefaults) {
    const StoredSettings read =
        ReadStoredSettings(IniFile::Parse("[POSITION]\r\nLeft=10\r\nTop=20\r\n"), Defaults(), kWidth, kHeight);
    // With Left and Top given but no Right or Bottom, the far edges come from the window size: 10
    // + 527 = 537 and 20 + 550 = 570, not the defaults' 627 and 600. The window moves without
    // changing its size.
    EXPECT_EQ(read.Placement.Right, 10 + kWidth);
    EXPECT_EQ(read.Placement.Bottom, 20 + kHeight);
    EXPECT_EQ(read.Placement.ShowCmd, 1);
    EXPECT_EQ(read.State, 0);  // normal
    EXPECT_EQ(read.Options.MinPosition, 3);
    EXPECT_EQ(read.Options.MaxPosition, 8);
    EXPECT_EQ(read.Options.OpenFolder, u"/opt/tool/");
    // ＭＳ ゴシック, 9 points, plain, in the system's window text colour (clWindowText).
    for (const PaneFont& font : read.Fonts) EXPECT_EQ(font, (PaneFont{U16("ＭＳ ゴシック"), 9, 0, 0xFF000008u}));
}

TEST(SettingsFileTest, HandEditedValuesAreReadLikeThis) {
    const StoredSettings read = ReadStoredSettings(IniFile::Parse("[POSITION]\r\n"
                                                                  "State=7\r\n"
                                                                  "[MODE]\r\n"
                                                                  "MinIndex=0x2\r\n"
                                                                  "MaxIndex=abc\r\n"
                                                                  "MinPosition=40\r\n"
                                                                  "InputSort=5\r\n"
                                                                  "OpenFolder=\r\n"
                                                                  "[FONT]\r\n"
                                                                  "Style1=261\r\n"
                                                                  "Color1=CLRED\r\n"
                                                                  "Color2=$000080FF\r\n"
                                                                  "Color3=rot\r\n"
                                                                  "Size3=11\r\n"),
                                                   Defaults(), kWidth, kHeight);
    EXPECT_EQ(read.State, 0);  // outside 0–2: normal
    EXPECT_EQ(read.Options.MinIndex, 2);
    // The key is there but holds no number: it reads as 0.
    EXPECT_EQ(read.Options.MaxIndex, 0);
    EXPECT_EQ(read.Options.MinPosition, 40);  // not checked against the dialog's range
    // 5 counts as true, though the writer puts only 0 or 1.
    EXPECT_TRUE(read.Options.InputSort);
    EXPECT_EQ(read.Options.OpenFolder, u"");  // the open dialog then starts where the system likes
    EXPECT_EQ(read.Fonts[0].Style, 5);        // the low byte of 261: bold (1) and underline (4)
    // Colour names are matched without regard to case; the writer spells this one clRed.
    EXPECT_EQ(read.Fonts[0].Color, PlainColour(255, 0, 0));
    // The digits run blue, green, red: $000080FF is blue 00, green 80, red FF.
    EXPECT_EQ(read.Fonts[1].Color, PlainColour(0xFF, 0x80, 0x00));
    EXPECT_EQ(read.Fonts[2].Color, 0xFF000008u);  // unreadable: the default, clWindowText, and loading goes on
    EXPECT_EQ(read.Fonts[2].Size, 11);
}

// Sizes from 1 to 1638 are kept and those outside fall back to 9. A face that is blank or holds a
// control character falls back to the standard one.
TEST(SettingsFileTest, AFontNoPaneCanShowReadsAsTheDefault) {
    struct Case {
        const char* name;
        std::string font;  // the FONT section's lines for pane 1
        std::u16string face;
        std::int32_t size;
    };
    const std::u16string standard = U16("ＭＳ ゴシック");
    // The bytes 81 40 are the full-width space in Shift-JIS, so a face made only of such blanks is
    // treated like an empty one.
    const Case cases[] = {
        {"largest size", "Name1=Noto Sans\r\nSize1=1638\r\n", u"Noto Sans", 1638},
        {"smallest size", "Size1=1\r\n", standard, 1},
        {"size one beyond", "Size1=1639\r\n", standard, 9},
        {"size of a billion", "Size1=1000000000\r\n", standard, 9},
        {"largest integer", "Size1=2147483647\r\n", standard, 9},
        {"size 0", "Size1=0\r\n", standard, 9},
        {"negative size", "Size1=-12\r\n", standard, 9},
        {"control character", "Name1=Noto\x01Sans\r\n", standard, 9},
        {"tab", "Name1=Noto\tSans\r\n", standard, 9},
        {"DEL", "Name1=Noto Sans\x7F\r\n", standard, 9},
        {"empty face", "Name1=\r\n", standard, 9},
        {"full-width blank face", "Name1=\x81\x40\r\n", standard, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredSettings read =
            ReadStoredSettings(IniFile::Parse("[FONT]\r\n" + c.font), Defaults(), kWidth, kHeight);
        EXPECT_EQ(read.Fonts[0].Name, c.face);
        EXPECT_EQ(read.Fonts[0].Size, c.size);
    }
}

// Another program's section, with a comment line and ア in Shift-JIS (83 41, which is not valid
// UTF-8). Writing must carry it over byte for byte.
const char kUnknown[] = "[Other Tool]\r\n; kept\r\nkey=\x83\x41\r\n";

TEST(SettingsFileTest, WithoutSaveStatusOnlyProgramIsWritten) {
    // The file itself says SaveStatus=1, but the settings passed to the writer say false, and
    // those decide: POSITION, MODE and FONT are removed, not just left as they were.
    IniFile file = IniFile::Parse(std::string("[POSITION]\r\nLeft=1\r\n\r\n") + kUnknown +
                                  "\r\n[MODE]\r\nSaveStatus=1\r\n\r\n[FONT]\r\nName1=x\r\n");
    const StoredSettings settings = Defaults();  // SaveStatus false
    EXPECT_TRUE(WriteStoredSettings(file, kProgram, settings).empty());
    EXPECT_EQ(file.Bytes(), std::string(kUnknown) +
                                "\r\n"
                                "[PROGRAM]\r\n"
                                "Name=nanakamado\r\n"
                                "Path=/opt/tool/\r\n"
                                "Version=V1.8\r\n");
    // The next run starts from every default.
    const StoredSettings next = ReadStoredSettings(file, Defaults(), kWidth, kHeight);
    EXPECT_FALSE(next.Options.SaveStatus);
    EXPECT_EQ(next.Placement, Defaults().Placement);
}

TEST(SettingsFileTest, WithSaveStatusEverySectionAndKeyInOrderAndBackAgain) {
    StoredSettings s = Defaults();
    // The braces fill the fields in the order of the keys in [POSITION]: Flags, ShowCmd, MaxX,
    // MaxY, Left, Top, Right, Bottom. The values all differ, so two swapped fields would show.
    // Negative coordinates must survive as well.
    s.Placement = {2, 3, -1, -8, -1200, 40, -600, 500};
    s.State = kStateMaximised;
    s.Options = {1, 2, 8, 3, true, false, true, true, U16("/home/利用者/")};
    // Bold (1) and italic (2) are written as Style1=3, underline (4) and strike-out (8) as
    // Style2=12. Red is written by name; the second colour has none and is written in hexadecimal.
    s.Fonts[0] = {U16("ＭＳ 明朝"), 14, kStyleBold | kStyleItalic, PlainColour(255, 0, 0)};
    s.Fonts[1] = {u"Noto Sans", 10, kStyleUnderline | kStyleStrikeOut, PlainColour(0xFF, 0x80, 0x00)};
    IniFile file = IniFile::Parse(kUnknown);
    EXPECT_TRUE(WriteStoredSettings(file, kProgram, s).empty());
    const std::string expected = std::string(kUnknown) +
                                 "\r\n[PROGRAM]\r\nName=nanakamado\r\nPath=/opt/tool/\r\nVersion=V1.8\r\n"
                                 "\r\n[POSITION]\r\nFlags=2\r\nShowCmd=3\r\nMaxX=-1\r\nMaxY=-8\r\n"
                                 "Left=-1200\r\nTop=40\r\nRight=-600\r\nBottom=500\r\nState=2\r\n"
                                 "\r\n[MODE]\r\nMinIndex=1\r\nMaxIndex=2\r\nMinPosition=8\r\nMaxPosition=3\r\n"
                                 "InputSort=1\r\nOutputSort=0\r\nSaveStatus=1\r\nCloseQuery=1\r\n"
                                 "OpenFolder=/home/\x97\x98\x97\x70\x8E\xD2/\r\n"
                                 "\r\n[FONT]\r\n"
                                 "Name1=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\nSize1=14\r\nStyle1=3\r\nColor1=clRed\r\n"
                                 "Name2=Noto Sans\r\nSize2=10\r\nStyle2=12\r\nColor2=$000080FF\r\n"
                                 "Name3=\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E\r\nSize3=9\r\nStyle3=0\r\n"
                                 "Color3=clWindowText\r\n";
    EXPECT_EQ(file.Bytes(), expected);

    // Parsed afresh from the bytes, so that only what was really written can come back.
    const StoredSettings read = ReadStoredSettings(IniFile::Parse(file.Bytes()), Defaults(), kWidth, kHeight);
    EXPECT_EQ(read.Placement, s.Placement);
    EXPECT_EQ(read.State, s.State);
    EXPECT_EQ(read.Options.MinIndex, 1);
    EXPECT_EQ(read.Options.MaxIndex, 2);
    // The minimum lies above the maximum here; the pair is neither swapped nor corrected.
    EXPECT_EQ(read.Options.MinPosition, 8);
    EXPECT_EQ(read.Options.MaxPosition, 3);
    EXPECT_TRUE(read.Options.InputSort && read.Options.SaveStatus && read.Options.CloseQuery);
    EXPECT_FALSE(read.Options.OutputSort);
    EXPECT_EQ(read.Options.OpenFolder, s.Options.OpenFolder);
    EXPECT_EQ(read.Fonts, s.Fonts);

    // Saving the same again changes no byte: sections keep their places from the first save on.
    IniFile again = IniFile::Parse(file.Bytes());
    WriteStoredSettings(again, kProgram, read);
    EXPECT_EQ(again.Bytes(), expected);
}

// The encoding must be settled the same way in every run. If a save lost the UTF-8 mark, the next
// run could read the same bytes as other characters.
TEST(SettingsFileTest, EveryRoundReadsTheSameValuesAndWritesTheSameBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string kept;  // [OTHER] key as every run reads it
    };
    const Case cases[] = {
        // Two marks, then a line that is no UTF-8; ﾂｱ in UTF-8.
        {"UTF-8 mark twice",
         "\xEF\xBB\xBF\xEF\xBB\xBF;\xFF\r\n[MODE]\r\nSaveStatus=1\r\n[OTHER]\r\nkey=\xEF\xBE\x82\xEF\xBD\xB1\r\n",
         U16("ﾂｱ")},
        {"UTF-8 without a Shift-JIS form", "\xEF\xBB\xBF[MODE]\nSaveStatus=1\n[OTHER]\nkey=\xED\x95\x9C\n", u"한"},
        // ﾂｱ in Shift-JIS, which is ± in UTF-8.
        {"Shift-JIS", "[MODE]\r\nSaveStatus=1\r\n[OTHER]\r\nkey=\xC2\xB1\r\n", U16("ﾂｱ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        std::string first;
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            IniFile file = IniFile::Parse(bytes);
            EXPECT_EQ(file.ReadString("OTHER", "key", u""), c.kept);
            const StoredSettings read = ReadStoredSettings(file, Defaults(), kWidth, kHeight);
            // Were this false, the write below would drop MODE, and later runs would no longer
            // test a full save.
            EXPECT_TRUE(read.Options.SaveStatus);
            EXPECT_TRUE(WriteStoredSettings(file, kProgram, read).empty());
            bytes = file.Bytes();
            // The first save adds sections, so its output, not the original bytes, is what runs 2
            // and 3 must reproduce.
            if (run == 1) first = bytes;
            EXPECT_EQ(bytes, first);
        }
    }
}

TEST(SettingsFileTest, AValueTheFileCannotHoldIsLeftOutAndReturned) {
    StoredSettings s = Defaults();
    // Without this only PROGRAM would be written, and the folder and font name below would never
    // be tried.
    s.Options.SaveStatus = true;
    s.Options.OpenFolder = u"/home/한/";
    s.Fonts[1].Name = u"나눔고딕";
    IniFile file;
    const ProgramInfo program{u"nanakamado", u"/opt/caf\u00e9/", u"V1.8"};
    // In the order of writing. The last field is a Japanese label for the setting; it is empty for
    // the program's path.
    const std::vector<UnstoredValue> expected = {
        {"PROGRAM", "Path", u"/opt/caf\u00e9/", ""},
        {"MODE", "OpenFolder", u"/home/한/", "ファイルを開くフォルダー"},
        {"FONT", "Name2", u"나눔고딕", "抽出ウィンドウのフォント"},
    };
    EXPECT_EQ(WriteStoredSettings(file, program, s), expected);
    // The key is left out altogether, not written with substitute characters.
    EXPECT_EQ(file.Bytes().find("Path="), std::string::npos);
    EXPECT_NE(file.Bytes().find("\r\nSize2=9\r\n"), std::string::npos);  // the rest of the font is kept
    const StoredSettings read = ReadStoredSettings(file, Defaults(), kWidth, kHeight);
    // A key left out reads as its default next time, so the user's folder is replaced by the
    // standard one.
    EXPECT_EQ(read.Options.OpenFolder, u"/opt/tool/");
    EXPECT_EQ(read.Fonts[1].Name, U16("ＭＳ ゴシック"));
    EXPECT_TRUE(read.Options.SaveStatus);
}

}  // namespace
}  // namespace nanakamado
