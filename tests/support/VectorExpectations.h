#pragma once

#include "platform/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>

/// Expects each component of `actual` within `tolerance` of `expected`, reporting the component
/// that is off.
inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Compares Euler angles in degrees on the circle, so that 359.9999 matches 0 and 350 matches -10.
/// Angles read back through a rotation carry float error: a hundredth of a degree unless told.
inline ::testing::AssertionResult EulerNear(Vec3 actual, Vec3 expected, float tolerance = 1e-2f) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(std::remainder(actual[i] - expected[i], 360.0f)) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
