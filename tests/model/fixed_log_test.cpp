#include "model/fixed_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

namespace nanakamado {
namespace {

TEST(FixedLogTest, BaseTwoLogarithmsAgreeWithTheLibrary) {
    const std::uint64_t values[] = {1,          2,         3,    5, 7, 10, 1000, 1'000'000, 1ULL << 40, 123456789012,
                                    1ULL << 63, ~0ULL - 1, ~0ULL};
    for (const std::uint64_t x : values) {
        const double fixed = static_cast<double>(FixedLog2(x)) / static_cast<double>(kFixedOne);
        EXPECT_NEAR(fixed, std::log2(static_cast<long double>(x)), 1e-8) << x;
    }
    EXPECT_EQ(FixedLog2(1), 0);
    EXPECT_EQ(FixedLog2(1024), 10 * kFixedOne);
    EXPECT_EQ(FixedLog2Ratio(1, 8), -3 * kFixedOne);
    const double natural = static_cast<double>(FixedNaturalFromLog2(FixedLog2Ratio(1, 3))) / kFixedOne;
    EXPECT_NEAR(natural, std::log(1.0 / 3), 1e-8);
    // Whole words and poor means go far past a few nats: -10, -100 and 1000 bits are as many
    // times ln 2; a mean of -6 bits a symbol (a --score of -4.1589) too.
    const std::pair<std::int64_t, double> naturals[] = {
        {-10 * kFixedOne, -6.931471805599453},
        {-100 * kFixedOne, -69.31471805599453},
        {1000 * kFixedOne, 693.1471805599453},
    };
    for (const auto& [log2, expected] : naturals) {
        EXPECT_NEAR(static_cast<double>(FixedNaturalFromLog2(log2)) / kFixedOne, expected, 1e-8 * std::abs(expected))
            << log2;
    }
    EXPECT_NEAR(static_cast<double>(FixedMeanNatural(-60 * kFixedOne, 10)) / kFixedOne, -4.1588830833596715, 1e-8);
}

}  // namespace
}  // namespace nanakamado
