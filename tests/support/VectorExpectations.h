#pragma once

#include "platform/math/Vector.h"

#include <gtest/gtest.h>

/// Expects each component of `actual` within `tolerance` of `expected`, reporting the component
/// that is off.
inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
