// Deterministic Japanese-like text for the benchmarks: made here from a fixed seed, so every
// run and every machine measures the same input and nothing is downloaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nanakamado::bench {

inline constexpr std::size_t kMegabyte = 1024 * 1024;
inline constexpr std::uint64_t kCorpusSeed = 0x6E616E616B616D61ULL;

// A small, fast generator of our own (splitmix64), so the corpus is the same everywhere.
class CorpusRandom {
public:
    explicit CorpusRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // 0 to bound − 1 (bound ≥ 1); a slight modulo bias does not matter here.
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    // True with the given chance in percent.
    bool Percent(unsigned chance) { return Below(100) < chance; }

private:
    std::uint64_t state_;
};

// Lines of prose-like text: kanji, hiragana, katakana words (small-kana syllables, ー, ッ,
// names joined by ・), ASCII words and digits, half-width katakana words, long and short lines
// and blank lines, joined by CR LF. Its Windows Shift-JIS form is about targetBytes long
// (never shorter); every character has a Shift-JIS form.
std::u16string MakeCorpusText(std::size_t targetBytes = 10 * kMegabyte, std::uint64_t seed = kCorpusSeed);

// MakeCorpusText in Windows Shift-JIS, the way the benchmarks read it.
std::string MakeCorpusCp932(std::size_t targetBytes = 10 * kMegabyte, std::uint64_t seed = kCorpusSeed);

// One katakana word as extraction finds them: morae with small-kana syllables, ー and ッ,
// and sometimes a name of two or three parts joined by ・.
std::u16string MakeKatakanaWord(CorpusRandom& random);

// count word lines, as a word list built from real text would hold them (a few repeats).
std::vector<std::u16string> MakeKatakanaWordLines(std::size_t count, std::uint64_t seed = kCorpusSeed);

}  // namespace nanakamado::bench
