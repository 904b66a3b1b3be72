/*
 * Turns a 64-bit seed into a repeatable stream of numbers and cuts that stream down to bounded
 * draws. The seed is spread over four state words, which Next() advances; Below() draws through
 * Next(), unless a chooser was given to answer in its place.
 */
#include "model/random_source.h"

#include <chrono>
#include <utility>

namespace nanakamado {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    // The caller's x moves on with each call, so one seed fills the four state words with
    // different values.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    // k must lie between 1 and 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix64(seed);
}

RandomSource::RandomSource(std::function<std::uint64_t(std::uint64_t bound)> choose) : choose_(std::move(choose)) {}

std::uint64_t RandomSource::Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

std::uint64_t RandomSource::Below(std::uint64_t bound) {
    if (choose_) return choose_(bound);
    if (bound <= 1) return 0;
    // Values below 2^64 mod bound would make the low results likelier; draw again instead.
    const std::uint64_t threshold = (0 - bound) % bound;
    // For bound 10 the threshold is 6: the draws 0 to 5 are repeated, and the 2^64 − 6 values left
    // divide evenly among ten results.
    for (;;) {
        const std::uint64_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

std::uint64_t RandomSource::SeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace nanakamado
