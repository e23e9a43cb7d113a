// numbers.h: rounding and the locale-free number forms of the program's text files.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Rounds to the nearest integer, halves to the even neighbour; saturates at the int32 range; NaN gives 0.
inline int32_t rnd(double v)
{
    if (std::isnan(v)) {
        return 0;
    }
    const double r = std::nearbyint(v);
    if (r >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (r <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(r);
}

} // namespace platform
