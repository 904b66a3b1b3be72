/*
 * Checks the seeded generator from two sides: Below for range and evenness, Next for the exact
 * values it yields. Every generator here has a fixed seed, so even the statistical checks give the
 * same result on each run. The last test recomputes the expected stream independently, which
 * catches a change that two equally seeded generators would share.
 */
#include "model/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace nanakamado {
namespace {

TEST(RandomSourceTest, BelowStaysInRange) {
    RandomSource random(1);
    // Bound 1 leaves 0 as the one valid result; the largest bounds exceed 32 bits and straddle
    // 2^63.
    const std::uint64_t bounds[] = {1, 2, 3, 6, 7, 1000, (1ULL << 32) + 1, 1ULL << 63, (1ULL << 63) + 1, ~0ULL};
    for (std::uint64_t bound : bounds) {
        for (int i = 0; i < 2000; ++i) ASSERT_LT(random.Below(bound), bound) << bound;
    }
}

TEST(RandomSourceTest, BelowIsUniform) {
    RandomSource random(42);
    std::vector<int> buckets(6, 0);
    // Each bucket expects 10,000 with a standard deviation near 91, so a margin of 1,000 leaves
    // chance little room.
    for (int i = 0; i < 60000; ++i) ++buckets[random.Below(6)];
    for (int count : buckets) {
        EXPECT_GT(count, 9000);
        EXPECT_LT(count, 11000);
    }
    // With a bound of three quarters of the range, a plain remainder would put half of all draws in
    // the lowest third; an unbiased draw puts a third there.
    const std::uint64_t bound = 0xC000000000000000ULL;
    int low = 0;
    const int draws = 30000;
    // The bound is 3 · 2^62, so its lowest third ends at 2^62.
    for (int i = 0; i < draws; ++i) low += random.Below(bound) < bound / 3 ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3, 0.02);
}

TEST(RandomSourceTest, SeedFixesTheSequence) {
    RandomSource a(123456789);
    RandomSource b(123456789);
    RandomSource c(123456790);
    int differ = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = a.Next();
        ASSERT_EQ(x, b.Next());
        differ += x != c.Next() ? 1 : 0;
        ASSERT_EQ(a.Below(1000), b.Below(1000));
        // Keeps c making the same calls as a and b, so that the seed alone sets it apart.
        c.Below(1000);
    }
    EXPECT_GT(differ, 990);
}

// The published xoshiro256** with its state filled by splitmix64: the sequence every platform shares.
TEST(RandomSourceTest, FollowsTheReferenceXoshiro256StarStar) {
    const auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    // Seed 0 matters because xoshiro never leaves an all-zero state; the mixing must fill it with
    // other bits.
    for (std::uint64_t seed : {0ULL, 1ULL, 0xDEADBEEFULL, ~0ULL}) {
        std::uint64_t s[4];
        std::uint64_t x = seed;
        for (auto& word : s) {
            std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
        RandomSource random(seed);
        for (int i = 0; i < 100; ++i) {
            // The output and t both need s[1] as it was before this round changes it.
            const std::uint64_t expected = rotl(s[1] * 5, 7) * 9;
            const std::uint64_t t = s[1] << 17;
            s[2] ^= s[0];
            s[3] ^= s[1];
            s[1] ^= s[2];
            s[0] ^= s[3];
            s[2] ^= t;
            s[3] = rotl(s[3], 45);
            ASSERT_EQ(random.Next(), expected) << "seed " << seed << ", draw " << i;
        }
    }
}

}  // namespace
}  // namespace nanakamado
