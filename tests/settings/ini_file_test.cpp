#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include "documents/file_error.h"
#include "settings/colour_names.h"
#include "test_support.h"

namespace nanakamado {
namespace {

using test::U16;

TEST(ProfileIntegerTest, ReadsTheFormsTheProfileAccepts) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0x2", 2},
        {"0X1f", 31},
        {"$10", 16},
        {"  42", 42},
        {"-7", -7},
        {"+7", 7},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$FF000008", static_cast<std::int32_t>(0xFF000008u)},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.text), c.value) << c.text;
}

// Hand-edited values, read as the settings file's keys read them.
TEST(IniFileTest, HandEditedValues) {
    const IniFile file = IniFile::Parse(
        "[mode]\r\n"
        "minindex=0x2\r\n"
        "MaxIndex=abc\r\n"
        "InputSort=5\r\n"
        "OutputSort=\r\n"
        "OpenFolder=\r\n"
        "[Font]\r\n"
        "Color1=CLRED\r\n"
        "Color2=$000080FF\r\n"
        "Color3=no colour\r\n"
        "Style1=261\r\n"
        "  Name1  =  \x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E  \r\n");
    EXPECT_EQ(file.ReadInteger("MODE", "MinIndex", 0), 2);
    EXPECT_EQ(file.ReadInteger("MODE", "MaxIndex", 0), 0);
    EXPECT_TRUE(file.ReadBool("MODE", "InputSort", false));
    EXPECT_TRUE(file.ReadBool("MODE", "OutputSort", true));  // empty: the default
    EXPECT_EQ(file.ReadString("MODE", "OpenFolder", u"fallback"), u"");
    EXPECT_EQ(file.ReadColour("FONT", "Color1"), PlainColour(255, 0, 0));
    EXPECT_EQ(file.ReadColour("FONT", "Color2"), PlainColour(0xFF, 0x80, 0x00));
    EXPECT_EQ(file.ReadColour("FONT", "Color3"), std::nullopt);
    EXPECT_EQ(file.ReadInteger("FONT", "Style1", 0) & 0xFF, 5);
    EXPECT_EQ(file.ReadString("FONT", "Name1", u""), U16("ＭＳ ゴシック"));
    EXPECT_EQ(file.ReadInteger("FONT", "Size1", 9), 9);       // missing key
    EXPECT_EQ(file.ReadInteger("NOSECTION", "Size1", 9), 9);  // missing section
}

TEST(IniFileTest, ReadingToleratesLineFeedsInvalidBytesAndLongValues) {
    const std::string longValue(3000, 'a');
    // Values are read up to 2047 bytes; a double-byte character across the limit is left out whole.
    const std::string splitAtLimit = std::string(2046, 'b') + "\x83\x41";
    const IniFile file =
        IniFile::Parse("[A]\nkey=\xFF\x80x\nlong=" + longValue + "\nsplit=" + splitAtLimit + "\r\n[B]\nkey=2");
    EXPECT_EQ(file.ReadString("a", "KEY"), u"\uFFFD\uFFFDx");
    EXPECT_EQ(file.ReadBytes("A", "long")->size(), 2047U);
    EXPECT_EQ(*file.ReadBytes("A", "split"), std::string(2046, 'b'));
    EXPECT_EQ(file.ReadInteger("B", "key", 0), 2);
    // The first section and the first key of a name count.
    const IniFile twice = IniFile::Parse("[S]\nk=1\nk=2\n[s]\nk=3\n");
    EXPECT_EQ(twice.ReadInteger("S", "K", 0), 1);
}

TEST(IniFileTest, WritesKeepEverythingElseByteForByte) {
    const std::string original =
        "; written by hand\r\n"
        "[Other Tool]\r\n"
        "x = \x83\x41 \r\n"
        "\r\n"
        "[mode]\r\n"
        "; a comment\r\n"
        "MinIndex=1\r\n"
        "\r\n"
        "[Last]\r\n"
        "y=1\r\n";
    IniFile file = IniFile::Parse(original);
    EXPECT_EQ(file.Bytes(), original);
    file.WriteInteger("MODE", "minindex", 2);   // replaced in place, under the name written now
    file.WriteBool("Mode", "InputSort", true);  // after the section's last entry
    file.WriteColour("FONT", "Color1", PlainColour(0xFF, 0x80, 0));
    file.WriteString("FONT", "Name1", U16("ＭＳ ゴシック"));
    EXPECT_EQ(file.Bytes(),
              "; written by hand\r\n"
              "[Other Tool]\r\n"
              "x = \x83\x41 \r\n"
              "\r\n"
              "[mode]\r\n"
              "; a comment\r\n"
              "minindex=2\r\n"
              "InputSort=1\r\n"
              "\r\n"
              "[Last]\r\n"
              "y=1\r\n"
              "\r\n"
              "[FONT]\r\n"
              "Color1=$000080FF\r\n"
              "Name1=\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E\r\n");
    file.EraseSection("Mode");
    file.EraseSection("font");
    EXPECT_EQ(file.Bytes(),
              "; written by hand\r\n"
              "[Other Tool]\r\n"
              "x = \x83\x41 \r\n"
              "\r\n"
              "[Last]\r\n"
              "y=1\r\n"
              "\r\n");
}

// The bytes of text in UTF-16 of either byte order, without a mark.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t c : text) {
        const char pair[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        bytes += bigEndian ? pair[1] : pair[0];
        bytes += bigEndian ? pair[0] : pair[1];
    }
    return bytes;
}

TEST(IniFileTest, EveryEditorsFormIsReadAndKeptAsItIs) {
    const std::u16string text = u"[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nName1=" + U16("ＭＳ 明朝") + u"\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The same file, as editors save it: the face name ＭＳ 明朝 in the file's own encoding.
    const Case cases[] = {
        {"CR LF", "[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nName1=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n"},
        {"LF", "[MODE]\nSaveStatus=1\n[FONT]\nName1=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\n"},
        {"CR alone", "[MODE]\rSaveStatus=1\r[FONT]\rName1=\x82\x6C\x82\x72 \x96\xBE\x92\xA9"},
        {"mixed", "[MODE]\rSaveStatus=1\n[FONT]\r\nName1=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r"},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBF[MODE]\r\nSaveStatus=1\r\n[FONT]\r\nName1=\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D\r\n"},
        {"UTF-8 with a mark and LF",
         "\xEF\xBB\xBF[MODE]\nSaveStatus=1\n[FONT]\nName1=\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D\n"},
        {"UTF-16 little-endian with a mark", "\xFF\xFE" + Utf16(text, false)},
        {"UTF-16 big-endian with a mark", "\xFE\xFF" + Utf16(text, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile file = IniFile::Parse(c.bytes);
        EXPECT_TRUE(file.ReadBool("MODE", "SaveStatus", false));
        EXPECT_EQ(file.ReadString("FONT", "Name1", u""), U16("ＭＳ 明朝"));
        EXPECT_EQ(file.Bytes(), c.bytes);  // nothing written, nothing changed
    }
}

TEST(IniFileTest, AWrittenLineEndsInCrLfAndEveryOtherKeepsItsEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string written;
    };
    // SaveStatus replaced, InputSort added to its section, Size1 in a section of its own.
    const Case cases[] = {
        {"LF", "[Other]\nk=1\n; note\n\n[MODE]\nSaveStatus=1\n",
         "[Other]\nk=1\n; note\n\n[MODE]\nSaveStatus=0\r\nInputSort=1\r\n\r\n[FONT]\r\nSize1=9\r\n"},
        {"CR alone, the written line last without an end", "[Other]\rk=1\r[MODE]\rSaveStatus=1",
         "[Other]\rk=1\r[MODE]\rSaveStatus=0\r\nInputSort=1\r\n\r\n[FONT]\r\nSize1=9\r\n"},
        // The last line takes the end of the line before it once a line follows it.
        {"another tool's line last without an end", "[MODE]\nSaveStatus=1\n[Other]\nk=1",
         "[MODE]\nSaveStatus=0\r\nInputSort=1\r\n[Other]\nk=1\n\r\n[FONT]\r\nSize1=9\r\n"},
        {"mixed", "[Other]\r\nk=1\r[MODE]\nSaveStatus=1\r\n",
         "[Other]\r\nk=1\r[MODE]\nSaveStatus=0\r\nInputSort=1\r\n\r\n[FONT]\r\nSize1=9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile file = IniFile::Parse(c.bytes);
        file.WriteBool("MODE", "SaveStatus", false);
        file.WriteBool("MODE", "InputSort", true);
        file.WriteInteger("FONT", "Size1", 9);
        EXPECT_EQ(file.Bytes(), c.written);
        EXPECT_EQ(IniFile::Parse(c.written).Bytes(), c.written);
    }
    // Erasing a section leaves the lines around it as they were.
    IniFile file = IniFile::Parse("[Other]\nk=1\n[MODE]\r\nSaveStatus=1\n[Last]\ry=2");
    file.EraseSection("mode");
    EXPECT_EQ(file.Bytes(), "[Other]\nk=1\n[Last]\ry=2");
}

TEST(IniFileTest, AUtf16FileIsReadAndWrittenInUtf16OfItsByteOrder) {
    // Another tool's line with a surrogate that has no partner, kept unit for unit.
    const std::u16string lone(1, char16_t{0xD800});
    const std::u16string original =
        u"[Other]\nk=한\n;" + lone + u"\n[MODE]\r\nSaveStatus=1\r\nOpenFolder=/home/" + U16("利") + u"/\r\n";
    const std::u16string written = u"[Other]\nk=한\n;" + lone + u"\n[MODE]\r\nSaveStatus=0\r\nOpenFolder=/home/" +
                                   U16("利") + u"/\r\n\r\n[FONT]\r\nName1=" + U16("ＭＳ 明朝") + u"\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string mark = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        IniFile file = IniFile::Parse(mark + Utf16(original, bigEndian));
        EXPECT_EQ(file.ReadString("Other", "k", u""), u"한");
        EXPECT_TRUE(file.ReadBool("MODE", "SaveStatus", false));
        EXPECT_EQ(file.ReadString("MODE", "OpenFolder", u""), U16("/home/利/"));
        file.WriteBool("MODE", "SaveStatus", false);
        file.WriteString("FONT", "Name1", U16("ＭＳ 明朝"));
        // A value needs a Shift-JIS form here too.
        EXPECT_THROW(file.WriteString("MODE", "OpenFolder", u"/home/한/"), UnstorableValueError);
        EXPECT_EQ(file.Bytes(), mark + Utf16(written, bigEndian));
        // Notepad's empty file, its mark alone.
        IniFile empty = IniFile::Parse(mark);
        empty.WriteInteger("A", "k", 1);
        EXPECT_EQ(empty.Bytes(), mark + Utf16(u"[A]\r\nk=1\r\n", bigEndian));
    }
    // Cut inside a character: what the program wrote after it would be read out of step.
    EXPECT_THROW(IniFile::Parse(std::string("\xFF\xFE[\0A\0]", 7)), UnreadableIniError);
    EXPECT_THROW(IniFile::Parse(std::string("\xFE\xFF\0[\0A\0]\0", 9)), UnreadableIniError);
}

TEST(IniFileTest, AUtf8FileIsReadAndWrittenAsUtf8AsAWhole) {
    // A line without a Shift-JIS form, and one that is no UTF-8, are kept byte for byte.
    IniFile file =
        IniFile::Parse("\xEF\xBB\xBF[Other]\nk=\xED\x95\x9C\n;\xFF\n[MODE]\nOpenFolder=/home/\xE5\x88\xA9/\n");
    EXPECT_EQ(file.ReadString("Other", "k", u""), u"한");
    EXPECT_EQ(file.ReadString("MODE", "OpenFolder", u""), U16("/home/利/"));
    file.WriteString("FONT", "Name1", U16("ＭＳ 明朝"));
    // A value goes in as UTF-8, and needs a Shift-JIS form there too.
    EXPECT_THROW(file.WriteString("MODE", "OpenFolder", u"/home/한/"), UnstorableValueError);
    EXPECT_EQ(file.Bytes(),
              "\xEF\xBB\xBF[Other]\nk=\xED\x95\x9C\n;\xFF\n[MODE]\nOpenFolder=/home/\xE5\x88\xA9/\n"
              "\r\n[FONT]\r\nName1=\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D\r\n");
    // Cut at the read limit before the character that the limit splits (ア is three bytes).
    std::string value = "xy";
    for (int i = 0; i < 700; ++i) value += "\xE3\x82\xA2";
    const IniFile longValue = IniFile::Parse("\xEF\xBB\xBF[A]\nk=" + value + "\n");
    EXPECT_EQ(longValue.ReadBytes("A", "k"), value.substr(0, 2 + 681 * 3));
}

TEST(IniFileTest, ErasingASectionOfManyNamesTakesThemAllInOnePass) {
    // As many sections of one name as a hostile file may hold, between others that stay.
    std::string bytes = "[PROGRAM]\r\nName=a\r\n";
    for (int i = 0; i < 100000; ++i) bytes += i % 2 == 0 ? "[MODE]\r\nSaveStatus=1\r\n" : "[mode ]\r\nk=1\r\n";
    bytes += "[FONT]\r\nSize1=9\r\n";
    IniFile file = IniFile::Parse(bytes);
    file.EraseSection("Mode");
    EXPECT_EQ(file.Bytes(), "[PROGRAM]\r\nName=a\r\n[FONT]\r\nSize1=9\r\n");
}

TEST(IniFileTest, ValuesTheFileCannotHoldChangeNothing) {
    IniFile file = IniFile::Parse("[A]\r\nk=1\r\n");
    EXPECT_THROW(file.WriteString("A", "k", u"한"), UnstorableValueError);
    EXPECT_THROW(file.WriteString("A", "k", u"two\nlines"), UnstorableValueError);
    EXPECT_THROW(file.WriteString("B", "k", u"\r[C]"), UnstorableValueError);
    EXPECT_EQ(file.Bytes(), "[A]\r\nk=1\r\n");
}

TEST(IniFileTest, SavesAtomicallyAndLoadsMissingAsEmpty) {
    test::ScratchDir dir;
    EXPECT_TRUE(IniFile::Load(dir / "none.ini").SectionNames().empty());
    IniFile file;
    file.WriteInteger("A", "k", 1);
    file.Save(dir / "a.ini");
    EXPECT_EQ(test::ReadBytes(dir / "a.ini"), "[A]\r\nk=1\r\n");
    // A folder where the file should be: the write fails, as it does for every user.
    std::filesystem::create_directory(dir / "b.ini");
    EXPECT_THROW(file.Save(dir / "b.ini"), FileError);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.ini", "b.ini"}));
}

}  // namespace
}  // namespace nanakamado
