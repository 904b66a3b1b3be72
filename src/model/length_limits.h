// The length limits that generation applies to each part of a name: estimated from the word
// list, fixed, or none, chosen for each end on its own.
#pragma once

#include <cstdint>

namespace nanakamado {

// A lower limit no part meets, or an upper limit every part meets.
inline constexpr std::int32_t kNoLengthLimit = 2147483647;

enum class LengthMode { Estimate, Fixed, None };

struct LengthLimits {
    LengthMode minMode = LengthMode::Estimate;
    LengthMode maxMode = LengthMode::Estimate;
    std::int32_t minLength = 0;  // characters, when minMode is Fixed
    std::int32_t maxLength = 0;  // characters, when maxMode is Fixed
};

}  // namespace nanakamado
