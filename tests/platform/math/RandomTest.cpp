/*
 * Seeds the random generator and checks what the integer and float draws return: an integer range
 * includes its minimum but not its maximum, a float draw stays within its bounds, and the same
 * seed repeats the same numbers. The generator is state shared by free functions, so each test
 * seeds it before drawing.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace {

std::vector<int> Draws(int count) {
    std::vector<int> draws;
    draws.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        draws.push_back(RandomIndex(0, 1000));
    }
    return draws;
}

} // namespace

TEST(RandomTest, IndexCoversExactlyTheHalfOpenRange) {
    SeedRandom(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int index = RandomIndex(-2, 3);
        ASSERT_GE(index, -2);
        ASSERT_LT(index, 3);
        seen.insert(index);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    EXPECT_EQ(RandomIndex(4, 5), 4);
    // The width of this range, 2^32 - 1, does not fit in an int.
    const int wide = RandomIndex(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, EmptyRangesGiveTheMinimumWithoutDrawing) {
    SeedRandom(7);
    // Reference run: the same seed, with no empty range asked for first.
    const std::vector<int> expected = Draws(5);

    SeedRandom(7);
    EXPECT_EQ(RandomIndex(5, 5), 5);
    EXPECT_EQ(RandomIndex(5, 2), 5);
    EXPECT_EQ(RandomRange(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(RandomRange(5.0f, 1.0f), 5.0f);
    EXPECT_EQ(Draws(5), expected) << "an empty range must not move the sequence on";
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
    SeedRandom(1234);
    const std::vector<int> first = Draws(20);
    SeedRandom(1234);
    EXPECT_EQ(Draws(20), first);
    SeedRandom(4321);
    EXPECT_NE(Draws(20), first);
}

TEST(RandomTest, RangeStaysWithinItsBounds) {
    SeedRandom(99);
    for (int i = 0; i < 1000; ++i) {
        const float value = RandomRange(-2.0f, 0.5f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 0.5f);
    }
}
