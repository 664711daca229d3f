#include "platform/math/Colour.h"

#include "tests/support/ColourExpectations.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ColourTest, DefaultsAndNamedColours) {
    static_assert(Colour{} == Colour::Black(), "a default colour is opaque black");
    static_assert(Colour(0.2f, 0.4f, 0.6f).a == 1.0f, "alpha defaults to opaque");
    EXPECT_EQ(Colour::Black(), Colour(0, 0, 0, 1));
    EXPECT_EQ(Colour::White(), Colour(1, 1, 1, 1));
    EXPECT_EQ(Colour::Clear(), Colour(0, 0, 0, 0));
    // Equality looks at alpha too.
    EXPECT_NE(Colour::Black(), Colour::Clear());
}

TEST(ColourTest, ArithmeticIncludesAlpha) {
    // Powers of two keep every result exact.
    const Colour c{0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(c * 0.5f, Colour(0.125f, 0.25f, 0.375f, 0.5f));
    EXPECT_EQ(0.5f * c, Colour(0.125f, 0.25f, 0.375f, 0.5f));
    EXPECT_EQ(c + Colour(0.25f, 0.25f, 0.25f, 0.5f), Colour(0.5f, 0.75f, 1.0f, 1.5f));
    EXPECT_EQ(c - Colour(0.25f, 0.5f, 0.25f, 0.5f), Colour(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(c * Colour(0.5f, 2.0f, 0.0f, 0.25f), Colour(0.125f, 1.0f, 0.0f, 0.25f));
}

TEST(ColourTest, LerpClampsAndHitsItsEndsExactly) {
    // From 1 to 1e-8, x + (y - x) * t would land on 0 at t = 1.
    const Colour from{1.0f, 1.0f, 0.0f, 1.0f};
    const Colour to{1e-8f, 0.3f, 0.7f, 0.1f};
    EXPECT_EQ(ColourLerp(from, to, 0.0f), from);
    EXPECT_EQ(ColourLerp(from, to, -1.0f), from);
    EXPECT_EQ(ColourLerp(from, to, 1.0f), to);
    EXPECT_EQ(ColourLerp(from, to, 2.0f), to);
    ExpectColourNear(ColourLerp(from, to, 0.5f), Colour(0.5f, 0.65f, 0.35f, 0.55f));
}

TEST(ColourTest, LinearToGammaFollowsTheSrgbCurve) {
    struct Case {
        float linear;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {-0.5f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {0.001f, 0.01292f},
        {0.0031308f, 0.040449936f}, // last value on the straight part
        {0.0031309f, 0.040451178f}, // first on the curve, continuous with it
        {0.18f, 0.461356130f},
        {0.5f, 0.735356983f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LinearToGamma(c.linear), c.expected, 1e-6f) << "linear " << c.linear;
    }
    // Fades end by writing the target colour itself, so full intensity must stay exactly full.
    EXPECT_EQ(LinearToGamma(1.0f), 1.0f);
    EXPECT_EQ(LinearToGamma(Colour::White()), Colour::White());
}

TEST(ColourTest, LinearToGammaOfAColourKeepsAlpha) {
    const Colour converted = LinearToGamma(Colour(0.5f, 1.0f, 0.0f, 0.5f));
    ExpectColourNear(converted, Colour(0.735356983f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(converted.a, 0.5f);
}
