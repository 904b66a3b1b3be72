// The full 128-bit product of two 64-bit numbers, in plain integers, so that arithmetic built on
// it gives the same bits with every compiler.
#pragma once

#include <cstdint>

namespace nanakamado {

inline void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
    const std::uint64_t aLow = a & 0xFFFFFFFFU, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFU, bHigh = b >> 32;
    const std::uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFU) + (hl & 0xFFFFFFFFU);
    low = (middle << 32) | (ll & 0xFFFFFFFFU);
    high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

}  // namespace nanakamado
