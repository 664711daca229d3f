/*
 * Checks the float rounding helpers on halves, limits and special values. RoundToEven and
 * WholePart return an int, clamp to the int range and turn NaN into 0, while RoundToEvenFloat
 * stays in float and lets large values, infinities and NaN through.
 */
#include "platform/math/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(RoundingTest, RoundsHalvesToEvenAndTruncatesTowardsZero) {
    constexpr int IntMax = std::numeric_limits<int>::max();
    constexpr int IntMin = std::numeric_limits<int>::min();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        int rounded;
        int whole;
    };
    // Exact halves go to the even neighbour: 12.5 to 12, 37.5 to 38. Converting NaN or an
    // out-of-range float to int is undefined in C++, so those inputs need handling before the
    // cast.
    const Case cases[] = {
        {0.0f, 0, 0},
        {0.5f, 0, 0},
        {1.5f, 2, 1},
        {2.5f, 2, 2},
        {12.5f, 12, 12},
        {37.5f, 38, 37},
        {59.5f, 60, 59},
        {60.5f, 60, 60},
        {-0.5f, 0, 0},
        {-1.5f, -2, -1},
        {-2.5f, -2, -2},
        {2.9f, 3, 2},
        {-2.9f, -3, -2},
        {2.4999998f, 2, 2},
        {0.49999997f, 0, 0}, // adding 0.5 and flooring would give 1
        {8388609.0f, 8388609, 8388609},
        {2147483520.0f, 2147483520, 2147483520}, // the largest float below 2^31
        {2147483648.0f, IntMax, IntMax},
        {1e10f, IntMax, IntMax},
        {Infinity, IntMax, IntMax},
        {-2147483648.0f, IntMin, IntMin},
        {-1e10f, IntMin, IntMin},
        {-Infinity, IntMin, IntMin},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToEven(c.v), c.rounded) << "v " << c.v;
        EXPECT_EQ(WholePart(c.v), c.whole) << "v " << c.v;
    }
}

TEST(RoundingTest, FloatRoundingKeepsSpecialValues) {
    EXPECT_EQ(RoundToEvenFloat(2.5f), 2.0f);
    EXPECT_EQ(RoundToEvenFloat(3.5f), 4.0f);
    EXPECT_EQ(RoundToEvenFloat(1e10f), 1e10f);
    EXPECT_EQ(RoundToEvenFloat(-std::numeric_limits<float>::infinity()),
              -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(RoundToEvenFloat(std::numeric_limits<float>::quiet_NaN())));
}
