#include "documents/text_reader.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace nanakamado {
namespace {

using test::ScratchDir;
using test::U16;
using test::U16Lines;
using test::Utf8;
using test::Utf8Lines;

// All the bytes of a literal, zero bytes included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// text as UTF-16 bytes, without a byte-order mark.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (char16_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// text in an encoding that ICU writes (EUC-JP, ISO-2022-JP); what it lacks becomes its substitute.
std::string IcuBytes(const char* encoding, std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding, &status);
    std::string bytes(text.size() * 8 + 16, '\0');
    const auto length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()), text.data(),
                                        static_cast<int32_t>(text.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("cannot encode in ") + encoding);
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

TEST(SplitLinesTest, EndsLinesAtCrLfLoneCrAndLoneLf) {
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\n", {u"a"}},
        {u"a\r\n", {u"a"}},
        {u"a\r", {u"a"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
        {u"\n", {u""}},
        {u"\r\n\r\n", {u"", u""}},
        {u"a\n\nb", {u"a", u"", u"b"}},
        {u"a\n\rb", {u"a", u"", u"b"}},  // LF then CR is two line ends
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"ア\u3000イ\tウ", {u"ア\u3000イ\tウ"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << Utf8(c.text);
    }
}

TEST(DecodeTextLinesTest, AllThreeLineEndsGiveTheSameLines) {
    const std::vector<std::string> expected = {"これはキャットです。", "", "スター・ウォーズ", "ｱｲｳ"};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::Message() << "line end " << (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF"));
        std::u16string text;
        for (const auto& line : expected) text += U16(line) + U16(end);
        EXPECT_EQ(Utf8Lines(DecodeTextLines(Utf8(text)).lines), expected);
        EXPECT_EQ(Utf8Lines(DecodeTextLines(EncodeCp932(text)).lines), expected);
        // Without the last line end.
        text.resize(text.size() - std::char_traits<char>::length(end));
        EXPECT_EQ(Utf8Lines(DecodeTextLines(Utf8(text)).lines), expected);
    }
}

TEST(DecodeTextLinesTest, AZeroByteEndsTheText) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CP932", Bytes("\x83\x41\x83\x43\r\n\x83\x45\0\x83\x47\r\n\x83\x49"), {"アイ", "ウ"}},
        {"UTF-8", Bytes("アイ\nウ\0エ\nオ"), {"アイ", "ウ"}},
        {"zero first", Bytes("\0アイ"), {}},
        {"UTF-16LE zero character", Bytes("\xFF\xFE\xA2\x30\x0A\x00\x44\x30\x00\x00\xA6\x30"), {"ア", "い"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Lines(DecodeTextLines(c.bytes).lines), c.lines) << c.name;
    }
}

TEST(DecodeTextLinesTest, ByteOrderMarksSelectTheEncodingAndAreNotText) {
    const std::u16string text = u"キャット\r\nabc 123\r\nスター・ウォーズ";
    const std::vector<std::string> expected = {"キャット", "abc 123", "スター・ウォーズ"};
    const std::string le = "\xFF\xFE" + Utf16Bytes(text, false);
    const std::string be = "\xFE\xFF" + Utf16Bytes(text, true);
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-16LE", le, TextEncoding::Utf16LE},
        {"UTF-16BE", be, TextEncoding::Utf16BE},
        {"UTF-8", "\xEF\xBB\xBF" + Utf8(text), TextEncoding::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLines result = DecodeTextLines(c.bytes);
        EXPECT_EQ(result.encoding, c.encoding);
        EXPECT_EQ(Utf8Lines(result.lines), expected);
    }
}

TEST(DecodeTextLinesTest, EmptyTextGivesNoLines) {
    for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF"), std::string("\xFF\xFE"),
                                     std::string("\xFE\xFF"), std::string(1, '\0')}) {
        EXPECT_TRUE(DecodeTextLines(bytes).lines.empty()) << bytes.size();
    }
}

TEST(DecodeTextLinesTest, BrokenBytesBecomeReplacementCharacters) {
    // A CP932 text with a lead byte cut off by the line end: the next line survives whole.
    const TextLines result = DecodeTextLines("\x83\x41\x83\r\n\x83\x43\x83\x45\r\n");
    EXPECT_EQ(result.lines, (std::vector<std::u16string>{u"ア\uFFFD", u"イウ"}));
}

TEST(ReadTextFileTest, SampleTextReadsTheSameInEveryEncoding) {
    const TextLines utf8 = ReadTextFile(test::ExamplePath("sample-utf8.txt"));
    const TextLines sjis = ReadTextFile(test::ExamplePath("sample-sjis.txt"));
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(sjis.encoding, TextEncoding::Cp932);
    ASSERT_GT(utf8.lines.size(), 100U);
    EXPECT_EQ(sjis.lines, utf8.lines);
}

TEST(ReadTextFileTest, AStrayByteOrACutCharacterLeavesUtf8TextUtf8) {
    const std::string sample = test::ReadBytes(test::ExamplePath("sample-utf8.txt"));
    const std::vector<std::u16string> lines = ReadTextFile(test::ExamplePath("sample-utf8.txt")).lines;
    ASSERT_GT(lines.size(), 100U);
    // The stray byte starts a line in the middle of the text; the cut falls inside the last character.
    const std::size_t middle = sample.find('\n', sample.size() / 2) + 1;
    std::string stray = sample;
    stray.insert(middle, "\xFF");
    std::string cut = sample.substr(0, sample.rfind("\xE3") + 2);

    const ScratchDir dir;
    for (const auto& [name, bytes] : {std::pair{"stray.txt", stray}, std::pair{"cut.txt", cut}}) {
        SCOPED_TRACE(name);
        test::WriteBytes(dir / name, bytes);
        const TextLines read = ReadTextFile(dir / name);
        EXPECT_EQ(read.encoding, TextEncoding::Utf8);
        ASSERT_EQ(read.lines.size(), lines.size());
        std::size_t replaced = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (read.lines[i] == lines[i]) continue;
            ++replaced;
            EXPECT_NE(read.lines[i].find(u'\uFFFD'), std::u16string::npos) << Utf8(read.lines[i]);
        }
        EXPECT_EQ(replaced, 1U);
    }
}

TEST(DecodeTextLinesTest, AChosenEncodingOverridesDetection) {
    const std::u16string text = u"キャット\r\nスター";
    const std::vector<std::u16string> expected = {u"キャット", u"スター"};
    const std::string le = Utf16Bytes(text, false);
    const std::string be = "\xFE\xFF" + Utf16Bytes(text, true);
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding chosen;
        TextEncoding read;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"UTF-16 without a mark is little-endian", le, TextEncoding::Utf16LE, TextEncoding::Utf16LE, expected},
        {"UTF-16 with a big-endian mark", be, TextEncoding::Utf16LE, TextEncoding::Utf16BE, expected},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + Utf8(text), TextEncoding::Utf8, TextEncoding::Utf8, expected},
        // Too short for the detector to tell from Shift-JIS.
        {"EUC-JP", "\xA5\xAD\xA5\xE3\xA5\xC3\xA5\xC8\r\n", TextEncoding::EucJp, TextEncoding::EucJp, {u"キャット"}},
        // Half-width katakana whose Shift-JIS bytes are well-formed UTF-8.
        {"Shift-JIS", "\xDE\xB1\xDE\xB2", TextEncoding::Cp932, TextEncoding::Cp932, {u"ﾞｱﾞｲ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLines read = DecodeTextLines(c.bytes, c.chosen);
        EXPECT_EQ(read.encoding, c.read);
        EXPECT_EQ(read.lines, c.lines);
    }
    // Detection alone reads the last two otherwise.
    EXPECT_NE(DecodeTextLines(cases[3].bytes).lines, cases[3].lines);
    EXPECT_EQ(DecodeTextLines(cases[4].bytes).encoding, TextEncoding::Utf8);
}

TEST(ReadTextFileTest, ReadsTheWholeFilePastTheReadBuffer) {
    const ScratchDir dir;
    // Longer than any sensible read buffer, and not a multiple of one.
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; bytes.size() < 300'000; ++i) {
        const std::string line = "行" + std::to_string(i) + " キャット・スター";
        expected.push_back(line);
        bytes += line + "\r\n";
    }
    test::WriteBytes(dir / "long.txt", bytes);
    EXPECT_EQ(ReadFileBytes(dir / "long.txt"), bytes);
    const TextLines result = ReadTextFile(dir / "long.txt");
    EXPECT_EQ(result.encoding, TextEncoding::Utf8);
    EXPECT_EQ(Utf8Lines(result.lines), expected);
}

TEST(DecodeTextLinesTest, LongTextsGiveTheLinesOfTheWholeDecodedText) {
    // Texts decoded piece by piece: every kind of line end, empty lines, malformed bytes and
    // lines of many lengths, so that pieces end next to each of them.
    const char* const kLineEnds[] = {"\r\n", "\n", "\r", "\n\n", "\r\n\r\n"};
    const char* const kWords[] = {"キャット", "ab", "漢字", "\xFF", "\xE3\x82", "ｶﾞ", ""};
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp932}) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            test::TextRandom random(seed);
            const auto next = [&random](std::uint64_t n) { return random.Below(n); };
            std::string bytes;
            while (bytes.size() < 300'000) {
                for (std::uint64_t w = next(40); w > 0; --w) bytes += kWords[next(std::size(kWords))];
                if (next(50) == 0) bytes += std::string(70'000, 'a');  // a line longer than a piece
                bytes += kLineEnds[next(std::size(kLineEnds))];
            }
            if (seed % 2 == 0) bytes += "末尾";  // no line end after the last line
            SCOPED_TRACE(testing::Message() << EncodingName(encoding) << ", seed " << seed);
            const std::u16string whole = encoding == TextEncoding::Utf8 ? DecodeUtf8(bytes) : DecodeCp932(bytes);
            EXPECT_EQ(DecodeTextLines(bytes, encoding).lines, SplitLines(whole));
        }
    }
}

TEST(DecodeTextLinesTest, Utf16PiecesCarryWhatTheirEndsCut) {
    // Text decoded in pieces of 64 KB (32,768 units): a surrogate pair across the first end, a CR
    // LF across the second, a lone CR at the third, an LF after a piece whose last line end is a
    // CR before the fourth, and a zero character after them.
    const std::u16string first = std::u16string(32767, u'ア') + u"𠮷" + std::u16string(32766, u'イ');
    const std::u16string second(32766, u'ウ');
    const std::u16string third = u"エ" + std::u16string(32765, u'オ');
    const std::u16string text =
        first + u"\r\n" + second + u"\r" + third + u"\rカ\nキ" + std::u16string(1, u'\0') + u"ク\r\nケ";
    ASSERT_EQ(text.substr(32767, 2), u"𠮷");
    ASSERT_EQ(text.substr(65535, 2), u"\r\n");
    ASSERT_EQ(text.substr(98303, 2), u"\rエ");
    ASSERT_EQ(text.substr(131070, 3), u"\rカ\n");
    const std::vector<std::u16string> expected = {first, second, third, u"カ", u"キ"};
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
        const std::string bytes = (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16Bytes(text, bigEndian);
        const TextLines read = DecodeTextLines(bytes);
        EXPECT_EQ(read.encoding, bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE);
        EXPECT_EQ(read.lines, expected);
    }
}

TEST(DecodeTextLinesTest, LongIcuDecodedTextsGiveTheLinesOfTheWholeText) {
    // UTF-16, EUC-JP and ISO-2022-JP decoded piece by piece: characters of one to four bytes,
    // escape sequences, malformed bytes and every kind of line end fall at the pieces' ends.
    const char16_t* const kWords[] = {u"キャット", u"ab", u"漢字", u"𠮷", u"ｶﾞ", u"ー", u"", u"\u3000"};
    const char* const kBroken[] = {"\xA4", "\x8E", "\x1B$", "\x1B(B", "\xFF", "\x01\xD8"};
    const char16_t* const kLineEnds[] = {u"\r\n", u"\n", u"\r", u"\n\n", u"\r\n\r\n"};
    struct Case {
        TextEncoding encoding;
        const char* icuName;  // for the bytes; none for UTF-16, whose bytes are written here
    };
    const Case cases[] = {{TextEncoding::Utf16LE, nullptr},
                          {TextEncoding::Utf16BE, nullptr},
                          {TextEncoding::EucJp, "EUC-JP"},
                          {TextEncoding::Iso2022Jp, "ISO-2022-JP"}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << EncodingName(c.encoding) << ", seed " << seed);
            test::TextRandom random(seed);
            const auto next = [&random](std::uint64_t n) { return random.Below(n); };
            const bool wide = c.icuName == nullptr;
            std::u16string text;
            std::string bytes;
            const auto append = [&](std::u16string_view piece) {
                text += piece;
                bytes += wide ? Utf16Bytes(piece, c.encoding == TextEncoding::Utf16BE) : IcuBytes(c.icuName, piece);
            };
            bool clean = true;
            while (bytes.size() < 400'000) {
                for (std::uint64_t w = next(40); w > 0; --w) append(kWords[next(std::size(kWords))]);
                if (next(40) == 0) append(std::u16string(40'000, u'ア'));  // a line longer than a piece
                if (seed == 3 && next(20) == 0) {
                    bytes += kBroken[next(std::size(kBroken))];
                    clean = false;
                }
                append(kLineEnds[next(std::size(kLineEnds))]);
            }
            if (seed == 2) append(u"末尾");          // no line end after the last line
            if (seed == 3 && wide) bytes += "\x41";  // an odd byte at the end
            std::u16string whole = DecodeText(bytes, c.encoding);
            if (wide) whole.resize(std::min(whole.size(), whole.find(u'\0')));
            // A byte-order mark tells the byte order: a UTF-16 choice without one is little-endian.
            const std::string mark = !wide ? "" : c.encoding == TextEncoding::Utf16BE ? "\xFE\xFF" : "\xFF\xFE";
            const std::vector<std::u16string> lines = DecodeTextLines(mark + bytes, c.encoding).lines;
            EXPECT_EQ(lines, SplitLines(whole));
            // And, as far as the encoding holds the text, the lines it was made of.
            if (wide && clean) {
                EXPECT_EQ(lines, SplitLines(text));
            }
        }
    }
}

TEST(DecodeTextLinesTest, AZeroCharacterPastTheFirstPiecesEndsUtf16Text) {
    const std::u16string line = u"キャット・スター\r\n";
    std::u16string text;
    while (text.size() < 100'000) text += line;
    const std::size_t lines = text.size() / line.size();
    text += std::u16string(1, u'\0') + u"ヴァイオリン\r\n";
    const TextLines read = DecodeTextLines("\xFF\xFE" + Utf16Bytes(text, false));
    EXPECT_EQ(read.lines, std::vector<std::u16string>(lines, u"キャット・スター"));
}

TEST(ReadTextFileTest, EmptyFileGivesNoLines) {
    const ScratchDir dir;
    test::WriteBytes(dir / "empty.txt", "");
    EXPECT_TRUE(ReadTextFile(dir / "empty.txt").lines.empty());
}

TEST(ReadTextFileTest, UnreadablePathsThrowFileErrorWithPathAndReason) {
    const ScratchDir dir;
    std::filesystem::create_directory(dir / "folder");
    for (const std::filesystem::path& path : {dir / "missing.txt", dir / "folder", dir / "no-such-folder" / "a.txt"}) {
        SCOPED_TRACE(path.string());
        try {
            (void)ReadTextFile(path);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Path(), path);
            EXPECT_FALSE(e.Reason().empty());
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace nanakamado
