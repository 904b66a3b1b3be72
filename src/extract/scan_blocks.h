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

// The block tests of one encoding: a stretch of whole blocks, and the text's last bytes; and the
// bytes of each of its word characters.
struct BlockTests {
    byte_blocks::ScanBlocksFn blocks;
    ScanBits (*tail)(const unsigned char* p, const unsigned char* end, bool& carry);
    unsigned wordCharacterBytes;
};

inline BlockTests Utf8BlockTests() {
    return {byte_blocks::Utf8ScanBlocks(), byte_blocks::Utf8ScanTail, 3};
}
inline BlockTests Cp932BlockTests() {
    return {byte_blocks::Cp932ScanBlocks(), byte_blocks::Cp932ScanTail, 2};
}

// A run of word characters: where it ends, and whether its bytes make the word as they stand
// (no ・ or ー first, none straight after another).
struct WordRun {
    const unsigned char* end;
    bool asItStands;
};

// Blocks tested at once: enough to spare a call for each, few enough to stay in the first-level cache.
constexpr std::size_t kStretch = 16;

// The bits of a stretch of blocks. Kept apart from the cursor, whose own few values then stay in
// the processor's registers while the block tests write these.
struct Stretch {
    ScanBits bits[kStretch];
};

// A cursor over a text's blocks, which only moves forward: every position asked about lies at or
// after the block of the last answer. Its functions are inlined, every one, so that its values
// stay in registers through the scan (a call that sees the cursor would keep them in memory).
class StopCursor {
public:
    // The text [begin, end); the bytes up to readEnd (at or after end) may be read.
    StopCursor(const unsigned char* begin, const unsigned char* end, const unsigned char* readEnd, BlockTests tests,
               Stretch& stretch)
        : tests_(tests), bits_(stretch.bits), base_(begin), end_(end), readEnd_(readEnd), afterBreak_(begin) {
        LoadStretch();
    }

    // The first stop at or after p, or the text's end.
    [[gnu::always_inline]] const unsigned char* NextStop(const unsigned char* p) { return Next(p, false); }
    // The first stop or line end at or after p, or the text's end.
    [[gnu::always_inline]] const unsigned char* NextEvent(const unsigned char* p) { return Next(p, true); }
    // The run of word characters from s, which starts one and lies in the block of the last
    // answer; the cursor moves on to the block where the run ends.
    [[gnu::always_inline]] WordRun RunFrom(const unsigned char* s) {
        const unsigned step = tests_.wordCharacterBytes;
        // Bits 0, step, 2 × step, …: the characters of a run, which follow one another.
        const std::uint64_t pattern = step == 3 ? 0x9249249249249249ULL : 0x5555555555555555ULL;
        auto at = static_cast<unsigned>(s - base_);
        bool asItStands = ((bits_[at_].marks >> at) & 1) == 0;
        bool lastIsMark = false;  // the run's character before the block
        for (;;) {
            const ScanBits& here = bits_[at_];
            // The first place of the pattern from `at` on that holds no word character; the
            // places past the block count as such.
            const std::uint64_t missing = ~(here.words >> at) & pattern;
            const unsigned stop =
                at + (missing != 0 ? static_cast<unsigned>(std::countr_zero(missing)) : 64 + (step == 3 ? 2 : 0));
            const std::uint64_t run =
                (pattern << at) & (stop >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << stop) - 1);
            const std::uint64_t marks = here.marks & run;
            if ((marks & (marks >> step)) != 0 || (lastIsMark && ((marks >> at) & 1) != 0)) asItStands = false;
            if (stop < 64) return {base_ + stop, asItStands};
            const unsigned char* const runEnd = base_ + stop;
            lastIsMark = ((marks >> (stop - step)) & 1) != 0;
            if (!Advance()) return {runEnd, asItStands};
            at = stop - 64;
        }
    }
    // Where the line that holds stop s (the last answer) starts, or floor if that is later.
    [[gnu::always_inline]] const unsigned char* LineStart(const unsigned char* floor, const unsigned char* s) const {
        std::uint64_t before = bits_[at_].breaks & ((std::uint64_t{1} << (s - base_)) - 1);
        const unsigned char* block = base_;
        // Line ends are looked for back from s: in its block, in the stretch's blocks before it
        // down to floor, then before the stretch.
        for (std::size_t k = at_; before == 0; before = bits_[k].breaks) {
            if (block <= floor) return floor;
            if (k == 0) return std::max(floor, afterBreak_);
            --k;
            block -= 64;
        }
        return std::max(floor, block + 64 - std::countl_zero(before));
    }

private:
    // Tests the blocks from base_ on: as many whole ones as the text and the readable bytes allow,
    // up to a stretch, or the text's last bytes one at a time; the work in a function that does
    // not see the cursor.
    [[gnu::always_inline]] void LoadStretch() {
        // The last line end of the stretch before.
        for (std::size_t k = count_; k > 0; --k) {
            const std::uint64_t breaks = bits_[k - 1].breaks;
            if (breaks != 0) {
                afterBreak_ = base_ - (count_ - k) * byte_blocks::kBlock - std::countl_zero(breaks);
                break;
            }
        }
        const Loaded loaded = Load(tests_, bits_, base_, end_, readEnd_, carry_);
        count_ = loaded.count;
        carry_ = loaded.carry;
        at_ = 0;
    }
    struct Loaded {
        std::size_t count;
        bool carry;
    };
    static Loaded Load(BlockTests tests, ScanBits* bits, const unsigned char* base, const unsigned char* end,
                       const unsigned char* readEnd, bool carry) {
        constexpr auto kBlock = static_cast<std::ptrdiff_t>(byte_blocks::kBlock);
        const std::ptrdiff_t inText = (end - base + kBlock - 1) / kBlock;
        const std::ptrdiff_t readable = (readEnd - base - 2) / kBlock;
        auto count = static_cast<std::size_t>(std::min({inText, readable, std::ptrdiff_t{kStretch}}));
        if (count > 0) {
            carry = tests.blocks(base, count, bits, carry);
        } else {
            bits[0] = tests.tail(base, end, carry);
            count = 1;
        }
        // Nothing past the text's end counts, nor a word character that runs past it.
        const unsigned char* const last = base + (count - 1) * byte_blocks::kBlock;
        const std::ptrdiff_t wholeWords = end - last - tests.wordCharacterBytes + 1;
        if (wholeWords < kBlock) {
            const std::uint64_t inside =
                end - last >= kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << (end - last)) - 1;
            const std::uint64_t words = wholeWords > 0 ? (std::uint64_t{1} << wholeWords) - 1 : 0;
            ScanBits& lastBits = bits[count - 1];
            lastBits.stops &= inside & (words | ~lastBits.words);
            lastBits.breaks &= inside;
            lastBits.words &= words;
            lastBits.marks &= words;
        }
        return {count, carry};
    }
    // On to the next block; false at the text's last.
    [[gnu::always_inline]] bool Advance() {
        if (end_ - base_ <= 64) return false;
        base_ += 64;
        if (++at_ == count_) LoadStretch();
        return true;
    }
    [[gnu::always_inline]] const unsigned char* Next(const unsigned char* p, bool withBreaks) {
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
    ScanBits* bits_;
    const unsigned char* base_;  // the block of bits_[at_]
    const unsigned char* end_;
    const unsigned char* readEnd_;
    const unsigned char* afterBreak_;  // just after the last line end before the stretch, or the text's start
    std::size_t at_ = 0;
    std::size_t count_ = 0;
    bool carry_ = false;
};

}  // namespace nanakamado::scan_blocks
