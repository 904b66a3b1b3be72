// The one pseudo-random generator of generation: xoshiro256** seeded through splitmix64, with
// unbiased bounded draws, so a seed gives the same names on every platform and compiler.
#pragma once

#include <cstdint>
#include <functional>

namespace nanakamado {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);
    // Every bounded draw answered by choose(bound) instead of the generator: for tests that
    // follow each draw a walk can make, with its chance.
    explicit RandomSource(std::function<std::uint64_t(std::uint64_t bound)> choose);

    std::uint64_t Next();
    // Uniform whole number from 0 to bound − 1 (bound ≥ 1), by rejection: no modulo bias.
    std::uint64_t Below(std::uint64_t bound);

    // A seed from the clock, different on each run.
    static std::uint64_t SeedFromClock();

private:
    std::uint64_t state_[4] = {};
    std::function<std::uint64_t(std::uint64_t bound)> choose_;
};

}  // namespace nanakamado
