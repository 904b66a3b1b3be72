// Where a katakana word may start in a text's bytes, and where its lines end, for a whole text a
// block of 64 bytes at a time: each block is tested once, however often the scan asks about it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "text/byte_blocks.h"

namespace nanakamado::scan_blocks {

// Per block: the stops (bytes where a word character or a half-width katakana may start; never a
// byte of a blank that a line's trimming takes off) and the line ends (CR and LF).
struct BlockBits {
    std::uint64_t stops = 0;
    std::uint64_t breaks = 0;
};

constexpr bool IsCp932Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsCp932Trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
constexpr bool IsCp932HalfWidth(unsigned char b) {
    return b >= 0xA1 && b <= 0xDF;
}

inline std::uint64_t LineBreakBits(const unsigned char* p) {
    using namespace byte_blocks;
    return BlockMask(p, [](auto b, auto, auto) { return Or(Equal(b, '\r'), Equal(b, '\n')); });
}

// UTF-8: katakana U+30A1–U+30FF are E3 82 A1 to E3 83 BF, half-width katakana U+FF61–U+FF9F are
// EF BD A1 to EF BE 9F. E3 and EF never continue a sequence, so each starts a character.
struct Utf8Blocks {
    // The 64 bytes at p, 66 of them readable.
    static BlockBits Full(const unsigned char* p, bool&) {
        using namespace byte_blocks;
        BlockBits bits;
        for (int i = 0; i < 4; ++i) {
            const unsigned char* q = p + i * 16;
            const int shift = i * 16;
            bits.breaks |= ChunkMask(q, [](auto b, auto, auto) { return Or(Equal(b, '\r'), Equal(b, '\n')); }) << shift;
            // Many 16-byte pieces of a text hold no E3 or EF at all: two tests a byte spare them the rest.
            if (ChunkMask(q, [](auto b, auto, auto) { return Or(Equal(b, 0xE3), Equal(b, 0xEF)); }) == 0) continue;
            // E3 82 A1+ and E3 83, EF BD A1+ and EF BE: a byte from A1 up after E3 82 or EF BD that
            // is no continuation byte makes a stop that the scan finds to be no word character.
            bits.stops |= ChunkMask(q,
                                    [](auto b, auto next, auto after) {
                                        const auto high = AtLeast(after, 0xA1);
                                        const auto kana =
                                            And(Equal(b, 0xE3), Or(Equal(next, 0x83), And(Equal(next, 0x82), high)));
                                        const auto halfWidth =
                                            And(Equal(b, 0xEF), Or(And(Equal(next, 0xBD), high), Equal(next, 0xBE)));
                                        return Or(kana, halfWidth);
                                    })
                          << shift;
        }
        return bits;
    }
    // The bytes from p up to end (at most 64), one at a time.
    static BlockBits Tail(const unsigned char* p, const unsigned char* end, bool&) {
        BlockBits bits;
        const auto n = std::min<std::ptrdiff_t>(end - p, 64);
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            const unsigned char* q = p + i;
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (byte_blocks::IsLineBreak(*q)) bits.breaks |= bit;
            const bool kana =
                *q == 0xE3 && end - q >= 3 && (q[1] == 0x83 || (q[1] == 0x82 && q[2] >= 0xA1 && q[2] <= 0xBF));
            const bool halfWidth =
                *q == 0xEF && end - q >= 3 &&
                ((q[1] == 0xBD && q[2] >= 0xA1 && q[2] <= 0xBF) || (q[1] == 0xBE && q[2] >= 0x80 && q[2] <= 0x9F));
            if (kana || halfWidth) bits.stops |= bit;
        }
        return bits;
    }
};

// Windows Shift-JIS: the stops are the katakana lead 0x83 and the half-width katakana 0xA1–0xDF
// where they start a character. Which bytes do depends on the pairs before them, so blocks are
// tested in order, each passing on whether its last byte leads a pair that ends in the next.
// The word characters of row 0x81, ー and ・, are no stops: the scan looks at them itself where a
// word may go on, and elsewhere they are dropped.
struct Cp932Blocks {
    static BlockBits Full(const unsigned char* p, bool& carry) {
        using namespace byte_blocks;
        std::uint64_t leads =
            BlockMask(p, [](auto b, auto, auto) { return Or(InRange(b, 0x81, 0x9F), InRange(b, 0xE0, 0xFC)); });
        const std::uint64_t candidates =
            BlockMask(p, [](auto b, auto, auto) { return Or(Equal(b, 0x83), InRange(b, 0xA1, 0xDF)); });
        // A lead before a byte that is no trail is a character alone, while the pairing takes
        // that byte as its second: the two readings differ only at that byte, which is never a
        // stop (00–3F, 7F, FD–FF) and never a lead, so they agree again after it.
        const std::uint64_t first = carry ? 1 : 0;  // the second byte of the last block's last pair
        leads &= ~first;
        const BlockPairs pairs = PairsOf(leads);
        carry = pairs.lastLeadsPair;
        return {candidates & ~(pairs.secondHalves | first), LineBreakBits(p)};
    }
    static BlockBits Tail(const unsigned char* p, const unsigned char* end, bool& carry) {
        BlockBits bits;
        const auto n = std::min<std::ptrdiff_t>(end - p, 64);
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            if (byte_blocks::IsLineBreak(p[i])) bits.breaks |= std::uint64_t{1} << i;
        }
        std::ptrdiff_t i = carry ? 1 : 0;
        while (i < n) {
            const unsigned char b = p[i];
            if (b == 0x83 || IsCp932HalfWidth(b)) bits.stops |= std::uint64_t{1} << i;
            i += IsCp932Lead(b) && end - p - i >= 2 && IsCp932Trail(p[i + 1]) ? 2 : 1;
        }
        carry = i > n;
        return bits;
    }
};

// A cursor over a text's blocks, which only moves forward: every position asked about lies at or
// after the block of the last answer.
template <typename Blocks>
class StopCursor {
public:
    // The text [begin, end); the bytes up to readEnd (at or after end) may be read.
    StopCursor(const unsigned char* begin, const unsigned char* end, const unsigned char* readEnd)
        : base_(begin), end_(end), readEnd_(readEnd), afterBreak_(begin) {
        Load();
    }

    // The first stop at or after p, or the text's end.
    const unsigned char* NextStop(const unsigned char* p) { return Next(p, false); }
    // The first stop or line end at or after p, or the text's end.
    const unsigned char* NextEvent(const unsigned char* p) { return Next(p, true); }
    // Where the line that holds stop s (the last answer) starts, or floor if that is later.
    const unsigned char* LineStart(const unsigned char* floor, const unsigned char* s) const {
        const std::uint64_t before = breaks_ & ((std::uint64_t{1} << (s - base_)) - 1);
        const unsigned char* start = before != 0 ? base_ + 64 - std::countl_zero(before) : afterBreak_;
        return std::max(floor, start);
    }

private:
    void Load() {
        const BlockBits bits = readEnd_ - base_ >= static_cast<std::ptrdiff_t>(byte_blocks::kBlock + 2)
                                   ? Blocks::Full(base_, carry_)
                                   : Blocks::Tail(base_, end_, carry_);
        const std::uint64_t inText = end_ - base_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (end_ - base_)) - 1;
        stops_ = bits.stops & inText;
        breaks_ = bits.breaks & inText;
    }
    // On to the next block; false at the text's last.
    bool Advance() {
        if (end_ - base_ <= 64) return false;
        if (breaks_ != 0) afterBreak_ = base_ + 64 - std::countl_zero(breaks_);
        base_ += 64;
        Load();
        return true;
    }
    const unsigned char* Next(const unsigned char* p, bool withBreaks) {
        if (p >= end_) return end_;
        while (p - base_ >= 64) Advance();
        std::uint64_t bits = (withBreaks ? stops_ | breaks_ : stops_) & (~std::uint64_t{0} << (p - base_));
        while (bits == 0) {
            if (!Advance()) return end_;
            bits = withBreaks ? stops_ | breaks_ : stops_;
        }
        return base_ + std::countr_zero(bits);
    }

    const unsigned char* base_;  // the block now tested
    const unsigned char* end_;
    const unsigned char* readEnd_;
    const unsigned char* afterBreak_;  // just after the last line end before base_, or the text's start
    std::uint64_t stops_ = 0;
    std::uint64_t breaks_ = 0;
    bool carry_ = false;
};

}  // namespace nanakamado::scan_blocks
