/*
 * Checks how word lists and pane text become CP932 bytes with CR LF line ends, and that those
 * bytes decode to the same lines again. The encoding tests call EncodeWordFile with a list of
 * lines and a flag, or with one text whose own breaks decide the ending. The write tests go
 * through WriteWordFile, then compare the bytes on disk and the folder's entries. Each of them has
 * its own ScratchDir, so they share no files.
 */
#include "documents/word_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/text_reader.h"
#include "sample_words.h"
#include "test_support.h"

namespace nanakamado {
namespace {

using test::ScratchDir;
using test::U16Lines;
using test::Utf8;
using test::Utf8Lines;

// CP932 bytes of キャット and ア.
const std::string kCat = "\x83\x4c\x83\x83\x83\x62\x83\x67";
// The second byte, 41, is also ASCII A. Second bytes of CP932 pairs start at 40, so none can be
// mistaken for CR or LF.
const std::string kA = "\x83\x41";

TEST(EncodeWordFileTest, JoinsLinesWithCrLfInShiftJis) {
    struct Case {
        const char* name;
        std::vector<std::u16string> lines;
        bool finalBreak;
        std::string bytes;
    };
    // With no lines the flag has nothing to end, so both settings give no bytes; one empty line
    // with a final break gives a lone CR LF. The last case has three lines and two joins: the
    // closing CR LF is the join before the empty third line.
    const Case cases[] = {
        {"with final break", {u"キャット", u"ア"}, true, kCat + "\r\n" + kA + "\r\n"},
        {"without final break", {u"キャット", u"ア"}, false, kCat + "\r\n" + kA},
        {"no lines", {}, true, ""},
        {"no lines, no break", {}, false, ""},
        {"one empty line", {u""}, true, "\r\n"},
        {"empty lines kept", {u"", u"ア", u""}, false, "\r\n" + kA + "\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeWordFile(c.lines, c.finalBreak), c.bytes) << c.name;
    }
}

TEST(EncodeWordFileTest, PaneTextEndsWithCrLfOnlyWhenItHadALineBreak) {
    struct Case {
        const char16_t* text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"", ""},
        {u"キャット\nア\n", kCat + "\r\n" + kA + "\r\n"},
        {u"キャット\r\nア\r\n", kCat + "\r\n" + kA + "\r\n"},
        {u"キャット\r\nア", kCat + "\r\n" + kA},
        {u"\n", "\r\n"},
        {u"ア\n\n", kA + "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeWordFile(c.text), c.bytes) << Utf8(c.text);
    }
}

TEST(WordFileTest, LinesReadBackExactlyAsWritten) {
    // Reading back must not normalise: half-width kana, a leading ー, a trailing ・ and duplicates
    // stay as they are.
    const std::vector<std::vector<std::string>> lists = {
        {"キャット", "スター・ウォーズ", "ヴァイオリン", "ア"},
        {"アイ", "アイ", "ーウ", "アイ・"},
        {"", "ア", ""},
        {"ｱｲｳ", "ｶﾞｲﾄﾞ"},
        {"ＡＢＣ", "abc", "漢字かな交じり", "①～－"},
        {"ン"},
    };
    for (const auto& list : lists) {
        const std::vector<std::u16string> lines = U16Lines(list);
        for (bool finalBreak : {true, false}) {
            SCOPED_TRACE(testing::Message() << list.front() << (finalBreak ? " with" : " without") << " final break");
            const std::string bytes = EncodeWordFile(lines, finalBreak);
            // No encoding is passed, so even a lone ン, bytes 83 93, has to be recognised from the
            // bytes themselves.
            const TextLines read = DecodeTextLines(bytes);
            // An empty last line needs the final break to survive the reading.
            std::vector<std::string> expected = list;
            // For example, "", ア, "" without the final break is CR LF, ア, CR LF, which reads as
            // two lines, so one entry goes from the expected list.
            if (!finalBreak && expected.back().empty()) expected.pop_back();
            EXPECT_EQ(Utf8Lines(read.lines), expected);
        }
    }
}

TEST(WordFileTest, ExtractedWordsOfTheSampleReadBackUnchanged) {
    const std::vector<std::u16string>& words = test::SampleWords();
    // With an empty list the comparison below would prove nothing.
    ASSERT_FALSE(words.empty());
    const TextLines read = DecodeTextLines(EncodeWordFile(words, true));
    EXPECT_EQ(read.encoding, TextEncoding::Cp932);
    EXPECT_EQ(read.lines, words);
}

TEST(WordFileTest, UnmappableCharacterNamesItsLineAndCharacter) {
    struct Case {
        const char16_t* text;
        std::size_t line;
        char32_t character;
    };
    const Case cases[] = {
        {u"ł", 1, U'ł'},
        {u"アイ\nウł\n", 2, U'ł'},
        {u"ア\r\nイ\r\n\r\nウ😀", 4, U'\U0001F600'},
        {u"ア\nイ\nウ\n\u00E9", 4, U'\u00E9'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        try {
            (void)EncodeWordFile(c.text);
            ADD_FAILURE() << "no error";
        } catch (const WordFileEncodingError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Character(), c.character);
            const std::string message = e.what();
            EXPECT_NE(message.find(std::to_string(c.line)), std::string::npos) << message;
            EXPECT_NE(message.find(CodePointName(c.character)), std::string::npos) << message;
        }
    }
    try {
        (void)EncodeWordFile(std::vector<std::u16string>{u"ア", u"イ", u"ウł"}, false);
        ADD_FAILURE() << "no error";
    } catch (const WordFileEncodingError& e) {
        EXPECT_EQ(e.Line(), 3U);
    }
}

TEST(WriteWordFileTest, WritesTheBytesAndLeavesNoTemporaryFile) {
    const ScratchDir dir;
    const auto path = dir / "words.dat";
    WriteWordFile(path, u"キャット\nア\n");
    EXPECT_EQ(test::ReadBytes(path), kCat + "\r\n" + kA + "\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"words.dat"});

    // Replacing an existing file: the new text whole, nothing of the old.
    WriteWordFile(path, u"ア");
    // The first text took 14 bytes and this one takes 2, so leftovers of the old file would show
    // here.
    EXPECT_EQ(test::ReadBytes(path), kA);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"words.dat"});

    WriteWordFile(path, u"");
    EXPECT_EQ(test::ReadBytes(path), "");
}

TEST(WriteWordFileTest, UnmappableTextLeavesTheExistingFileUntouched) {
    const ScratchDir dir;
    const auto path = dir / "words.dat";
    test::WriteBytes(path, "old contents\r\n");
    // The unmappable character is on the second line, so output begun before the whole text was
    // encoded would show in the file.
    EXPECT_THROW(WriteWordFile(path, u"アイ\nウ😀\n"), WordFileEncodingError);
    EXPECT_EQ(test::ReadBytes(path), "old contents\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"words.dat"});
}

TEST(WriteWordFileTest, UnwritablePlacesThrowFileErrorAndLeaveNothingBehind) {
    const ScratchDir dir;
    std::filesystem::create_directory(dir / "folder");
    const std::filesystem::path paths[] = {
        dir / "missing" / "words.dat",  // no such folder
        dir / "folder",                 // a folder cannot be replaced by a file
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        try {
            WriteWordFile(path, u"キャット\n");
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            // The error must carry the path the caller asked for, not that of a temporary file.
            EXPECT_EQ(e.Path(), path);
            EXPECT_FALSE(e.Reason().empty());
        }
        // Also shows that the missing folder was not created on the way.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"folder"});
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    }
}

}  // namespace
}  // namespace nanakamado
