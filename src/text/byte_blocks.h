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
template <typename Test>
std::uint64_t BlockMask(const unsigned char* p, Test test) {
    std::uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        const unsigned char* q = p + part * 16;
        mask |= Bits16(test(Load16(q), Load16(q + 1), Load16(q + 2))) << (part * 16);
    }
    return mask;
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
inline Bytes16 And(Bytes16 a, Bytes16 b) {
    return {a.pass && b.pass};
}
inline Bytes16 Or(Bytes16 a, Bytes16 b) {
    return {a.pass || b.pass};
}

template <typename Test>
std::uint64_t BlockMask(const unsigned char* p, Test test) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        if (test(p[i], p[i + 1], p[i + 2]).pass) mask |= std::uint64_t{1} << i;
    }
    return mask;
}
#endif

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

}  // namespace nanakamado::byte_blocks
