#include "extract/text_extraction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "straightforward_extraction.h"
#include "test_support.h"

namespace nanakamado {
namespace {

using namespace std::string_literals;
using test::U16;
using test::Utf8;

// The Shift-JIS form of UTF-8 text; bytes that are no UTF-8 stay as they are.
std::string Cp932(const std::string& utf8) {
    try {
        return EncodeCp932(DecodeUtf8(utf8));
    } catch (const UnmappableCharacterError&) {
        return utf8;
    }
}

std::vector<std::u16string> FastWords(std::string_view bytes, std::optional<TextEncoding> chosen = std::nullopt) {
    std::vector<std::u16string> words;
    const auto keep = [&words](std::u16string_view word) { words.emplace_back(word); };
    ExtractWordsFromBytes(bytes, chosen, keep);
    return words;
}

// Generated text that exercises the scan: katakana runs cut by every kind of neighbour, lines
// that are one word, half-width runs with marks, blanks at both ends, malformed bytes and
// line ends of every kind. With cp932, each piece that has a Shift-JIS form is written in it
// and the others stay as they are: malformed Shift-JIS. Long lines (line ends rare) carry pieces
// across the 64-byte blocks that the scan skips at once.
std::string GeneratedText(std::uint64_t seed, std::size_t pieces, bool cp932, bool longLines = false) {
    static const char* const kPieces[] = {
        "キャット",
        "スター・ウォーズ",
        "・ー",
        "ーー",
        "ヴァ",
        "ヵヶ",
        "ヷヺ",
        "ｶﾞｲﾄﾞ",
        "ｱﾞ",
        "ﾊﾟﾋﾟ",
        "ﾞﾟ",
        "｡｢",
        "ｰ･",
        "ア",
        "漢字",
        "ひらがな",
        "abc",
        " ",
        "　",
        "\t",
        "\r\n",
        "\n",
        "\r",
        "\n\n",
        "・",
        "ー",
        "ﾞ",
        "（",
        "\xFF",
        "\xE3\x82",
        "\xE3\x83",
        "\xEF\xBD",
        "\x80",
        "\xC3\xA9",
        "\xF0\x9F\x98\x80",
        "\xE3\x80\x80\xE3\x80\x80",
        // Second bytes of Shift-JIS pairs that would read as ー, ・ or a katakana one byte off
        // (刀 is 93 81, 刄 99 83, ＝ 81 81), and 0x81 pairs that are no word character.
        "刀[",
        "刄A",
        "＝[",
        "吹E",
        "、。",
        "ヽ゛",
        "ソ表",
        // Neighbours of the word range in UTF-8: E3 82 9F and A0, E3 83 BF, EF BD A0, EF BF 82.
        "ゟ゠",
        "ヿ",
        "｠",
        "ￂ",
    };
    std::string text;
    std::uint64_t state = seed;
    for (std::size_t i = 0; i < pieces; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::string piece = kPieces[(state >> 33) % std::size(kPieces)];
        if (longLines && piece.find_first_of("\r\n") != std::string::npos && (state >> 20) % 40 != 0) continue;
        try {
            text += cp932 ? EncodeCp932(DecodeUtf8(piece)) : piece;
        } catch (const UnmappableCharacterError&) {
            text += piece;
        }
    }
    return text;
}

TEST(TextExtractionTest, TheByteScanFindsTheWordsOfTheStraightforwardPath) {
    std::vector<std::string> inputs = {
        "",
        "キャット",
        "これはキャットです。\nスター\n",
        "キャット\n\nスター",
        "　キャット　\n",
        "\tキャット\t\nｷｬｯﾄ\n",
        "キャット\nキャット\nスター・\n・ウォーズ\n",
        "ｶﾞｲﾄﾞ\n",
        "ア\xFFイ\n",
        "キャ\xE3\x82\n",
        "\xEF\xBB\xBF"
        "キャット\r\nスター",
        "アイ\0ウエ",
    };
    // Shift-JIS lines ending in 81 40: ムメ@ (83 80 83 81 40), where 81 is メ's second byte, and
    // ムメ with U+3000 after it (83 80 83 81 81 40).
    inputs.push_back("\x83\x80\x83\x81\x40\n\x83\x80\x83\x81\x81\x40\n");
    // A pair across the end of a 64-byte block that the scan skips whole: 刄 (99 83) then アイ
    // (83 41 83 43), which read one byte off are ヂ (83 83), A and イ.
    for (std::size_t before = 58; before <= 70; ++before) {
        inputs.push_back(std::string(before, 'a') + "\x99\x83\x83\x41\x83\x43" + std::string(80, 'a'));
    }
    // Runs of word characters with every kind of neighbour on either side, ・ and ー at their
    // ends and inside, at every place across the ends of the 64-byte blocks and of the vectors
    // within them; in UTF-8 and in Shift-JIS.
    {
        const std::string befores[] = {"",  "\n", " ", "\t", "　", "\t　\t", " 　", "　\t", "漢",
                                       "a", "@",  "ｱ", "ﾞ",  "、", "一",     "ア ", "ア\n"};
        const std::string runs[] = {"キャット", "キャット・", "・キャット", "ーキャット", "キャーー",  "ア・・イ",
                                    "ア",       "・",         "ー",         "ヴァ",       "アーイ・ウ"};
        const std::string afters[] = {"", "\n", "\r\n", " ", "　", "\t", "ｱ", "ﾟ", "漢", "a", "、", "」", "\xFF", "ヵ"};
        std::size_t i = 0;
        for (const std::string& before : befores) {
            for (const std::string& run : runs) {
                for (const std::string& after : afters) {
                    const std::string padding((i++ % 70), 'a');
                    inputs.push_back(padding + "漢" + before + run + after + "字\n" + before + run + after + "字");
                    inputs.push_back(padding + Cp932("漢" + before + run) + Cp932(after) +
                                     Cp932("字\n" + before + run) + Cp932(after) + Cp932("字"));
                }
            }
        }
    }
    // The text ends at its first NUL byte, wherever it stands.
    for (const std::string& text :
         {"アイ\0ウエ"s, "アイ\0"s, "\0アイ"s, "漢アイ\0ウエ漢"s, "アイ\nウ\0エ"s, "ア \0\nイウ"s, "ｱｲ\0ｳ"s}) {
        for (std::size_t before : {0, 30, 61, 62, 63, 64, 65, 130}) {
            inputs.push_back(std::string(before, 'a') + "\n" + text);
            inputs.push_back(std::string(before, 'a') + "\n" + Cp932(text));
        }
    }
    for (const char* name : {"sample-utf8.txt", "sample-sjis.txt"})
        inputs.push_back(test::ReadBytes(test::ExamplePath(name)));
    for (const auto& entry : std::filesystem::directory_iterator(NANAKAMADO_FUZZ_CORPUS_DIR)) {
        inputs.push_back(test::ReadBytes(entry.path()));
    }
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        inputs.push_back(GeneratedText(seed, 1 + seed % 60, false));
        inputs.push_back(GeneratedText(seed, 1 + seed % 60, true));
        inputs.push_back(GeneratedText(seed, 50 + seed % 400, false, true));
        inputs.push_back(GeneratedText(seed, 50 + seed % 400, true, true));
    }
    // The plain path with the plain block tests, against the scan with each kind of vectors.
    const test::EachVectors each;
    const std::optional<TextEncoding> encodings[] = {std::nullopt, TextEncoding::Utf8, TextEncoding::Cp932};
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 200)));
        byte_blocks::UseVectors(byte_blocks::Vectors::Plain);
        std::vector<std::u16string> expected[std::size(encodings)];
        for (std::size_t i = 0; i < std::size(encodings); ++i) {
            expected[i] = test::StraightforwardWords(bytes, encodings[i]);
        }
        for (byte_blocks::Vectors vectors : each.All()) {
            byte_blocks::UseVectors(vectors);
            for (std::size_t i = 0; i < std::size(encodings); ++i) {
                ASSERT_EQ(FastWords(bytes, encodings[i]), expected[i])
                    << byte_blocks::VectorsName(vectors) << ", "
                    << (encodings[i] ? EncodingName(*encodings[i]) : "detected");
            }
        }
    }
}

// Texts from 256 KB on are scanned as UTF-8 while a second thread detects their encoding; the
// words must be those of the plain path whichever the encoding turns out to be, and whenever the
// detection ends, with progress to report or without.
TEST(TextExtractionTest, LargeTextsGiveTheSameWordsWhileTheirEncodingIsDetected) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<TextEncoding> encoding;  // when the text is one encoding throughout
    };
    const auto repeated = [](const std::string& piece) {
        std::string bytes;
        while (bytes.size() < 400 * 1024) bytes += piece;
        return bytes;
    };
    std::string generated;  // malformed pieces among the rest: no encoding for certain
    for (std::uint64_t seed = 1; generated.size() < 400 * 1024; ++seed) generated += GeneratedText(seed, 400, false);
    const Case cases[] = {
        {"UTF-8 sample", repeated(test::ReadBytes(test::ExamplePath("sample-utf8.txt"))), TextEncoding::Utf8},
        {"Shift-JIS sample", repeated(test::ReadBytes(test::ExamplePath("sample-sjis.txt"))), TextEncoding::Cp932},
        {"generated", generated, std::nullopt},
    };
    const test::EachVectors each;
    for (const Case& c : cases) {
        byte_blocks::UseVectors(byte_blocks::Vectors::Plain);
        const std::vector<std::u16string> expected = test::StraightforwardWords(c.bytes);
        ASSERT_GT(expected.size(), 1000U);
        for (byte_blocks::Vectors vectors : each.All()) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << byte_blocks::VectorsName(vectors));
            byte_blocks::UseVectors(vectors);
            EXPECT_EQ(FastWords(c.bytes), expected);

            std::vector<std::u16string> words;
            const auto keep = [&words](std::u16string_view word) { words.emplace_back(word); };
            std::uint64_t lastLines = 0;
            const ProgressFn progress = [&](std::uint64_t lines, std::uint64_t total) {
                EXPECT_GT(lines, lastLines);
                EXPECT_EQ(total, 0U);
                lastLines = lines;
                return true;
            };
            const TextEncoding read = ExtractWordsFromBytes(c.bytes, std::nullopt, keep, progress);
            if (c.encoding) {
                EXPECT_EQ(read, *c.encoding);
            }
            EXPECT_EQ(words, expected);
            EXPECT_EQ(lastLines, DecodeTextLines(c.bytes).lines.size());
        }
    }
}

TEST(TextExtractionTest, ReadsEachLineOfEveryEncodingOnce) {
    // The words of the sample, whatever the encoding it comes in.
    const std::string utf8 = test::ReadBytes(test::ExamplePath("sample-utf8.txt"));
    const std::vector<std::u16string> expected = ExtractWords(DecodeTextLines(utf8).lines);
    ASSERT_GT(expected.size(), 100U);
    EXPECT_EQ(FastWords(utf8), expected);
    EXPECT_EQ(FastWords(test::ReadBytes(test::ExamplePath("sample-sjis.txt"))), expected);
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : DecodeUtf8(utf8)) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(FastWords(utf16), expected);
}

}  // namespace
}  // namespace nanakamado
