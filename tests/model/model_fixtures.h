// Length limits for the model tests, chosen as given.
#pragma once

#include <cstdint>

#include "model/length_limits.h"

namespace nanakamado::test {

inline LengthLimits Limits(LengthMode minMode, std::int32_t minLength, LengthMode maxMode, std::int32_t maxLength) {
    return LengthLimits{minMode, maxMode, minLength, maxLength};
}

}  // namespace nanakamado::test
