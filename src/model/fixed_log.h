// Logarithms in fixed point, worked out in integers: scores printed to four places and sorted
// must come out the same on every platform, which a library's floating-point log does not promise.
#pragma once

#include <cstdint>

namespace nanakamado {

// Values carry 32 fractional bits: 1.5 is 3 << 31.
inline constexpr int kFixedFractionBits = 32;
inline constexpr std::int64_t kFixedOne = std::int64_t{1} << kFixedFractionBits;

// log2(x) for x ≥ 1, within a few units of the last fractional bit (truncated, never rounded up).
std::int64_t FixedLog2(std::uint64_t x);

// log2(numerator ÷ denominator), both ≥ 1.
std::int64_t FixedLog2Ratio(std::uint64_t numerator, std::uint64_t denominator);

// A base-2 logarithm as a natural one (× ln 2), for any value but the least int64.
std::int64_t FixedNaturalFromLog2(std::int64_t log2Value);

// The mean of `count` base-2 logarithms (their sum never positive, count ≥ 1) as a natural one,
// the mean rounded to the nearest unit, halves away from zero.
std::int64_t FixedMeanNatural(std::int64_t log2Sum, std::int64_t count);

// log2(chance) for a chance in [0, 1], through the chance's first 62 bits: no library logarithm,
// so the same bits on every platform. A chance below 2^-62 counts as 2^-62.
std::int64_t FixedLog2Chance(double chance);

}  // namespace nanakamado
