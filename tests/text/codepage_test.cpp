#include "text/codepage.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "test_support.h"

namespace nanakamado {
namespace {

using test::U16;
using test::Utf8;

// Bytes of text in another encoding, made with ICU's converter directly.
std::string EncodeWithIcu(std::u16string_view text, const char* encoding) {
    // ICU skips its work when the status passed in already holds an error, so the status is set
    // back to zero before the conversion. If the open failed, the converter is null, the
    // conversion reports an error with length 0, and the result is an empty string beside the
    // recorded test failures.
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << encoding;
    // Eight bytes per UTF-16 unit plus 16 leaves room for the escape sequences of ISO-2022-JP,
    // which switch character sets in the middle of a line. The final resize cuts the buffer to the
    // length ICU reports.
    std::string out(text.size() * 8 + 16, '\0');
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                           static_cast<int32_t>(text.size()), &status);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(status)) << encoding;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// The counterpart that serves as the reference for decoding. Malformed input is not a failure
// here: ICU's default is to write a substitution character and go on. A real error gives an empty
// string without failing the test, so callers have to notice an unexpectedly empty reference
// themselves.
std::u16string DecodeWithIcu(std::string_view bytes, const char* encoding) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding, &status);
    std::u16string out(bytes.size() * 2 + 16, u'\0');
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

// A few lines of ordinary Japanese prose with katakana words, enough for a detector to judge.
const std::u16string& Prose() {
    // Built once and shared by reference. Any character added here must exist in CP932, EUC-JP and
    // ISO-2022-JP, since the tests encode the text in each of them and EncodeCp932 throws on a
    // character it cannot write. The closing line break lets copies be joined without running two
    // lines together.
    static const std::u16string text =
        U16("朝六時、ミュンヘン中央駅のホームはまだ薄暗かった。\n"
            "キオスクでコーヒーとブレッツェルを買い、ベンチに座って列車を待つ。\n"
            "隣では、リュックサックを背負った学生たちがスマートフォンで時刻表を確かめている。\n"
            "アナウンスはドイツ語で、私に聞き取れたのは「チューリッヒ」という言葉だけだった。\n"
            "やがて白いボディに赤いラインの入った特急が、ゆっくりとホームに滑り込んできた。\n"
            "窓の外には牧草地が広がり、ときどき小さな教会の塔が見える。\n"
            "車内販売のワゴンが来たので、サンドイッチとオレンジジュースを頼んだ。\n");
    return text;
}

TEST(DetectEncodingTest, RecognisesEachKindOfInput) {
    // A zero bomLength means that the detector has only the content to go by. ASCII and empty
    // input give it nothing to judge, and the expected answer is then CP932.
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding expected;
        std::size_t bomLength;
    };
    const std::string prose = Utf8(Prose());
    // Where a letter such as a follows a hex escape, the literal is split in two, because the
    // escape would otherwise take in the letter as another hex digit. The UTF-16 rows pass their
    // length of 6 explicitly, since they contain zero bytes that would end a plain C string early.
    const Case cases[] = {
        {"UTF-8 BOM",
         "\xEF\xBB\xBF"
         "abc\r\n",
         TextEncoding::Utf8, 3},
        {"UTF-8 BOM alone", "\xEF\xBB\xBF", TextEncoding::Utf8, 3},
        {"UTF-16LE BOM", std::string("\xFF\xFE\xA2\x30\x0A\x00", 6), TextEncoding::Utf16LE, 2},
        {"UTF-16BE BOM", std::string("\xFE\xFF\x30\xA2\x00\x0A", 6), TextEncoding::Utf16BE, 2},
        {"UTF-8 Japanese", prose, TextEncoding::Utf8, 0},
        {"UTF-8 one word", "キャット\n", TextEncoding::Utf8, 0},
        {"ASCII", "hello, world\r\nsecond line\n", TextEncoding::Cp932, 0},
        {"empty", "", TextEncoding::Cp932, 0},
        {"CP932 word file",
         "\x83\x4c\x83\x83\x83\x62\x83\x67\r\n\x83\x58\x83\x5e\x81\x5b\x81\x45\x83\x45\x83\x48"
         "\x81\x5b\x83\x59\r\n",
         TextEncoding::Cp932, 0},
        {"CP932 prose", EncodeCp932(Prose()), TextEncoding::Cp932, 0},
        {"EUC-JP prose", EncodeWithIcu(Prose(), "EUC-JP"), TextEncoding::EucJp, 0},
        {"ISO-2022-JP prose", EncodeWithIcu(Prose(), "ISO-2022-JP"), TextEncoding::Iso2022Jp, 0},
        // A stray byte does not turn a UTF-8 text into Shift-JIS.
        {"UTF-8 with a stray byte", prose + "\xFF", TextEncoding::Utf8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextEncoding detected = DetectEncoding(c.bytes);
        // Names are compared instead of enum values so that a failure prints which encoding was
        // found.
        EXPECT_EQ(EncodingName(detected), std::string(EncodingName(c.expected)));
        // The mark's length is asked for the detected encoding, not the expected one, just as a
        // caller would do it.
        EXPECT_EQ(ByteOrderMarkLength(c.bytes, detected), c.bomLength);
    }
}

// Repeats text until it holds at least size bytes.
std::string Repeated(const std::string& text, std::size_t size) {
    // Appends whole copies only, so the result can exceed size by up to one copy less a byte, and
    // no character is cut. An empty text with a size above zero would loop forever.
    std::string out;
    while (out.size() < size) out += text;
    return out;
}

// What a person might try for a text that gives no word as detected: each encoding the text
// decodes cleanly in, in the detection's order; none for ASCII, which reads the same in each.
TEST(EncodingCandidatesTest, TheEncodingsATextDecodesCleanlyIn) {
    using E = TextEncoding;
    const std::string utf8 = Utf8(Prose());
    const struct {
        const char* name;
        std::string bytes;
        std::vector<E> expected;
    } cases[] = {
        {"UTF-8 prose", utf8, {E::Utf8}},
        {"CP932 prose", EncodeCp932(Prose()), {E::Cp932}},
        {"EUC-JP prose", EncodeWithIcu(Prose(), "EUC-JP"), {E::EucJp}},
        // ｶﾅ in Shift-JIS (B6 C5) is a pair of EUC-JP as well: both read it.
        {"half-width katakana", "\xB6\xC5\r\n", {E::EucJp, E::Cp932}},
        {"ISO-2022-JP prose", EncodeWithIcu(Prose(), "ISO-2022-JP"), {E::Iso2022Jp}},
        {"UTF-16LE without a mark", EncodeWithIcu(Prose(), "UTF-16LE"), {E::Utf16LE}},
        {"ASCII", "plain text\r\n", {}},
        {"empty", "", {}},
        // Longer than the sample, which ends in the middle of a character.
        {"long UTF-8", "ab" + Repeated(utf8, 200 * 1024), {E::Utf8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const E each : EncodingCandidates(c.bytes)) got.push_back(EncodingName(each));
        std::vector<std::string> expected;
        for (const E each : c.expected) expected.push_back(EncodingName(each));
        EXPECT_EQ(got, expected);
    }
}

// Shift-JIS text in which half-width katakana stand before full-width characters and kanji of
// the second level stand before others: byte pairs and triples that are well formed as UTF-8.
const std::u16string& ShiftJisWithUtf8LookAlikes() {
    // For example, ﾃア is C3 83 41 in Shift-JIS. Read as UTF-8, C3 83 is a well-formed two-byte
    // sequence and 41 is the letter A, so a detector that merely looks for some valid sequences
    // would be misled.
    static const std::u16string text =
        U16("ﾃア、ﾄイ、ｶﾞガ。ﾐルクとﾊﾟン。"
            "\n"
            "讃岐の饂飩を啜り、蕎麦の薬味に葱。ﾃﾞｨｽｸとｶｰﾄﾞ。"
            "\n");
    return text;
}

// Pins the rule that UTF-8 wins when there are at least sixteen well-formed multi-byte sequences
// for each malformed piece, on short texts and on texts of about a megabyte.
TEST(DetectEncodingTest, PrefersUtf8WhenWellFormedSequencesDominate) {
    const std::string prose = Utf8(Prose());
    const std::string big = Repeated(prose, 1 << 20);
    const std::string sjisSample = test::ReadBytes(test::ExamplePath("sample-sjis.txt"));
    const std::string lookAlikes = EncodeCp932(ShiftJisWithUtf8LookAlikes());
    // Sixteen well-formed sequences carry one malformed piece, fifteen do not.
    const std::string sixteen = Utf8(u"アイウエオカキクケコサシスセソタ");
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding expected;
    };
    // The row cut inside its first character starts with the two continuation bytes left over from
    // a three-byte kanji. In the Latin-1 row, E9 would open a three-byte sequence, but the line
    // break after it is no continuation byte, so it counts as malformed.
    const Case cases[] = {
        {"UTF-8, one 0xFF in the middle", big.substr(0, big.size() / 2) + "\xFF" + big.substr(big.size() / 2),
         TextEncoding::Utf8},
        {"UTF-8 cut inside its last character", big.substr(0, big.size() - 1), TextEncoding::Utf8},
        {"UTF-8 cut inside its first character", prose.substr(1), TextEncoding::Utf8},
        {"UTF-8 with a Latin-1 word", prose + "caf\xE9\n" + prose, TextEncoding::Utf8},
        {"sixteen sequences, one stray byte", sixteen + "\x80", TextEncoding::Utf8},
        {"fifteen sequences, one stray byte", sixteen.substr(3) + "\x80", TextEncoding::Cp932},
        {"Shift-JIS sample file", sjisSample, TextEncoding::Cp932},
        {"Shift-JIS prose", EncodeCp932(Prose()), TextEncoding::Cp932},
        {"Shift-JIS with pairs well formed as UTF-8", lookAlikes, TextEncoding::Cp932},
        {"Shift-JIS with such pairs, large", Repeated(lookAlikes + EncodeCp932(Prose()), 1 << 20), TextEncoding::Cp932},
        {"EUC-JP prose", EncodeWithIcu(Prose(), "EUC-JP"), TextEncoding::EucJp},
        {"EUC-JP sample file", EncodeWithIcu(DecodeCp932(sjisSample), "EUC-JP"), TextEncoding::EucJp},
    };
    const test::EachVectors each;
    for (byte_blocks::Vectors vectors : each.All()) {
        SCOPED_TRACE(byte_blocks::VectorsName(vectors));
        // The setting has to be chosen before the detector runs. The same table is then judged
        // again under the next one.
        byte_blocks::UseVectors(vectors);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(EncodingName(DetectEncoding(c.bytes)), std::string(EncodingName(c.expected)));
        }
    }
    // The look-alike sample is what it claims: some of its characters read as UTF-8.
    const std::u16string asUtf8 = DecodeUtf8(lookAlikes);
    // Keeps the sample honest: if an edit to it removed the pairs that read as UTF-8, the rows
    // built from it would still pass but prove nothing. Replacement characters are left out of the
    // count because they mark bytes that did not decode.
    EXPECT_GE(std::count_if(asUtf8.begin(), asUtf8.end(), [](char16_t c) { return c > 0x7F && c != u'\uFFFD'; }), 4);
}

// Texts that hold a control character (a manual page's ^Z line), or are cut short inside a
// character (head -c), or are long enough that the detector's sample of their first 64 KiB ends
// inside one, are still the encoding they are written in.
TEST(DetectEncodingTest, ControlCharactersAndCharactersCutOffDoNotHideAnEncoding) {
    const std::u16string withControl = Prose() + u"\x1A\n" + Prose();
    const std::string eucJp = EncodeWithIcu(withControl, "EUC-JP");
    // Without its line feed and the second byte of its last 。.
    const std::string prose = EncodeWithIcu(Prose(), "EUC-JP");
    const std::string cut = prose.substr(0, prose.size() - 2);
    // Beyond the sample, starting at either byte of a pair: one of the two splits a character there.
    const std::string longEucJp = Repeated(EncodeWithIcu(Prose(), "EUC-JP"), 70 * 1024);
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {"EUC-JP with ^Z", eucJp, TextEncoding::EucJp},
        {"EUC-JP cut inside its last character", cut, TextEncoding::EucJp},
        {"EUC-JP with ^Z, cut inside its last character", eucJp.substr(0, eucJp.size() - 2), TextEncoding::EucJp},
        {"long EUC-JP", longEucJp, TextEncoding::EucJp},
        {"long EUC-JP, one byte later", "a" + longEucJp, TextEncoding::EucJp},
        {"ISO-2022-JP with ^Z", EncodeWithIcu(withControl, "ISO-2022-JP"), TextEncoding::Iso2022Jp},
        {"Shift-JIS with ^Z", EncodeCp932(withControl), TextEncoding::Cp932},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodingName(DetectEncoding(c.bytes)), std::string(EncodingName(c.expected)));
    }
    // The cut case cuts inside a character: its last byte is the first of 。's pair (A1 A3).
    EXPECT_EQ(cut.back(), '\xA1');
}

TEST(DetectEncodingTest, CountsEveryWellFormedSequenceOfALongText) {
    // Exactly sixteen well-formed sequences for each malformed piece passes as UTF-8, one fewer
    // does not: texts long enough to be counted in blocks, with ASCII runs, two-byte sequences and
    // the stray bytes at varying places, so that sequences stand across every block boundary.
    const std::string kana[] = {"ア", "漢", "字", "ー", "ひ", "。"};
    const test::EachVectors each;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        for (const int shortBy : {0, 1}) {
            test::TextRandom random(seed);
            const auto next = [&random](std::uint64_t n) { return random.Below(n); };
            // Gives 1 to 30 stray bytes. Seed 1 gives 2 strays, so the text holds 32 sequences and
            // must pass as UTF-8, or 31 with shortBy at 1 and must fall back to CP932.
            const std::size_t strays = 1 + seed % 30;
            const std::size_t sequences = strays * 16 - static_cast<std::size_t>(shortBy);
            std::string text;
            std::size_t counted = 0, placed = 0;
            // Runs until both quotas are met exactly. A draw that has nothing left to add does
            // nothing, and the loop simply draws again.
            while (counted < sequences || placed < strays) {
                const std::uint64_t pick = next(20);
                // Of twenty draws, three add a run of 0 to 6 ASCII letters, which shifts the
                // following sequences against the block boundaries without changing either count.
                if (pick < 3) {
                    text += std::string(next(7), 'a');
                } else if (pick == 3 && placed < strays) {
                    // The text only grows by whole sequences, so 0x80 here always follows a
                    // complete one and cannot be absorbed as its continuation. Each stray is
                    // therefore one malformed piece, which the expected ratio relies on.
                    text += '\x80';
                    ++placed;
                } else if (counted < sequences) {
                    text += pick == 4 ? std::string("\xC3\xA9") : kana[next(std::size(kana))];
                    ++counted;
                }
            }
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << ", " << sequences << " sequences, " << strays << " stray bytes");
            for (byte_blocks::Vectors vectors : each.All()) {
                SCOPED_TRACE(byte_blocks::VectorsName(vectors));
                byte_blocks::UseVectors(vectors);
                EXPECT_EQ(EncodingName(DetectEncoding(text)),
                          std::string(EncodingName(shortBy == 0 ? TextEncoding::Utf8 : TextEncoding::Cp932)));
            }
        }
    }
}

TEST(DecodeUtf8IntoTest, AgreesWithIcuOnEveryKindOfMalformedSequence) {
    // Many rows are neighbours on either side of a limit. E0 9F BF is overlong while E0 A0 80 is
    // U+0800; ED 9F BF is U+D7FF while ED A0 80 would be a surrogate; F4 8F BF BF is U+10FFFF
    // while F4 90 80 80 lies beyond Unicode. What matters is also how many replacement characters
    // each malformed run yields.
    const std::string cases[] = {
        "",
        "abc",
        "アイウ",
        "\xF0\x9F\x98\x80 emoji",
        "\xE3\x82",
        "\xE3",
        "\xE3\x82\x41",
        "\xC0\xAF",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xE0\xA0\x80",
        "\xED\x9F\xBF",
        "\xED\xA0\x80",
        "\xF0\x8F\xBF\xBF",
        "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFE\xFF",
        "\x80\x80\x80",
        "\xF0\x9F\x98",
        "\xF0\x9F\x98\xE3\x82\xA2",
        "a\xFF"
        "b\xC2",
        "12345678\x80"
        "abcdefgh\xE3",
    };
    // One output string serves all the calls in this test, so each call must replace what the
    // previous one left, including when the input is empty.
    std::u16string decoded;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        DecodeUtf8Into(bytes, decoded);
        EXPECT_EQ(decoded, DecodeWithIcu(bytes, "UTF-8"));
    }
    // Every two-byte string, and noise.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const char pair[2] = {static_cast<char>(a), static_cast<char>(b)};
            // The length is given explicitly because the pair has no terminator and may contain a
            // zero byte.
            DecodeUtf8Into(std::string_view(pair, 2), decoded);
            ASSERT_EQ(decoded, DecodeWithIcu(std::string_view(pair, 2), "UTF-8")) << a << ' ' << b;
        }
    }
    std::uint64_t state = 99;
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 39 and start over, so an empty input follows a 39-byte one.
        std::string bytes(round % 40, '\0');
        for (char& b : bytes) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const unsigned r = static_cast<unsigned>(state >> 33);
            // Half the bytes are continuations, 80 to BF, and half lie in C0 to FF, so there is no
            // ASCII to resynchronise on. The choice and the value use different bits of r, which
            // itself comes from the upper bits of the state, as the low bits of such a generator
            // repeat quickly.
            b = static_cast<char>((r & 1) != 0 ? 0x80 + (r >> 8) % 0x40 : 0xC0 + (r >> 8) % 0x40);
        }
        DecodeUtf8Into(bytes, decoded);
        ASSERT_EQ(decoded, DecodeWithIcu(bytes, "UTF-8")) << testing::PrintToString(bytes);
    }
}

TEST(DetectEncodingTest, EscapeSequencesOfIso2022JpAreInTheBytes) {
    // Guards the case above: the detector must be judging real ISO-2022-JP, not plain ASCII.
    const std::string bytes = EncodeWithIcu(Prose(), "ISO-2022-JP");
    // ISO-2022-JP uses only seven-bit bytes, so escapes like this one, which switches to JIS X
    // 0208, are what sets it apart from ASCII.
    EXPECT_NE(bytes.find("\x1B$B"), std::string::npos);
}

TEST(DecodeTextTest, EveryDetectedJapaneseEncodingDecodesToTheSameText) {
    // The UTF-16 rows name the byte order, so ICU writes no byte order mark and the decoded text
    // can equal the prose exactly.
    const struct {
        TextEncoding encoding;
        std::string bytes;
    } cases[] = {
        {TextEncoding::Utf8, Utf8(Prose())},
        {TextEncoding::Cp932, EncodeCp932(Prose())},
        {TextEncoding::EucJp, EncodeWithIcu(Prose(), "EUC-JP")},
        {TextEncoding::Iso2022Jp, EncodeWithIcu(Prose(), "ISO-2022-JP")},
        {TextEncoding::Utf16LE, EncodeWithIcu(Prose(), "UTF-16LE")},
        {TextEncoding::Utf16BE, EncodeWithIcu(Prose(), "UTF-16BE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EncodingName(c.encoding));
        EXPECT_EQ(DecodeText(c.bytes, c.encoding), Prose());
    }
}

TEST(DecodeCp932Test, AgreesWithIcuForEverySingleByteAndEveryPair) {
    // ASCII and the C0 controls read as themselves, as Windows reads them.
    for (int b = 1; b < 0x80; ++b) {
        EXPECT_EQ(DecodeCp932(std::string(1, static_cast<char>(b))), std::u16string(1, static_cast<char16_t>(b)));
    }
    for (int b = 0x80; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::u16string reference = DecodeWithIcu(byte, "windows-31j");
        const std::u16string decoded = DecodeCp932(byte);
        ASSERT_EQ(decoded.size(), 1U) << "byte " << b;
        // Where ICU has no single character for the byte, which it shows by a substitute (U+FFFD
        // or U+001A) or by a result of another length, the decoder must give one U+FFFD. A lead
        // byte standing alone falls under this.
        if (reference.size() == 1 && reference[0] != u'\uFFFD' && reference[0] != u'\x1A') {
            EXPECT_EQ(decoded, reference) << "byte " << b;
        } else {
            EXPECT_EQ(decoded, u"\uFFFD") << "byte " << b;
        }
    }
    // Counts the pairs really compared. Without it the test would pass even if the reference came
    // back empty for each pair and the loop skipped them all.
    int mapped = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string bytes(pair, 2);
            const std::u16string reference = DecodeWithIcu(bytes, "windows-31j");
            // Skips pairs that are not one character. B1 41, for instance, is half-width ｱ
            // followed by the letter A, two units long.
            if (reference.size() != 1 || reference[0] == u'\uFFFD' || reference[0] == u'\x1A') continue;
            ++mapped;
            ASSERT_EQ(DecodeCp932(bytes), reference) << std::hex << lead << ' ' << trail;
        }
    }
    // JIS X 0208 with the NEC and IBM extensions: several thousand characters.
    EXPECT_GT(mapped, 7000);
}

TEST(DecodeTextTest, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::u16string expected;
    };
    // The rows fix how much input one replacement character stands for. After 83 a line break is
    // no trail byte, so only the lead is replaced and the line break survives, whereas 85 40 is a
    // well-formed but unassigned pair and is replaced as a whole. A truncated E3 82 gives one
    // replacement, the overlong C0 AF two.
    const Case cases[] = {
        {"CP932 lead byte at the end", "\x83\x41\x83", TextEncoding::Cp932, u"ア\uFFFD"},
        {"CP932 lead byte before a line break", "\x83\n\x83\x41", TextEncoding::Cp932, u"\uFFFD\nア"},
        {"CP932 unassigned pair",
         "\x85\x40"
         "a",
         TextEncoding::Cp932,
         u"\uFFFD"
         "a"},
        {"UTF-8 cut short", "\xE3\x82", TextEncoding::Utf8, u"\uFFFD"},
        {"UTF-8 lone continuation",
         "a\x80"
         "b",
         TextEncoding::Utf8,
         u"a\uFFFD"
         "b"},
        {"UTF-8 overlong", "\xC0\xAF", TextEncoding::Utf8, u"\uFFFD\uFFFD"},
        {"UTF-16LE odd byte", std::string("\xA2\x30\x41", 3), TextEncoding::Utf16LE, u"ア\uFFFD"},
        {"UTF-16BE lone surrogate", std::string("\xD8\x00\x00\x41", 4), TextEncoding::Utf16BE,
         u"\uFFFD"
         "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(DecodeText(c.bytes, c.encoding)), Utf8(c.expected)) << c.name;
    }
}

TEST(DecodeTextTest, ArbitraryBytesNeverBreakDecoding) {
    // Deterministic noise, biased towards the bytes that start multi-byte sequences.
    std::uint64_t state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state >> 33);
    };
    const TextEncoding encodings[] = {TextEncoding::Cp932,   TextEncoding::Utf8,  TextEncoding::Utf16LE,
                                      TextEncoding::Utf16BE, TextEncoding::EucJp, TextEncoding::Iso2022Jp};
    for (int round = 0; round < 300; ++round) {
        std::string bytes(next() % 200, '\0');
        for (char& b : bytes) {
            const unsigned r = next();
            // A quarter of the bytes are 80 to FF, a quarter are ESC, which opens the ISO-2022-JP
            // escapes, and the rest are arbitrary.
            b = static_cast<char>((r & 3) == 0 ? 0x80 + (r >> 8) % 0x80 : (r & 3) == 1 ? 0x1B : (r >> 8) & 0xFF);
        }
        // First the path a reader of a file takes: detect, drop the mark, decode. Its result is
        // discarded, as the point is that it finishes; the loop below then forces each encoding on
        // the same bytes, mark included.
        const TextEncoding detected = DetectEncoding(bytes);
        (void)DecodeText(bytes.substr(ByteOrderMarkLength(bytes, detected)), detected);
        for (TextEncoding encoding : encodings) {
            // Four UTF-8 bytes give at most a surrogate pair, and three bytes of UTF-16 give one
            // unit plus one replacement for the odd byte, so the bound holds with room to spare.
            const std::u16string text = DecodeText(bytes, encoding);
            // Every encoding here yields at most one unit per byte.
            ASSERT_LE(text.size(), bytes.size()) << EncodingName(encoding);
        }
    }
}

TEST(EncodeCp932Test, WritesWindowsShiftJisBytes) {
    struct Case {
        const char16_t* text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"", ""},
        {u"abc\r\n", "abc\r\n"},
        // Controls and DEL stay themselves, as they read back.
        {u"\t\x1A\x1C\x7F", "\t\x1A\x1C\x7F"},
        {u"ア\x7Fイ\x1A", "\x83\x41\x7F\x83\x43\x1A"},
        {u"キャット", "\x83\x4c\x83\x83\x83\x62\x83\x67"},
        {u"スター・ウォーズ", "\x83\x58\x83\x5e\x81\x5b\x81\x45\x83\x45\x83\x48\x81\x5b\x83\x59"},
        {u"ｱ", "\xB1"},
        // The Windows forms: the wave dash and minus of the Windows tables, the NEC circled digits.
        {u"～－①", "\x81\x60\x81\x7c\x87\x40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeCp932(c.text), c.bytes) << Utf8(c.text);
        // A row must use characters whose bytes read back unchanged, because each is checked in
        // both directions.
        EXPECT_EQ(DecodeCp932(c.bytes), c.text) << Utf8(c.text);
    }
}

TEST(EncodeCp932Test, NamesTheFirstCharacterWithoutAShiftJisForm) {
    struct Case {
        const char16_t* text;
        std::size_t offset;
        char32_t character;
    };
    const Case cases[] = {
        {u"ł", 0, U'ł'},
        {u"abcł", 3, U'ł'},
        {u"アイ😀", 2, U'\U0001F600'},
        {u"ア😀イ", 1, U'\U0001F600'},
        {u"アイウ\r\nエ\u00E9ł", 6, U'\u00E9'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        try {
            (void)EncodeCp932(c.text);
            ADD_FAILURE() << "no error";
        } catch (const UnmappableCharacterError& e) {
            EXPECT_EQ(e.Offset(), c.offset);
            EXPECT_EQ(e.Character(), c.character);
            EXPECT_EQ(std::string(e.what()), "Shift-JIS にない文字です: " + CodePointName(c.character));
        }
    }
}

TEST(CodePointNameTest, UsesTheUnicodeNotation) {
    // Shows the padding: at least four upper-case hex digits, and five where the value needs them.
    EXPECT_EQ(CodePointName(U'ア'), "U+30A2");
    EXPECT_EQ(CodePointName(U'a'), "U+0061");
    EXPECT_EQ(CodePointName(U'\U0001F600'), "U+1F600");
}

TEST(Utf8Test, EncodesEveryPlaneAndReplacesLoneSurrogates) {
    // One character for each UTF-8 length, from one byte to four.
    EXPECT_EQ(EncodeUtf8(u"aé字😀"), "a\xC3\xA9\xE5\xAD\x97\xF0\x9F\x98\x80");
    EXPECT_EQ(EncodeUtf8(std::u16string(1, u'\xD800') + u"a"),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(EncodeUtf8(u"a" + std::u16string(1, u'\xDC00')), "a\xEF\xBF\xBD");
    const std::u16string text = u"アイ、ｶﾀｶﾅ😀\r\n";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

}  // namespace
}  // namespace nanakamado
