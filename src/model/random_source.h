// The one pseudo-random generator of generation: xoshiro256** seeded through splitmix64, with
// unbiased bounded draws, so a seed gives the same names on every platform and compiler.
#pragma once

#include <cstdint>

namespace nanakamado {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform whole number from 0 to bound − 1 (bound ≥ 1), by rejection: no modulo bias.
    std::uint64_t Below(std::uint64_t bound);

    // A seed from the clock, different on each run.
    static std::uint64_t SeedFromClock();

private:
    std::uint64_t state_[4];
};

}  // namespace nanakamado
