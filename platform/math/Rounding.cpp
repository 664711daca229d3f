#include "platform/math/Rounding.h"

#include <cmath>
#include <limits>

namespace {

// Converting a float outside the int range to int is undefined behaviour, so whole numbers are
// range-checked first. -2^31 is exactly representable as a float; 2^31 (INT_MAX rounded) is not an int.
int SaturateToInt(float whole) {
    constexpr float upperLimit = static_cast<float>(std::numeric_limits<int>::max()); // 2^31
    constexpr float lowerLimit = static_cast<float>(std::numeric_limits<int>::min()); // -2^31
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= upperLimit) {
        return std::numeric_limits<int>::max();
    }
    if (whole <= lowerLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

} // namespace

int RoundToEven(float v) {
    return SaturateToInt(RoundToEvenFloat(v));
}

int WholePart(float v) {
    return SaturateToInt(std::trunc(v));
}

float RoundToEvenFloat(float v) {
    // The default floating-point rounding mode rounds halves to even; nothing in the game changes it.
    return std::nearbyint(v);
}
