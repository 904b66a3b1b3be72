// Skipping the bytes of a line that cannot start a word character, 64 bytes at a time: where the
// processor has SSE2 (every x86-64 one), each byte class of a block is one bit mask, built in a
// few vector instructions instead of a branch for every character.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define NANAKAMADO_BYTE_BLOCKS_SSE2 1
#endif

namespace nanakamado::byte_blocks {

constexpr std::size_t kBlock = 64;

#ifdef NANAKAMADO_BYTE_BLOCKS_SSE2
// Sixteen bytes as a vector, and tests on vectors that give 0xFF where the byte passes.
using Bytes16 = __m128i;
inline Bytes16 Load16(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline Bytes16 Equal(Bytes16 v, unsigned char b) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b)));
}
inline Bytes16 InRange(Bytes16 v, unsigned char low, unsigned char high) {
    const Bytes16 offset = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(high - low))), offset);
}
inline Bytes16 AtLeast(Bytes16 v, unsigned char low) {
    const Bytes16 bound = _mm_set1_epi8(static_cast<char>(low));
    return _mm_cmpeq_epi8(_mm_max_epu8(v, bound), v);
}
// Bytes from 0x80 up: the vector itself, whose top bits are what Bits16 takes.
inline Bytes16 HighBit(Bytes16 v) {
    return v;
}
inline Bytes16 And(Bytes16 a, Bytes16 b) {
    return _mm_and_si128(a, b);
}
inline Bytes16 Or(Bytes16 a, Bytes16 b) {
    return _mm_or_si128(a, b);
}
inline std::uint64_t Bits16(Bytes16 v) {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(v));
}

// Bit i set where test(byte i, byte i + 1, byte i + 2) passes, for the 64 bytes at p; the 66 bytes
// at p must be readable.
// The same for the 16 bytes at q (18 readable), as bits 0–15.
template <typename Test>
std::uint64_t ChunkMask(const unsigned char* q, Test test) {
    return Bits16(test(Load16(q), Load16(q + 1), Load16(q + 2)));
}
template <typename Test>
std::uint64_t BlockMask(const unsigned char* p, Test test) {
    // Written out four times rather than looped: compilers do not unroll the loop at -O2, and its
    // counter costs as much as the tests.
    return ChunkMask(p, test) | ChunkMask(p + 16, test) << 16 | ChunkMask(p + 32, test) << 32 |
           ChunkMask(p + 48, test) << 48;
}
#else
// The same tests one byte at a time, where no vector unit is known.
struct Bytes16 {
    bool pass;
};
inline Bytes16 Equal(unsigned char v, unsigned char b) {
    return {v == b};
}
inline Bytes16 InRange(unsigned char v, unsigned char low, unsigned char high) {
    return {v >= low && v <= high};
}
inline Bytes16 AtLeast(unsigned char v, unsigned char low) {
    return {v >= low};
}
inline Bytes16 HighBit(unsigned char v) {
    return {v >= 0x80};
}
inline Bytes16 And(Bytes16 a, Bytes16 b) {
    return {a.pass && b.pass};
}
inline Bytes16 Or(Bytes16 a, Bytes16 b) {
    return {a.pass || b.pass};
}

template <typename Test>
std::uint64_t ChunkMask(const unsigned char* q, Test test) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (test(q[i], q[i + 1], q[i + 2]).pass) mask |= std::uint64_t{1} << i;
    }
    return mask;
}
template <typename Test>
std::uint64_t BlockMask(const unsigned char* p, Test test) {
    return ChunkMask(p, test) | ChunkMask(p + 16, test) << 16 | ChunkMask(p + 32, test) << 32 |
           ChunkMask(p + 48, test) << 48;
}
#endif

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

}  // namespace nanakamado::byte_blocks
