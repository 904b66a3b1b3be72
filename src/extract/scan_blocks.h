// Where a katakana word may start in a text's bytes, and where its lines end, for a whole text a
// block of 64 bytes at a time: each block is tested once, however often the scan asks about it,
// and blocks are tested a stretch at a time, in the widest vectors the processor has
// (text/byte_blocks.h says which bytes are stops).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "text/byte_blocks.h"

namespace nanakamado::scan_blocks {

using byte_blocks::ScanBits;

// The block tests of one encoding: a stretch of whole blocks, and the text's last bytes.
struct BlockTests {
    byte_blocks::ScanBlocksFn blocks;
    ScanBits (*tail)(const unsigned char* p, const unsigned char* end, bool& carry);
};

inline BlockTests Utf8BlockTests() {
    return {byte_blocks::Utf8ScanBlocks(), byte_blocks::Utf8ScanTail};
}
inline BlockTests Cp932BlockTests() {
    return {byte_blocks::Cp932ScanBlocks(), byte_blocks::Cp932ScanTail};
}

// A cursor over a text's blocks, which only moves forward: every position asked about lies at or
// after the block of the last answer.
class StopCursor {
public:
    // The text [begin, end); the bytes up to readEnd (at or after end) may be read.
    StopCursor(const unsigned char* begin, const unsigned char* end, const unsigned char* readEnd, BlockTests tests)
        : tests_(tests), base_(begin), end_(end), readEnd_(readEnd), afterBreak_(begin) {
        LoadStretch();
    }

    // The first stop at or after p, or the text's end.
    const unsigned char* NextStop(const unsigned char* p) { return Next(p, false); }
    // The first stop or line end at or after p, or the text's end.
    const unsigned char* NextEvent(const unsigned char* p) { return Next(p, true); }
    // Where the line that holds stop s (the last answer) starts, or floor if that is later.
    const unsigned char* LineStart(const unsigned char* floor, const unsigned char* s) const {
        const std::uint64_t before = bits_[at_].breaks & ((std::uint64_t{1} << (s - base_)) - 1);
        const unsigned char* start = before != 0 ? base_ + 64 - std::countl_zero(before) : afterBreak_;
        return std::max(floor, start);
    }

private:
    // Blocks tested at once: enough to spare a call for each, few enough to stay in the first-level cache.
    static constexpr std::size_t kStretch = 16;

    // Tests the blocks from base_ on: as many whole ones as the text and the readable bytes allow,
    // up to a stretch, or the text's last bytes one at a time.
    void LoadStretch() {
        constexpr auto kBlock = static_cast<std::ptrdiff_t>(byte_blocks::kBlock);
        const std::ptrdiff_t inText = (end_ - base_ + kBlock - 1) / kBlock;
        const std::ptrdiff_t readable = (readEnd_ - base_ - 2) / kBlock;
        const auto count = static_cast<std::size_t>(std::min({inText, readable, std::ptrdiff_t{kStretch}}));
        if (count > 0) {
            carry_ = tests_.blocks(base_, count, bits_, carry_);
        } else {
            bits_[0] = tests_.tail(base_, end_, carry_);
        }
        count_ = std::max<std::size_t>(count, 1);
        at_ = 0;
        // Nothing past the text's end counts.
        const unsigned char* const last = base_ + (count_ - 1) * byte_blocks::kBlock;
        if (end_ - last < kBlock) {
            const std::uint64_t inside = (std::uint64_t{1} << (end_ - last)) - 1;
            bits_[count_ - 1].stops &= inside;
            bits_[count_ - 1].breaks &= inside;
        }
    }
    // On to the next block; false at the text's last.
    bool Advance() {
        if (end_ - base_ <= 64) return false;
        if (bits_[at_].breaks != 0) afterBreak_ = base_ + 64 - std::countl_zero(bits_[at_].breaks);
        base_ += 64;
        if (++at_ == count_) LoadStretch();
        return true;
    }
    const unsigned char* Next(const unsigned char* p, bool withBreaks) {
        if (p >= end_) return end_;
        while (p - base_ >= 64) Advance();
        const ScanBits& here = bits_[at_];
        std::uint64_t bits = (withBreaks ? here.stops | here.breaks : here.stops) & (~std::uint64_t{0} << (p - base_));
        while (bits == 0) {
            if (!Advance()) return end_;
            const ScanBits& next = bits_[at_];
            bits = withBreaks ? next.stops | next.breaks : next.stops;
        }
        return base_ + std::countr_zero(bits);
    }

    BlockTests tests_;
    const unsigned char* base_;  // the block of bits_[at_]
    const unsigned char* end_;
    const unsigned char* readEnd_;
    const unsigned char* afterBreak_;  // just after the last line end before base_, or the text's start
    ScanBits bits_[kStretch];
    std::size_t at_ = 0;
    std::size_t count_ = 0;
    bool carry_ = false;
};

}  // namespace nanakamado::scan_blocks
