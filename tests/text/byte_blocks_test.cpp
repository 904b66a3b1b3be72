#include "text/byte_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace nanakamado {
namespace {

using byte_blocks::ScanBits;
using byte_blocks::Vectors;

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::uint64_t BitsAt(std::initializer_list<int> positions) {
    std::uint64_t bits = 0;
    for (int i : positions) bits |= std::uint64_t{1} << i;
    return bits;
}

// Writes bytes into text at offset.
void Put(std::string& text, std::size_t offset, std::string_view bytes) {
    text.replace(offset, bytes.size(), bytes);
}

// Two blocks of UTF-8 and the two bytes after them, with characters straddling the ends of the
// 16-, 32- and 64-byte pieces that the vectors read.
std::string Utf8Blocks() {
    std::string text(130, 'a');
    Put(text, 5, "ア");    // E3 82 A2: a word character
    Put(text, 8, "\n");    //
    Put(text, 9, "ｱ");     // EF BD B1: half-width, a stop
    Put(text, 12, "ー");   // E3 83 BC: a word character, a mark
    Put(text, 15, "ゟ");   // E3 82 9F: below the katakana, across the first 16 bytes' end
    Put(text, 18, "｠");   // EF BD A0: below the half-width katakana
    Put(text, 21, "ﾟ");    // EF BE 9F: half-width, a stop
    Put(text, 24, "\r");   //
    Put(text, 25, "漢");   // E6 BC A2
    Put(text, 30, "ア");   // a word character across the end of the first 32 bytes
    Put(text, 33, "・");   // E3 83 BB: a word character, a mark
    Put(text, 36, "ヵ");   // E3 83 B5: katakana, but no word character
    Put(text, 39, "ヴ");   // E3 83 B4: the last word character before the marks
    Put(text, 42, "ヽ");   // E3 83 BD: past the marks
    Put(text, 47, "ム");   // E3 83 A0: a word character across the end of the third 16
    Put(text, 62, "ウ");   // E3 82 A6: a word character whose last byte is in the next block
    Put(text, 65, "\n");   // block 1, byte 1
    Put(text, 127, "キ");  // E3 82 AD: a word character whose last two bytes are past the blocks
    return text;
}

// Two blocks of Shift-JIS and the two bytes after them.
std::string Cp932Blocks() {
    std::string text(130, 'a');
    Put(text, 0, "\x83\x41");                       // ア: a word character
    Put(text, 2, "\x99\x83");                       // 刄: its second byte is none
    Put(text, 4, "\x83\x43");                       // イ: a word character
    Put(text, 6, "\xB1");                           // ｱ: half-width, a stop
    Put(text, 7, "\x81\x5B");                       // ー: a word character, a mark
    Put(text, 9, "\r\n");                           //
    Put(text, 11, "\x81\n");                        // a lead before a line end
    Put(text, 13, "\x83\x4A");                      // カ: a word character
    Put(text, 15, "\xE0\x83");                      // a pair whose second byte is 83
    Put(text, 17, "\x83\x45");                      // エ: a word character
    Put(text, 20, "\x83\x83\x83\x83\x83\x83\x83");  // ャ ャ ャ and 83 61 (ヂ): at 20, 22, 24, 26
    Put(text, 28, "\x83\xB1");                      // 83 B1 (Τ): no word character, nor a half-width at 29
    Put(text, 30, "\x9F\x83");                      // the last lead of the first range: nothing at 31
    Put(text, 32, "\xDF");                          // the last half-width katakana: a stop
    Put(text, 33, "\xFC\x83");                      // the last lead of the second range: nothing at 34
    Put(text, 35, "\x81\x45");                      // ・: a word character, a mark
    Put(text, 37, "\x83\x95");                      // ヵ: no word character
    Put(text, 39, "\x83\x94");                      // ヴ: the last word character of the row
    Put(text, 63, "\x83\x83");                      // a pair across the blocks: a word character at 63
    Put(text, 65, "\x83\x41");                      // ア: block 1, byte 1
    Put(text, 127, "\x88\x9F");                     // a pair that the next block ends
    return text;
}

using test::EachVectors;

TEST(ByteBlocksTest, EveryKindOfVectorsThatRunsIsChosenInTurn) {
    const EachVectors each;
    const std::vector<Vectors> runnable = each.All();
    ASSERT_FALSE(runnable.empty());
    EXPECT_EQ(runnable.front(), Vectors::Plain);
#if defined(__x86_64__) || defined(_M_X64)
    ASSERT_GE(runnable.size(), 2U);
    EXPECT_EQ(runnable[1], Vectors::Sse2);
#endif
    for (Vectors vectors : runnable) {
        byte_blocks::UseVectors(vectors);
        EXPECT_EQ(byte_blocks::ChosenVectors(), vectors);
    }
}

TEST(ByteBlocksTest, TheWidestVectorsAreChosenByDefault) {
    const EachVectors each;
    // A fresh choice is made only once a process; what it made is the widest that runs, which
    // the other tests put back after them.
    EXPECT_EQ(byte_blocks::ChosenVectors(), each.All().back());
}

TEST(ByteBlocksTest, Utf8StopsWordsMarksAndLineEndsOfEachBlock) {
    const EachVectors each;
    const std::string text = Utf8Blocks();
    for (Vectors vectors : each.All()) {
        SCOPED_TRACE(byte_blocks::VectorsName(vectors));
        byte_blocks::UseVectors(vectors);
        ScanBits bits[2];
        EXPECT_FALSE(byte_blocks::Utf8ScanBlocks()(Bytes(text), 2, bits, false));
        EXPECT_EQ(bits[0].stops, BitsAt({5, 9, 12, 21, 30, 33, 39, 47, 62}));
        EXPECT_EQ(bits[0].words, BitsAt({5, 12, 30, 33, 39, 47, 62}));
        EXPECT_EQ(bits[0].marks, BitsAt({12, 33}));
        EXPECT_EQ(bits[0].breaks, BitsAt({8, 24}));
        EXPECT_EQ(bits[1].stops, BitsAt({63}));
        EXPECT_EQ(bits[1].words, BitsAt({63}));
        EXPECT_EQ(bits[1].marks, 0U);
        EXPECT_EQ(bits[1].breaks, BitsAt({1}));
    }
}

TEST(ByteBlocksTest, Cp932StopsFollowThePairsAcrossBlocks) {
    const EachVectors each;
    const std::string text = Cp932Blocks();
    for (Vectors vectors : each.All()) {
        SCOPED_TRACE(byte_blocks::VectorsName(vectors));
        byte_blocks::UseVectors(vectors);
        ScanBits bits[2];
        EXPECT_TRUE(byte_blocks::Cp932ScanBlocks()(Bytes(text), 2, bits, false));
        EXPECT_EQ(bits[0].stops, BitsAt({0, 4, 6, 7, 13, 17, 20, 22, 24, 26, 32, 35, 39, 63}));
        EXPECT_EQ(bits[0].words, BitsAt({0, 4, 7, 13, 17, 20, 22, 24, 26, 35, 39, 63}));
        EXPECT_EQ(bits[0].marks, BitsAt({7, 35}));
        EXPECT_EQ(bits[0].breaks, BitsAt({9, 10, 12}));
        EXPECT_EQ(bits[1].stops, BitsAt({1}));
        EXPECT_EQ(bits[1].words, BitsAt({1}));
        EXPECT_EQ(bits[1].breaks, 0U);

        // Block 1 alone, told that its first byte ends a pair; and told wrongly that it does not.
        ScanBits alone;
        EXPECT_TRUE(byte_blocks::Cp932ScanBlocks()(Bytes(text) + 64, 1, &alone, true));
        EXPECT_EQ(alone.stops, BitsAt({1}));
        EXPECT_TRUE(byte_blocks::Cp932ScanBlocks()(Bytes(text) + 64, 1, &alone, false));
        EXPECT_EQ(alone.stops, BitsAt({0}));
    }
}

TEST(ByteBlocksTest, TheTailsTestTheirBytesAsTheBlocksDo) {
    const std::string utf8 = Utf8Blocks();
    bool carry = false;
    ScanBits bits = byte_blocks::Utf8ScanTail(Bytes(utf8), Bytes(utf8) + 64, carry);
    // ウ at 62 is cut off by the end: nothing.
    EXPECT_EQ(bits.stops, BitsAt({5, 9, 12, 21, 30, 33, 39, 47}));
    EXPECT_EQ(bits.words, BitsAt({5, 12, 30, 33, 39, 47}));
    EXPECT_EQ(bits.marks, BitsAt({12, 33}));
    EXPECT_EQ(bits.breaks, BitsAt({8, 24}));
    bits = byte_blocks::Utf8ScanTail(Bytes(utf8) + 64, Bytes(utf8) + 130, carry);
    EXPECT_EQ(bits.stops, BitsAt({63}));
    EXPECT_EQ(bits.words, BitsAt({63}));
    EXPECT_EQ(bits.breaks, BitsAt({1}));

    const std::string cp932 = Cp932Blocks();
    carry = false;
    bits = byte_blocks::Cp932ScanTail(Bytes(cp932), Bytes(cp932) + 64, carry);
    // 83 at 63 is cut off by the end: nothing.
    EXPECT_EQ(bits.stops, BitsAt({0, 4, 6, 7, 13, 17, 20, 22, 24, 26, 32, 35, 39}));
    EXPECT_EQ(bits.words, BitsAt({0, 4, 7, 13, 17, 20, 22, 24, 26, 35, 39}));
    EXPECT_EQ(bits.marks, BitsAt({7, 35}));
    EXPECT_EQ(bits.breaks, BitsAt({9, 10, 12}));
    EXPECT_FALSE(carry);
    carry = true;
    bits = byte_blocks::Cp932ScanTail(Bytes(cp932) + 64, Bytes(cp932) + 128, carry);
    EXPECT_EQ(bits.stops, BitsAt({1}));
    EXPECT_EQ(bits.words, BitsAt({1}));
    EXPECT_FALSE(carry);  // 88 at the end stands alone
}

TEST(ByteBlocksTest, PlainUtf8IsCountedAWholeBlockAtATime) {
    const EachVectors each;
    // An ASCII block; 20 katakana and "ab", then イ across the block's end; from イ on, a block of
    // it and ASCII; then é, which no block of this kind holds.
    std::string text(64, 'a');
    for (int i = 0; i < 20; ++i) text += "ア";
    text += "ab";
    text += "イ";
    text += std::string(61, 'b');
    text += "é";
    text += std::string(70, 'c');
    for (Vectors vectors : each.All()) {
        SCOPED_TRACE(byte_blocks::VectorsName(vectors));
        byte_blocks::UseVectors(vectors);
        std::size_t sequences = 0;
        EXPECT_EQ(byte_blocks::CountPlainUtf8(Bytes(text), Bytes(text) + text.size(), sequences), 190U);
        EXPECT_EQ(sequences, 21U);
        // Fewer than 66 bytes left: nothing counted.
        sequences = 0;
        EXPECT_EQ(byte_blocks::CountPlainUtf8(Bytes(text), Bytes(text) + 65, sequences), 0U);
        EXPECT_EQ(sequences, 0U);
        // Leads: é twice, 漢, 😀 and C2; C1 and F5 lead nothing.
        const std::string leads = std::string(70, 'a') + "é漢😀\xC1\xF5\xC2" + std::string(70, 'a') + "é";
        EXPECT_EQ(byte_blocks::CountUtf8Leads(Bytes(leads), Bytes(leads) + leads.size()), 5U);
    }
}

// Bytes of every kind the tests tell apart, at random: the masks of every kind of vectors must
// be those of the plain tests.
TEST(ByteBlocksTest, EveryKindOfVectorsGivesThePlainMasks) {
    const EachVectors each;
    static const unsigned char kInteresting[] = {0x00, '\t', '\n', '\r', ' ',  'a',  0x40, 0x7E, 0x7F, 0x80, 0x81, 0x82,
                                                 0x83, 0x9F, 0xA0, 0xA1, 0xB1, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC2, 0xDF,
                                                 0xE0, 0xE3, 0xEC, 0xED, 0xEF, 0xF4, 0xF5, 0xFC, 0xFD, 0xFF};
    constexpr std::size_t kBlocks = 20;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        test::TextRandom random(seed);
        std::string text(kBlocks * 64 + 2, '\0');
        for (char& c : text) {
            c = static_cast<char>(random.Below(3) == 0 ? random.Below(256)
                                                       : kInteresting[random.Below(std::size(kInteresting))]);
        }
        // Runs of plain three-byte sequences, so that the counting goes on past a block.
        if (seed % 2 == 0) {
            for (std::size_t i = 0; i + 3 <= text.size(); i += 3)
                text.replace(i, 3, random.Below(50) == 0 ? "é!" : "ア");
        }
        const auto* p = Bytes(text);
        byte_blocks::UseVectors(Vectors::Plain);
        ScanBits utf8[kBlocks];
        ScanBits cp932[kBlocks];
        byte_blocks::Utf8ScanBlocks()(p, kBlocks, utf8, false);
        const bool carry = byte_blocks::Cp932ScanBlocks()(p, kBlocks, cp932, seed % 3 == 0);
        std::size_t sequences = 0;
        const std::size_t counted = byte_blocks::CountPlainUtf8(p, p + text.size(), sequences);
        const std::size_t leads = byte_blocks::CountUtf8Leads(p, p + text.size());
        for (Vectors vectors : each.All()) {
            SCOPED_TRACE(testing::Message() << byte_blocks::VectorsName(vectors) << " seed " << seed);
            byte_blocks::UseVectors(vectors);
            ScanBits bits[kBlocks];
            byte_blocks::Utf8ScanBlocks()(p, kBlocks, bits, false);
            const auto same = [](const ScanBits& a, const ScanBits& b) {
                return a.stops == b.stops && a.breaks == b.breaks && a.words == b.words && a.marks == b.marks;
            };
            for (std::size_t k = 0; k < kBlocks; ++k) ASSERT_TRUE(same(bits[k], utf8[k])) << "UTF-8 block " << k;
            ASSERT_EQ(byte_blocks::Cp932ScanBlocks()(p, kBlocks, bits, seed % 3 == 0), carry);
            for (std::size_t k = 0; k < kBlocks; ++k) ASSERT_TRUE(same(bits[k], cp932[k])) << "Shift-JIS block " << k;
            std::size_t vectorSequences = 0;
            ASSERT_EQ(byte_blocks::CountPlainUtf8(p, p + text.size(), vectorSequences), counted);
            ASSERT_EQ(vectorSequences, sequences);
            ASSERT_EQ(byte_blocks::CountUtf8Leads(p, p + text.size()), leads);
        }
    }
}

}  // namespace
}  // namespace nanakamado
