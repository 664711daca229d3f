#pragma once

#include "platform/math/Colour.h"

#include <gtest/gtest.h>

/// Expects each channel of `actual`, alpha included, within `tolerance` of `expected`, reporting
/// the channel that is off.
inline void ExpectColourNear(Colour actual, Colour expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}
