/*
 * Checks the colours that ColourGradient::Evaluate returns in Blend and Fixed mode, and the time
 * order its keys are kept in. Colour and alpha come from two separate key lists with their own
 * times, so a sample may lie between two keys of one list and past the end of the other.
 * Evaluation relies on sorted keys: the add calls keep the order, while lists filled directly need
 * SortKeys() first.
 */
#include "platform/math/ColourGradient.h"

#include "tests/support/ColourExpectations.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr Colour Red{1, 0, 0};
constexpr Colour Green{0, 1, 0};
constexpr Colour Blue{0, 0, 1};

struct Sample {
    float t;
    Colour expected;
};

// The alpha keys sit at other times than the colour keys, so that a mix-up of the two lists would
// show in the samples.
ColourGradient RedGreenBlue(GradientMode mode) {
    ColourGradient gradient;
    gradient.mode = mode;
    gradient.AddColourKey(Red, 0.25f);
    gradient.AddColourKey(Green, 0.5f);
    gradient.AddColourKey(Blue, 1.0f);
    gradient.AddAlphaKey(0.0f, 0.2f);
    gradient.AddAlphaKey(1.0f, 0.6f);
    return gradient;
}

} // namespace

TEST(ColourGradientTest, MissingKeysMeanWhiteAndOpaque) {
    const ColourGradient empty;
    EXPECT_EQ(empty.Evaluate(0.0f), Colour::White());
    EXPECT_EQ(empty.Evaluate(0.7f), Colour::White());

    ColourGradient colourOnly;
    colourOnly.AddColourKey(Colour(0.2f, 0.4f, 0.6f, 0.0f), 0.5f);
    EXPECT_EQ(colourOnly.Evaluate(0.1f), Colour(0.2f, 0.4f, 0.6f, 1.0f))
        << "a colour key's alpha is not used";

    ColourGradient alphaOnly;
    alphaOnly.AddAlphaKey(0.25f, 0.5f);
    EXPECT_EQ(alphaOnly.Evaluate(0.9f), Colour(1, 1, 1, 0.25f));
}

TEST(ColourGradientTest, SingleKeyHoldsEverywhereInBothModes) {
    for (GradientMode mode : {GradientMode::Blend, GradientMode::Fixed}) {
        ColourGradient gradient;
        gradient.mode = mode;
        gradient.AddColourKey(Green, 0.3f);
        gradient.AddAlphaKey(0.5f, 0.8f);
        // These times lie before, at and after the colour key, and on both sides of the alpha key
        // at 0.8.
        for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
            EXPECT_EQ(gradient.Evaluate(t), Colour(0, 1, 0, 0.5f)) << "t " << t;
        }
    }
}

TEST(ColourGradientTest, BlendInterpolatesBetweenNeighbours) {
    // At 0.375 the colour is halfway from red (0.25) to green (0.5), and the alpha is (0.375 -
    // 0.2) / (0.6 - 0.2) = 0.4375. At 0.75 the alpha keys are already passed, so only the colour
    // still blends. A time that is not a number gives the same result as 0.
    const ColourGradient gradient = RedGreenBlue(GradientMode::Blend);
    // Before the first keys their values hold, after the last ones too; t is clamped to 0..1.
    const Sample samples[] = {
        {0.0f, {1, 0, 0, 0}},
        {0.25f, {1, 0, 0, 0.125f}},
        {0.375f, {0.5f, 0.5f, 0, 0.4375f}},
        {0.5f, {0, 1, 0, 0.75f}},
        {0.75f, {0, 0.5f, 0.5f, 1}},
        {1.0f, {0, 0, 1, 1}},
        {-1.0f, {1, 0, 0, 0}},
        {2.0f, {0, 0, 1, 1}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 0}},
    };
    for (const Sample& s : samples) {
        // Adds the time to failures reported from inside the helper, which does not know it.
        SCOPED_TRACE(::testing::Message() << "t " << s.t);
        ExpectColourNear(gradient.Evaluate(s.t), s.expected);
    }
}

TEST(ColourGradientTest, FixedStepsToTheKeyAtOrAfterTime) {
    // A key's value covers the stretch that ends at its time. 0.25 is still red, while 0.26
    // already takes green from the key at 0.5. The alpha is 0 up to 0.2 and 1 from there on.
    const ColourGradient gradient = RedGreenBlue(GradientMode::Fixed);
    // Past the last alpha key (0.6) its value holds.
    const Sample samples[] = {
        {0.0f, {1, 0, 0, 0}},  {0.2f, {1, 0, 0, 0}},  {0.25f, {1, 0, 0, 1}}, {0.26f, {0, 1, 0, 1}},
        {0.5f, {0, 1, 0, 1}},  {0.51f, {0, 0, 1, 1}}, {0.7f, {0, 0, 1, 1}},  {1.0f, {0, 0, 1, 1}},
        {-3.0f, {1, 0, 0, 0}}, {3.0f, {0, 0, 1, 1}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(::testing::Message() << "t " << s.t);
        // Nothing is interpolated in this mode, so the colours can be compared exactly.
        EXPECT_EQ(gradient.Evaluate(s.t), s.expected);
    }
}

TEST(ColourGradientTest, KeysAreKeptInTimeOrder) {
    ColourGradient added;
    added.AddColourKey(Blue, 1.0f);
    added.AddColourKey(Red, 0.0f);
    added.AddColourKey(Green, 0.5f);
    added.AddColourKey(Colour::Black(), 0.5f); // same time: goes after the earlier key
    ASSERT_EQ(added.colourKeys.size(), 4u);
    EXPECT_EQ(added.colourKeys[0].colour, Red);
    EXPECT_EQ(added.colourKeys[1].colour, Green);
    EXPECT_EQ(added.colourKeys[2].colour, Colour::Black());
    EXPECT_EQ(added.colourKeys[3].colour, Blue);

    // Filled directly, as the data loader does, then sorted.
    ColourGradient filled;
    // Green stands before black at the same time, and the sort has to keep them that way round; an
    // unstable sort could swap them.
    filled.colourKeys = {{Blue, 1.0f}, {Green, 0.5f}, {Colour::Black(), 0.5f}, {Red, 0.0f}};
    filled.alphaKeys = {{1.0f, 1.0f}, {0.0f, 0.0f}};
    filled.SortKeys();
    EXPECT_EQ(filled.colourKeys[0].colour, Red);
    EXPECT_EQ(filled.colourKeys[1].colour, Green);
    EXPECT_EQ(filled.colourKeys[2].colour, Colour::Black());
    EXPECT_EQ(filled.colourKeys[3].colour, Blue);
    // Halfway from red at 0 to green at 0.5, and a quarter of the way from alpha 0 at time 0 to
    // alpha 1 at time 1.
    ExpectColourNear(filled.Evaluate(0.25f), Colour(0.5f, 0.5f, 0, 0.25f));
}

TEST(ColourGradientTest, KeysAtTheSameTimeMakeAHardEdge) {
    ColourGradient gradient;
    gradient.AddColourKey(Red, 0.0f);
    gradient.AddColourKey(Red, 0.5f);
    gradient.AddColourKey(Blue, 0.5f);
    gradient.AddColourKey(Blue, 1.0f);
    EXPECT_EQ(gradient.Evaluate(0.49f), Red);
    // Exactly at the shared time the later of the two keys wins, so the edge itself is already
    // blue. Just before it both neighbours are red and nothing of the blue bleeds in.
    EXPECT_EQ(gradient.Evaluate(0.5f), Blue);
}
