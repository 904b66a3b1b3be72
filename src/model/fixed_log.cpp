#include "model/fixed_log.h"

#include <bit>
#include <cmath>

#include "model/wide_multiply.h"

namespace nanakamado {
namespace {

// ln 2 with 30 fractional bits (0.693147180… × 2^30, rounded).
constexpr std::int64_t kLn2Q30 = 744261118;

}  // namespace

std::int64_t FixedLog2(std::uint64_t x) {
    if (x <= 1) return 0;
    const int whole = static_cast<int>(std::bit_width(x)) - 1;
    // x ÷ 2^whole in [1, 2) with 63 fractional bits; each squaring yields the next bit of the
    // fraction: when the square reaches 2, the bit is set and the square halved.
    std::uint64_t mantissa = x << (63 - whole);
    std::int64_t result = static_cast<std::int64_t>(whole) << kFixedFractionBits;
    for (int bit = kFixedFractionBits - 1; bit >= 0; --bit) {
        std::uint64_t high = 0, low = 0;
        MultiplyWide(mantissa, mantissa, high, low);  // the square with 126 fractional bits
        if ((high >> 63) != 0) {
            mantissa = high;
            result |= std::int64_t{1} << bit;
        } else {
            mantissa = (high << 1) | (low >> 63);
        }
    }
    return result;
}

std::int64_t FixedLog2Ratio(std::uint64_t numerator, std::uint64_t denominator) {
    return FixedLog2(numerator) - FixedLog2(denominator);
}

std::int64_t FixedNaturalFromLog2(std::int64_t log2Value) {
    const bool negative = log2Value < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -log2Value : log2Value);
    // The product takes up to 94 bits: worked out in 128, rounded to the nearest unit of the last bit.
    std::uint64_t high = 0, low = 0;
    MultiplyWide(magnitude, static_cast<std::uint64_t>(kLn2Q30), high, low);
    const std::uint64_t rounded = low + (std::uint64_t{1} << 29);
    if (rounded < low) ++high;
    const std::uint64_t scaled = (high << 34) | (rounded >> 30);
    return negative ? -static_cast<std::int64_t>(scaled) : static_cast<std::int64_t>(scaled);
}

std::int64_t FixedMeanNatural(std::int64_t log2Sum, std::int64_t count) {
    const std::int64_t mean = -((-log2Sum + count / 2) / count);
    return FixedNaturalFromLog2(mean);
}

std::int64_t FixedLog2Chance(double chance) {
    constexpr int kBits = 62;
    // Scaling by a power of two is exact; the conversion truncates.
    const double scaled = std::ldexp(chance, kBits);
    const std::uint64_t weight = scaled >= 1.0 ? static_cast<std::uint64_t>(scaled) : 1;
    return FixedLog2(weight) - (static_cast<std::int64_t>(kBits) << kFixedFractionBits);
}

}  // namespace nanakamado
