/*
 * Turns word lines into counts of which symbol follows which, their running row sums, and the
 * limits on part length. The builder keeps only totals as lines come in; finishing copies them
 * into a model and leaves the builder unchanged, so more lines can follow. The integer arithmetic
 * serves the estimate of the longest part: it divides, rounds half to even at each precision,
 * multiplies, and truncates only at the end.
 */
#include "model/name_model.h"

#include <algorithm>
#include <bit>

#include "model/wide_multiply.h"
#include "text/normalise.h"
#include "text/word_symbols.h"

namespace nanakamado {
namespace {

// value = mantissa × 2^exponent
struct Binary {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

// Shifting a 64-bit value by 64 is undefined, so the full mask is a case of its own.
std::uint64_t LowMask(int bits) {
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

// Round half to even, given the bit after the kept ones (guard) and whether any further bit is set.
Binary RoundKept(std::uint64_t kept, int exponent, bool guard, bool sticky, int bits) {
    // An exact half (guard set, sticky clear) goes up only from an odd value: binary 101 and a
    // half becomes 110, while 100 and a half stays 100.
    if (guard && (sticky || (kept & 1) != 0)) {
        ++kept;
        // Rounding up all ones carries into one bit too many: with 3 bits, 7 becomes 8, stored as
        // 4 with the exponent one higher. With 64 bits the carry wraps to 0 instead.
        if (bits < 64 ? kept == (std::uint64_t{1} << bits) : kept == 0) {
            kept = std::uint64_t{1} << (bits - 1);
            ++exponent;
        }
    }
    return {kept, exponent};
}

// The quotient num ÷ den rounded to `bits` significant bits (den < 2^62).
Binary RoundQuotient(std::uint64_t num, std::uint64_t den, int bits) {
    // Zero has no leading bit, so the loop that fills up the mantissa would never end.
    if (num == 0) return {};
    std::uint64_t m = num / den;
    std::uint64_t r = num % den;
    const int length = static_cast<int>(std::bit_width(m));
    if (length > bits) {
        const int shift = length - bits;
        const std::uint64_t dropped = m & LowMask(shift);
        const bool guard = ((dropped >> (shift - 1)) & 1) != 0;
        // A remainder of the division lies below the dropped bits, yet still tells an exact half
        // from slightly more.
        const bool sticky = (dropped & LowMask(shift - 1)) != 0 || r != 0;
        return RoundKept(m >> shift, shift, guard, sticky, bits);
    }
    int exponent = 0;
    // One step of binary long division. The remainder stays below den, so with den under 2^62
    // doubling it cannot overflow.
    const auto nextBit = [&] {
        r <<= 1;
        const bool bit = r >= den;
        if (bit) r -= den;
        return bit;
    };
    // For 25 ÷ 9, m starts at 2 with remainder 7; the next two bits are both 1, giving 5 × 2^-1
    // and then 11 × 2^-2, or 2.75. A quotient below 1 starts at 0 and shifts until its first set
    // bit arrives.
    while (static_cast<int>(std::bit_width(m)) < bits) {
        m = (m << 1) | (nextBit() ? 1 : 0);
        --exponent;
    }
    const bool guard = nextBit();
    return RoundKept(m, exponent, guard, r != 0, bits);
}

// Re-rounds a value to fewer significant bits.
Binary RoundTo(Binary value, int bits) {
    const int length = static_cast<int>(std::bit_width(value.mantissa));
    if (length <= bits) return value;
    const int shift = length - bits;
    const std::uint64_t dropped = value.mantissa & LowMask(shift);
    const bool guard = ((dropped >> (shift - 1)) & 1) != 0;
    const bool sticky = (dropped & LowMask(shift - 1)) != 0;
    return RoundKept(value.mantissa >> shift, value.exponent + shift, guard, sticky, bits);
}

// 1.8 with a 64-bit mantissa: 0xE666666666666666 × 2^-63, just below 1.8.
constexpr std::uint64_t kOnePointEight = 0xE666666666666666ULL;

}  // namespace

std::int32_t EstimateMaxLength(std::int64_t totalPartLength, std::int64_t parts) {
    if (parts <= 0 || totalPartLength <= 0) return 0;
    // Rounding first to 64 bits and then to 53 can differ from rounding once, so both steps have
    // to stay.
    const Binary mean =
        RoundTo(RoundQuotient(static_cast<std::uint64_t>(totalPartLength), static_cast<std::uint64_t>(parts), 64), 53);
    std::uint64_t high = 0, low = 0;
    MultiplyWide(mean.mantissa, kOnePointEight, high, low);
    // Round the 128-bit product to 64 significant bits.
    const int length = static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(low));
    // The constant carries a factor of 2^-63, which moves into the exponent here.
    Binary product{low, mean.exponent - 63};
    if (length > 64) {
        const int shift = length - 64;  // 1 … 64
        // A shift of 64 is handled apart because low >> 64 would be undefined.
        const std::uint64_t kept = shift == 64 ? high : (high << (64 - shift)) | (low >> shift);
        const bool guard = shift == 64 ? (low >> 63) != 0 : ((low >> (shift - 1)) & 1) != 0;
        const bool sticky = shift == 64 ? (low & LowMask(63)) != 0 : (low & LowMask(shift - 1)) != 0;
        product = RoundKept(kept, product.exponent + shift, guard, sticky, 64);
    }
    // Truncate toward zero.
    if (product.exponent >= 0) {
        // A value of 2^31 or more does not fit the result and counts as no limit. Testing the
        // exponent first keeps the shift count from going negative.
        if (product.exponent >= 31 || (product.mantissa >> (31 - product.exponent)) != 0) return kNoLengthLimit;
        return static_cast<std::int32_t>(product.mantissa << product.exponent);
    }
    // A 64-bit mantissa times 2^-64 is below 1, so it truncates to 0; the shift below would be
    // undefined for such exponents.
    if (product.exponent <= -64) return 0;
    // A mean of 2.5 gives about 4.5 here, and the shift cuts that to 4.
    return static_cast<std::int32_t>(std::min<std::uint64_t>(product.mantissa >> -product.exponent, kNoLengthLimit));
}

NameModelBuilder::NameModelBuilder() = default;

void NameModelBuilder::AddLine(std::u16string_view line) {
    // Blank lines count towards LinesAdded but not as words, and leave the statistics alone.
    ++lines_;
    const std::u16string_view normalised = NormalisedView(line, normalised_);
    if (normalised.empty()) return;
    ++words_;

    // Parts are measured on the line as spelled, before syllables fold into one symbol.
    std::int32_t separators = 0;
    std::int64_t partLength = 0;
    // Each symbol is counted after the one before it as it comes, the word framed by boundaries.
    std::size_t previous = kBoundarySymbol;
    const auto count = [&](int symbol) {
        // Symbols a, b add boundary to a, a to b, and b to boundary. Each symbol entered is also
        // left, so no walk over these counts gets stuck in an empty row.
        ++counts_[previous][static_cast<std::size_t>(symbol)];
        previous = static_cast<std::size_t>(symbol);
    };
    const auto endPart = [&] {
        shortestPart_ = std::min(shortestPart_, partLength);
        totalPartLength_ += partLength;
        ++parts_;
        partLength = 0;
    };
    const int separator = SymbolIndex(kMiddleDot);
    ForEachWordSymbol(normalised, [&](int symbol, int spelled) {
        if (symbol == separator) {
            ++separators;
            endPart();
        } else {
            // Grows by the spelled length, not by one per symbol, and the separator belongs to no
            // part.
            partLength += spelled;
        }
        count(symbol);
    });
    // The last part has no separator after it, so it is closed here; a word without any separator
    // thus counts as one part.
    endPart();
    count(kBoundarySymbol);
    maxSeparators_ = std::max(maxSeparators_, separators);
}

void NameModelBuilder::Finish(const LengthLimits& limits, NameModel& model) const {
    model.BigramCounts = counts_;
    for (std::size_t r = 0; r < kMatrixSize; ++r) {
        std::int64_t sum = 0;
        for (std::size_t c = 0; c < kMatrixSize; ++c) {
            sum += counts_[r][c];
            // Counts 2, 0, 3 become 2, 2, 5. The last column ends up as the row total that
            // RowTotal reads.
            model.CumulativeCounts[r][c] = sum;
        }
    }
    model.Words = words_;
    model.Parts = parts_;
    model.MaxSeparators = maxSeparators_;
    if (parts_ == 0) {
        // Nothing to learn from: no estimate, and limits no walk will ever meet.
        model.EstimatedMinLength = 0;
        model.EstimatedMaxLength = 0;
    } else {
        // The estimate never goes below 3: a shortest part of 2 gives 3, one of 5 gives 5.
        model.EstimatedMinLength = static_cast<std::int32_t>(std::max<std::int64_t>(shortestPart_, 3));
        model.EstimatedMaxLength = EstimateMaxLength(totalPartLength_, parts_);
    }
    // The mode picks only the limit in force; the estimates stay in the model either way. Without
    // a chosen minimum, parts still need 2 characters.
    switch (limits.minMode) {
        case LengthMode::Estimate: model.MinLength = model.EstimatedMinLength; break;
        case LengthMode::Fixed: model.MinLength = limits.minLength; break;
        case LengthMode::None: model.MinLength = 2; break;
    }
    switch (limits.maxMode) {
        case LengthMode::Estimate: model.MaxLength = model.EstimatedMaxLength; break;
        case LengthMode::Fixed: model.MaxLength = limits.maxLength; break;
        case LengthMode::None: model.MaxLength = kNoLengthLimit; break;
    }
}

void BuildNameModel(const std::vector<std::u16string>& lines, const LengthLimits& limits, NameModel& model,
                    const ProgressFn& progress) {
    NameModelBuilder builder;
    const std::uint64_t total = lines.size();
    for (std::uint64_t i = 0; i < total; ++i) {
        builder.AddLine(lines[i]);
        // Asked after the line is counted, so a stop leaves whole words only, and Finish still
        // makes a usable model from them.
        if (!ReportProgress(progress, i + 1, total)) break;
    }
    builder.Finish(limits, model);
}

}  // namespace nanakamado
