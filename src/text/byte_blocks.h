// Byte classes of a text 64 bytes at a time: each class of a block is one bit mask, built in a
// few vector instructions instead of a branch for every byte. The block tests come in several
// widths, all giving the same masks: a byte at a time (any processor), SSE2 (every x86-64 one),
// and AVX2 and AVX-512, used where the processor at hand has them, chosen when the program runs:
// the build itself stays for the x86-64 baseline.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nanakamado::byte_blocks {

constexpr std::size_t kBlock = 64;

// The instructions the block tests are made of.
enum class Vectors { Plain, Sse2, Avx2, Avx512 };

const char* VectorsName(Vectors vectors);
// Whether this build has block tests in these vectors and this processor runs them.
bool Runs(Vectors vectors);
// Every kind of vectors that Runs, narrowest first: what the tests compare with the plain path.
std::vector<Vectors> RunnableVectors();
// The vectors the block tests use: the widest that Runs, unless UseVectors chose others.
Vectors ChosenVectors();
// From now on the block tests use these (which must be runnable), in every thread: for tests,
// which compare each kind with the plain path. Not to be called while a scan runs.
void UseVectors(Vectors vectors);

// Per block of a text that the katakana scan reads, bit i for byte i: where a word character
// starts (ァ … ヴ, ・, ー), where ・ or ー starts (the characters that words drop at their start
// and where doubled), where a word character or a half-width katakana may start (the stops;
// never a byte of a blank that a line's trimming takes off), and the line ends (CR and LF). A
// NUL byte, where the text ends, is a stop and a line end.
struct ScanBits {
    std::uint64_t stops = 0;
    std::uint64_t breaks = 0;
    std::uint64_t words = 0;
    std::uint64_t marks = 0;
};

// Tests `blocks` blocks of 64 bytes from p, of which the 64 × blocks + 2 bytes are readable,
// into out[0 … blocks - 1]. carry: whether the byte at p is the second of a pair that started
// before it (Shift-JIS; UTF-8 has none); returns the same for the byte after the last block.
using ScanBlocksFn = bool (*)(const unsigned char* p, std::size_t blocks, ScanBits* out, bool carry);

// UTF-8: the word characters are E3 82 A1 to E3 83 B4, E3 83 BB and E3 83 BC; the half-width
// katakana U+FF61–U+FF9F are EF BD A1 to EF BE 9F. E3 and EF never continue a sequence, so each
// starts a character. A stop is each word character, EF BD A1+ and EF BE: after EF BD, a byte
// from A1 up that is no continuation byte makes a stop that the scan finds to be no character
// of a word. A word character whose bytes run past the block is one all the same.
ScanBlocksFn Utf8ScanBlocks();
// Windows Shift-JIS: the word characters are the pairs 83 40–7E, 83 80–94, 81 45 and 81 5B, and
// the stops those and the half-width katakana 0xA1–0xDF, where they start a character. Which
// bytes do depends on the pairs before them, so blocks are tested in order, each passing on
// whether its last byte leads a pair that ends in the next.
ScanBlocksFn Cp932ScanBlocks();
// The same tests a byte at a time, for the bytes from p up to end (at most 64) where fewer than
// 66 are readable: a character cut off by end is neither a stop nor a word character.
ScanBits Utf8ScanTail(const unsigned char* p, const unsigned char* end, bool& carry);
ScanBits Cp932ScanTail(const unsigned char* p, const unsigned char* end, bool& carry);

// Counts whole blocks from p, a character start, while each holds only ASCII and the
// three-byte sequences E1–EC and EE–EF lead, each whole in the block but for those led from its
// last two bytes, which are left to the next (as ordinary Japanese UTF-8 text is). Returns the
// bytes counted (a multiple of 64 but for a stop before such a sequence) and adds the sequences
// counted to sequences. Stops at the first block that holds anything else, or where fewer than
// 66 bytes before end are left.
std::size_t CountPlainUtf8(const unsigned char* p, const unsigned char* end, std::size_t& sequences);
// The bytes C2–F4 from p to end: every well-formed multi-byte UTF-8 sequence starts with one.
std::size_t CountUtf8Leads(const unsigned char* p, const unsigned char* end);

// The bits set in a block mask. Without the processor's own instruction (x86-64 does not promise
// one), std::popcount is a library call: this is the same count in a few inline steps.
inline int CountBits(std::uint64_t m) {
#ifdef __POPCNT__
    return std::popcount(m);
#else
    m -= (m >> 1) & 0x5555555555555555ULL;
    m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((m * 0x0101010101010101ULL) >> 56);
#endif
}

// Where the pairs of a block lie, given its lead-byte mask and that its first byte starts a
// character: each lead takes the byte after it, whatever that byte is, as a backslash escapes
// the character after it. Runs of leads pair off from their start, which the subtraction finds
// for all runs at once.
struct BlockPairs {
    std::uint64_t secondHalves;  // the bytes that end a pair
    bool lastLeadsPair;          // byte 63 leads a pair whose second byte is past the block
};
inline BlockPairs PairsOf(std::uint64_t leads) {
    constexpr std::uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAULL;
    const std::uint64_t codes = (((leads << 1) | kOddBits) - leads) ^ kOddBits;
    return {codes ^ leads, ((codes & leads) >> 63) != 0};
}

inline bool IsLineBreak(unsigned char b) {
    return b == '\r' || b == '\n';
}

constexpr bool IsCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsCp932Trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace nanakamado::byte_blocks
