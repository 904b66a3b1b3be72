// The bigram name model: which symbol follows which in the listed words, and the length
// limits that generation applies.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/progress.h"
#include "model/length_limits.h"
#include "text/katakana_tables.h"

namespace nanakamado {

struct NameModel {
    using Row = std::array<std::int64_t, kMatrixSize>;
    using Matrix = std::vector<Row>;  // kMatrixSize rows, on the heap: the model is half a megabyte

    Matrix BigramCounts = Matrix(kMatrixSize);
    Matrix CumulativeCounts = Matrix(kMatrixSize);  // running sums of each row; column 186 holds the row total
    std::int32_t EstimatedMinLength = 0;
    std::int32_t EstimatedMaxLength = 0;
    std::int32_t MinLength = kNoLengthLimit;
    std::int32_t MaxLength = 0;
    std::int32_t MaxSeparators = 0;
    std::int64_t Words = 0;  // lines counted (non-empty after normalisation)
    std::int64_t Parts = 0;

    std::int64_t RowTotal(int symbol) const {
        return CumulativeCounts[static_cast<std::size_t>(symbol)][kMatrixSize - 1];
    }
    // True when no word was counted: there is nothing to walk.
    bool Empty() const { return RowTotal(kBoundarySymbol) == 0; }
};

// 1.8 times the mean part length (total ÷ parts, rounded to a double through a 64-bit mantissa),
// the product rounded to a 64-bit mantissa with 1.8 held to that precision, then truncated:
// x87 extended arithmetic, done in integers so that every compiler and platform agrees.
// 25 characters in 9 parts give 4, since the extended 1.8 lies just below 1.8.
std::int32_t EstimateMaxLength(std::int64_t totalPartLength, std::int64_t parts);

// Counts word lines one at a time; Finish() makes the model from what was counted so far,
// so a stopped analysis still gives a model whose every reachable row leads back to the end.
class NameModelBuilder {
public:
    NameModelBuilder();
    void AddLine(std::u16string_view line);
    // Fills model (whose old contents are discarded) from the lines added and the limits.
    void Finish(const LengthLimits& limits, NameModel& model) const;
    std::int64_t LinesAdded() const { return lines_; }

private:
    NameModel::Matrix counts_ = NameModel::Matrix(kMatrixSize);
    std::int64_t lines_ = 0;
    std::int64_t words_ = 0;
    std::int64_t shortestPart_ = kNoLengthLimit;
    std::int64_t totalPartLength_ = 0;
    std::int64_t parts_ = 0;
    std::int32_t maxSeparators_ = 0;
    std::u16string normalised_;
};

// Builds a model over all lines; when progress asks to stop, from the lines counted so far.
void BuildNameModel(const std::vector<std::u16string>& lines, const LengthLimits& limits, NameModel& model,
                    const ProgressFn& progress = {});

}  // namespace nanakamado
