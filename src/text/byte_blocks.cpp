/*
 * Runs the same block tests in plain, SSE2, AVX2 or AVX-512 form, chosen at run time. Each
 * namespace defines the same small set of operations and then includes byte_block_tests.inc, which
 * is compiled against them. A table indexed by the Vectors value holds the resulting functions;
 * the first use stores the widest form the processor runs in one atomic index, which UseVectors
 * can replace, and the public functions go through it. The two tail functions work byte by byte,
 * whichever form is chosen, and stop at the end of the text.
 */
#include "text/byte_blocks.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "text/word_characters.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// SSE2 belongs to the x86-64 baseline, so this form needs no function attribute and no check at
// run time.
#define NANAKAMADO_BYTE_BLOCKS_SSE2 1
#endif
// Wider vectors through function attributes, which GCC and clang have: only the functions that
// carry one use those instructions, and only once the processor has said it runs them.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define NANAKAMADO_BYTE_BLOCKS_WIDE 1
#endif

namespace nanakamado::byte_blocks {

using namespace word_bytes;

// A byte at a time, where no vector unit is known; the reference the others are compared with.
namespace plain {
#define NANAKAMADO_VECTORS_TARGET
constexpr std::size_t kWidth = 16;
// Takes the place of the vector or mask that the other forms return, so that the shared tests
// combine results through And and Or here as well.
struct Pass {
    bool pass;
};
inline Pass Equal(unsigned char v, unsigned char b) {
    return {v == b};
}
inline Pass InRange(unsigned char v, unsigned char low, unsigned char high) {
    return {v >= low && v <= high};
}
inline Pass AtLeast(unsigned char v, unsigned char low) {
    return {v >= low};
}
inline Pass HighBit(unsigned char v) {
    return {v >= 0x80};
}
inline Pass And(Pass a, Pass b) {
    return {a.pass && b.pass};
}
inline Pass Or(Pass a, Pass b) {
    return {a.pass || b.pass};
}
template <typename Test>
std::uint64_t ChunkMask(const unsigned char* q, Test test) {
    // Bit i stands for the byte at q[i], judged with the two bytes after it: passes at 0 and 3
    // give 9. The last step reads q[17], so 18 bytes must be readable for a chunk of 16.
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < kWidth; ++i) {
        if (test(q[i], q[i + 1], q[i + 2]).pass) mask |= std::uint64_t{1} << i;
    }
    return mask;
}
inline int CountSet(std::uint64_t m) {
    return CountBits(m);
}
#include "text/byte_block_tests.inc"
#undef NANAKAMADO_VECTORS_TARGET
}  // namespace plain

#ifdef NANAKAMADO_BYTE_BLOCKS_SSE2
// Sixteen bytes a vector; a test gives 0xFF where the byte passes.
namespace sse2 {
#define NANAKAMADO_VECTORS_TARGET
constexpr std::size_t kWidth = 16;
using Bytes = __m128i;
inline Bytes Load(const unsigned char* p) {
    // An unaligned load is required: ChunkMask loads at q, q + 1 and q + 2, which cannot all be
    // aligned.
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline Bytes Equal(Bytes v, unsigned char b) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b)));
}
// No unsigned comparison in SSE2: the byte minus low is at most high - low where its minimum
// with that bound is itself.
inline Bytes InRange(Bytes v, unsigned char low, unsigned char high) {
    // The subtraction wraps, which puts bytes below low above the bound. For 0x40 to 0x7E the
    // bound is 0x3E: 0x41 gives 1 and passes, 0x30 gives 0xF0 and fails. low must not exceed high.
    const Bytes offset = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(low)));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(high - low))), offset);
}
inline Bytes AtLeast(Bytes v, unsigned char low) {
    // The larger of v and low is v itself exactly where v is at least low.
    return _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(low))), v);
}
// Bytes from 0x80 up: the vector itself, whose top bits are what the mask takes.
inline Bytes HighBit(Bytes v) {
    // A passing byte is therefore not 0xFF here. And and Or work bit by bit, so the top bit stays
    // right when this is combined with a comparison, but the lower bits mean nothing.
    return v;
}
inline Bytes And(Bytes a, Bytes b) {
    return _mm_and_si128(a, b);
}
inline Bytes Or(Bytes a, Bytes b) {
    return _mm_or_si128(a, b);
}
template <typename Test>
std::uint64_t ChunkMask(const unsigned char* q, Test test) {
    // The three loads, each one byte further on, line every byte up with the two that follow it,
    // so one test judges 16 starting positions. It reads 18 bytes from q.
    return static_cast<std::uint16_t>(_mm_movemask_epi8(test(Load(q), Load(q + 1), Load(q + 2))));
}
inline int CountSet(std::uint64_t m) {
    return CountBits(m);
}
#include "text/byte_block_tests.inc"
#undef NANAKAMADO_VECTORS_TARGET
}  // namespace sse2
#endif

#ifdef NANAKAMADO_BYTE_BLOCKS_WIDE
// Thirty-two bytes a vector, as SSE2 does sixteen.
namespace avx2 {
// The intrinsics can only be inlined into functions that carry a matching target, so each helper
// here needs the attribute. The macro is undefined after the include so that the next namespace
// can set its own.
#define NANAKAMADO_VECTORS_TARGET __attribute__((target("avx2,popcnt")))
constexpr std::size_t kWidth = 32;
using Bytes = __m256i;
NANAKAMADO_VECTORS_TARGET inline Bytes Load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
NANAKAMADO_VECTORS_TARGET inline Bytes Equal(Bytes v, unsigned char b) {
    return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(b)));
}
NANAKAMADO_VECTORS_TARGET inline Bytes InRange(Bytes v, unsigned char low, unsigned char high) {
    const Bytes offset = _mm256_sub_epi8(v, _mm256_set1_epi8(static_cast<char>(low)));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(static_cast<char>(high - low))), offset);
}
NANAKAMADO_VECTORS_TARGET inline Bytes AtLeast(Bytes v, unsigned char low) {
    return _mm256_cmpeq_epi8(_mm256_max_epu8(v, _mm256_set1_epi8(static_cast<char>(low))), v);
}
NANAKAMADO_VECTORS_TARGET inline Bytes HighBit(Bytes v) {
    return v;
}
NANAKAMADO_VECTORS_TARGET inline Bytes And(Bytes a, Bytes b) {
    return _mm256_and_si256(a, b);
}
NANAKAMADO_VECTORS_TARGET inline Bytes Or(Bytes a, Bytes b) {
    return _mm256_or_si256(a, b);
}
template <typename Test>
NANAKAMADO_VECTORS_TARGET inline std::uint64_t ChunkMask(const unsigned char* q, Test test) {
    // The mask comes back as a signed int. Without the cast, a pass at byte 31 would be
    // sign-extended and set the upper 32 bits as well. The loads read 34 bytes from q.
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(test(Load(q), Load(q + 1), Load(q + 2))));
}
NANAKAMADO_VECTORS_TARGET inline int CountSet(std::uint64_t m) {
    // The target names popcnt, so this may become that single instruction; ProcessorRuns asks for
    // popcnt for the same reason.
    return __builtin_popcountll(m);
}
#include "text/byte_block_tests.inc"
#undef NANAKAMADO_VECTORS_TARGET
}  // namespace avx2

// AVX-512's comparisons into bit masks, on 32-byte vectors: the 64-byte ones would slow the
// processor's clock down on many of the processors that have them, for all the code around.
namespace avx512 {
// avx512bw brings the byte comparisons into masks, avx512vl their 32-byte form; both are needed.
#define NANAKAMADO_VECTORS_TARGET __attribute__((target("avx512bw,avx512vl,popcnt")))
constexpr std::size_t kWidth = 32;
using Bytes = __m256i;
using Mask = __mmask32;
NANAKAMADO_VECTORS_TARGET inline Bytes Load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
NANAKAMADO_VECTORS_TARGET inline Mask Equal(Bytes v, unsigned char b) {
    return _mm256_cmpeq_epi8_mask(v, _mm256_set1_epi8(static_cast<char>(b)));
}
NANAKAMADO_VECTORS_TARGET inline Mask InRange(Bytes v, unsigned char low, unsigned char high) {
    // An unsigned comparison exists here, so the minimum is not needed, but the wrapping
    // subtraction still turns two bounds into one.
    return _mm256_cmple_epu8_mask(_mm256_sub_epi8(v, _mm256_set1_epi8(static_cast<char>(low))),
                                  _mm256_set1_epi8(static_cast<char>(high - low)));
}
NANAKAMADO_VECTORS_TARGET inline Mask AtLeast(Bytes v, unsigned char low) {
    return _mm256_cmpge_epu8_mask(v, _mm256_set1_epi8(static_cast<char>(low)));
}
NANAKAMADO_VECTORS_TARGET inline Mask HighBit(Bytes v) {
    // Collects the top bit of each byte, so that the result is a Mask like that of the other
    // tests.
    return _mm256_movepi8_mask(v);
}
NANAKAMADO_VECTORS_TARGET inline Mask And(Mask a, Mask b) {
    return a & b;
}
NANAKAMADO_VECTORS_TARGET inline Mask Or(Mask a, Mask b) {
    return a | b;
}
template <typename Test>
NANAKAMADO_VECTORS_TARGET inline std::uint64_t ChunkMask(const unsigned char* q, Test test) {
    // The test already gives one bit a byte, so no step from vector to mask is needed.
    return static_cast<std::uint32_t>(test(Load(q), Load(q + 1), Load(q + 2)));
}
NANAKAMADO_VECTORS_TARGET inline int CountSet(std::uint64_t m) {
    return __builtin_popcountll(m);
}
#include "text/byte_block_tests.inc"
#undef NANAKAMADO_VECTORS_TARGET
}  // namespace avx512
#endif

namespace {

// One form's entry points. An entry whose pointers are null marks a form this build does not have;
// Runs looks at utf8Scan for that.
struct BlockTests {
    ScanBlocksFn utf8Scan;
    ScanBlocksFn cp932Scan;
    std::size_t (*countPlainUtf8)(const unsigned char*, const unsigned char*, std::size_t&);
    std::size_t (*countUtf8Leads)(const unsigned char*, const unsigned char*);
};

// Fills the fields by position, so the order must be that of BlockTests: the two scans have the
// same type, and swapping them would still compile.
#define NANAKAMADO_BLOCK_TESTS(vectors)                                                                     \
    BlockTests {                                                                                            \
        vectors::Utf8ScanBlocks, vectors::Cp932ScanBlocks, vectors::CountPlainUtf8, vectors::CountUtf8Leads \
    }

// Those of each Vectors value, in its order; none where this build has none.
constexpr BlockTests kBlockTests[] = {
    NANAKAMADO_BLOCK_TESTS(plain),
#ifdef NANAKAMADO_BYTE_BLOCKS_SSE2
    NANAKAMADO_BLOCK_TESTS(sse2),
#else
    BlockTests{},
#endif
#ifdef NANAKAMADO_BYTE_BLOCKS_WIDE
    NANAKAMADO_BLOCK_TESTS(avx2),
    NANAKAMADO_BLOCK_TESTS(avx512),
#else
    BlockTests{},
    BlockTests{},
#endif
};
#undef NANAKAMADO_BLOCK_TESTS

// Ordered from narrowest to widest, which WidestRunnable relies on.
constexpr Vectors kAllVectors[] = {Vectors::Plain, Vectors::Sse2, Vectors::Avx2, Vectors::Avx512};

bool ProcessorRuns(Vectors vectors) {
    switch (vectors) {
        case Vectors::Plain: return true;
        case Vectors::Sse2: return true;  // built only where the baseline has it
#ifdef NANAKAMADO_BYTE_BLOCKS_WIDE
        // The processor's word, and the system's that it keeps the wide registers across switches.
        case Vectors::Avx2: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
        // Every feature in the target attribute of the avx512 namespace is asked for, as the
        // compiler may use any of them there.
        case Vectors::Avx512:
            return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                   __builtin_cpu_supports("popcnt");
#else
        default: return false;
#endif
    }
    return false;
}

Vectors WidestRunnable() {
#ifdef NANAKAMADO_BYTE_BLOCKS_WIDE
    // Fills in the data that __builtin_cpu_supports reads, in case a static initialiser gets here
    // before the runtime's start-up code has done so.
    __builtin_cpu_init();
#endif
    Vectors widest = Vectors::Plain;
    for (Vectors vectors : kAllVectors) {
        // The last one that runs wins: with AVX2 but no AVX-512 the result is Avx2.
        if (Runs(vectors)) widest = vectors;
    }
    return widest;
}

// The index into kBlockTests, equal to the Vectors value, or -1 until a choice is made.
std::atomic<int> chosen{-1};

const BlockTests& Chosen() {
    int index = chosen.load(std::memory_order_relaxed);
    if (index < 0) {
        index = static_cast<int>(WidestRunnable());
        // Threads that find -1 together each work out the same index. Relaxed order is enough,
        // since the index points into a constant table and no other data is published with it.
        chosen.store(index, std::memory_order_relaxed);
    }
    return kBlockTests[index];
}

}  // namespace

const char* VectorsName(Vectors vectors) {
    switch (vectors) {
        case Vectors::Plain: return "plain";
        case Vectors::Sse2: return "SSE2";
        case Vectors::Avx2: return "AVX2";
        case Vectors::Avx512: return "AVX-512";
    }
    return "?";
}

bool Runs(Vectors vectors) {
    // The table is asked first, so the processor is not consulted about a form that was not built.
    return kBlockTests[static_cast<int>(vectors)].utf8Scan != nullptr && ProcessorRuns(vectors);
}

std::vector<Vectors> RunnableVectors() {
    std::vector<Vectors> runnable;
    for (Vectors vectors : kAllVectors) {
        if (Runs(vectors)) runnable.push_back(vectors);
    }
    return runnable;
}

Vectors ChosenVectors() {
    // Called for its effect: it makes the choice if there is none, so that the load below cannot
    // return -1.
    Chosen();
    return static_cast<Vectors>(chosen.load(std::memory_order_relaxed));
}

void UseVectors(Vectors vectors) {
    // Thrown before the store, so a refused form leaves the earlier choice in place.
    if (!Runs(vectors)) throw std::invalid_argument(std::string("vectors not runnable here: ") + VectorsName(vectors));
    chosen.store(static_cast<int>(vectors), std::memory_order_relaxed);
}

ScanBlocksFn Utf8ScanBlocks() {
    // The caller holds a plain function pointer: a later UseVectors does not change one already
    // fetched.
    return Chosen().utf8Scan;
}

ScanBlocksFn Cp932ScanBlocks() {
    return Chosen().cp932Scan;
}

std::size_t CountPlainUtf8(const unsigned char* p, const unsigned char* end, std::size_t& sequences) {
    return Chosen().countPlainUtf8(p, end, sequences);
}

std::size_t CountUtf8Leads(const unsigned char* p, const unsigned char* end) {
    return Chosen().countUtf8Leads(p, end);
}

// The flag is unused: each position is judged from its own three bytes, so nothing passes from one
// call to the next, unlike in Cp932ScanTail.
ScanBits Utf8ScanTail(const unsigned char* p, const unsigned char* end, bool&) {
    ScanBits bits;
    const auto n = std::min<std::ptrdiff_t>(end - p, kBlock);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const unsigned char* q = p + i;
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (IsLineBreak(*q)) bits.breaks |= bit;
        if (*q == 0) {
            bits.breaks |= bit;
            bits.stops |= bit;
        }
        // No three-byte character fits any more, but line breaks and zeros have been noted above.
        // With five bytes left, positions 0 to 2 are tested for characters, 3 and 4 are not.
        if (end - q < 3) continue;
        const bool mark = IsUtf8Mark(q[0], q[1], q[2]);
        const bool word = IsUtf8WordCharacter(q[0], q[1], q[2]);
        // As loose as the block tests (see there).
        const bool halfWidth =
            q[0] == kUtf8HalfWidthLow.lead &&
            ((q[1] == kUtf8HalfWidthLow.second && q[2] >= kUtf8HalfWidthLow.low) || q[1] == kUtf8HalfWidthHigh.second);
        if (mark) bits.marks |= bit;
        if (word) bits.words |= bit;
        // The half-width test reaches only stops, so its looseness can add a stop but never a word
        // bit. A mark alone sets no stop.
        if (word || halfWidth) bits.stops |= bit;
    }
    return bits;
}

ScanBits Cp932ScanTail(const unsigned char* p, const unsigned char* end, bool& carry) {
    ScanBits bits;
    const auto n = std::min<std::ptrdiff_t>(end - p, kBlock);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // Breaks and zeros can be looked for without following pairs, because Shift-JIS trail
        // bytes start at 0x40.
        if (IsLineBreak(p[i])) bits.breaks |= std::uint64_t{1} << i;
        if (p[i] == 0) {
            bits.breaks |= std::uint64_t{1} << i;
            bits.stops |= std::uint64_t{1} << i;
        }
    }
    // With carry set, the first byte is the trail of a pair begun in the block before and must not
    // be read as a character.
    std::ptrdiff_t i = carry ? 1 : 0;
    while (i < n) {
        const unsigned char b = p[i];
        const std::uint64_t bit = std::uint64_t{1} << i;
        // The trail may lie just past the block, as long as it is before end. A lead without a
        // valid trail counts as a single byte.
        const bool pair = IsCp932Lead(b) && end - p - i >= 2 && IsCp932Trail(p[i + 1]);
        if (pair) {
            const unsigned char t = p[i + 1];
            const bool mark = IsCp932Mark(b, t);
            const bool word = IsCp932WordCharacter(b, t);
            if (mark) bits.marks |= bit;
            if (word) {
                bits.words |= bit;
                bits.stops |= bit;
            }
        } else if (IsCp932HalfWidth(b)) {
            bits.stops |= bit;
        }
        // A pair is stepped over whole, since its trail can have the value of a lead or of a
        // half-width character. The bits are set at the lead's position only.
        i += pair ? 2 : 1;
    }
    // A pair that starts at n - 1 leaves i at n + 1, so the next block must skip its first byte.
    // With no bytes at all, carry keeps its value.
    carry = i > n;
    return bits;
}

}  // namespace nanakamado::byte_blocks
