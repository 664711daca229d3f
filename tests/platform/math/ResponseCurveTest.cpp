/*
 * Evaluates curves built by the factory functions, by AddKey or by filling the key list, and
 * compares them with values worked out by hand. Between two keys the value is a cubic Hermite
 * blend over s = (t - left time) / gap, with the tangents multiplied by the gap; outside the keys
 * the nearest end value holds. Evaluation relies on time order, which AddKey keeps by itself and
 * SortKeys restores after the list was filled directly.
 */
#include "platform/math/ResponseCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float Tolerance = 1e-6f;

struct Sample {
    float t;
    float expected;
};

} // namespace

TEST(ResponseCurveTest, WithoutKeysIsZeroAndOneKeyHoldsEverywhere) {
    const ResponseCurve empty;
    EXPECT_EQ(empty.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);

    ResponseCurve single;
    // One key forms no segment, so its tangents 3 and -3 must have no effect.
    single.AddKey(2.0f, 7.0f, 3.0f, -3.0f);
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) {
        EXPECT_EQ(single.Evaluate(t), 7.0f) << "t " << t;
    }
}

TEST(ResponseCurveTest, LinearIsStraight) {
    const ResponseCurve unit = ResponseCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(unit.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(unit.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(unit.Evaluate(1.0f), 1.0f);
    for (float t : {0.1f, 0.25f, 0.3f, 0.7f, 0.9f, 0.999f}) {
        EXPECT_NEAR(unit.Evaluate(t), t, Tolerance) << "t " << t;
    }

    // Falling, off the unit square, and given end first: the same line.
    for (const ResponseCurve& curve :
         {ResponseCurve::Linear(2, 10, 4, 0), ResponseCurve::Linear(4, 0, 2, 10)}) {
        // The line is 10 - 5 (t - 2): at t = 2.5 it gives 7.5, at 3.9 it gives 0.5.
        const Sample samples[] = {{2.0f, 10.0f}, {2.5f, 7.5f}, {3.0f, 5.0f}, {3.9f, 0.5f}, {4.0f, 0.0f}};
        for (const Sample& s : samples) {
            EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << "t " << s.t;
        }
    }
}

TEST(ResponseCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    const ResponseCurve curve = ResponseCurve::Linear(1, 3, 2, 5);
    // NaN compares false with every number, so a search by time finds no natural place for it; the
    // first key's value, 3, is the defined answer.
    const Sample samples[] = {
        {0.0f, 3.0f},
        {-100.0f, 3.0f},
        {2.5f, 5.0f},
        {std::numeric_limits<float>::infinity(), 5.0f},
        {-std::numeric_limits<float>::infinity(), 3.0f},
        {std::numeric_limits<float>::quiet_NaN(), 3.0f},
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(curve.Evaluate(s.t), s.expected) << "t " << s.t;
    }
}

TEST(ResponseCurveTest, ConstantAndEaseInOut) {
    const ResponseCurve constant = ResponseCurve::Constant(0, 5, 3);
    for (float t : {-1.0f, 0.0f, 2.5f, 5.0f, 9.0f}) {
        EXPECT_EQ(constant.Evaluate(t), 3.0f) << "t " << t;
    }

    // Zero tangents leave only the Hermite blend 3s^2 - 2s^3; the time gap of 2 halves s.
    const ResponseCurve ease = ResponseCurve::EaseInOut(0, 0, 2, 4);
    // At t = 0.5, s = 0.25 and the blend is 0.1875 - 0.03125 = 0.15625; times the rise of 4 that
    // is 0.625.
    const Sample samples[] = {{0.0f, 0.0f}, {0.5f, 0.625f}, {1.0f, 2.0f}, {1.5f, 3.375f}, {2.0f, 4.0f}};
    for (const Sample& s : samples) {
        EXPECT_NEAR(ease.Evaluate(s.t), s.expected, Tolerance) << "t " << s.t;
    }
}

TEST(ResponseCurveTest, SegmentsUseOutgoingThenIncomingTangentScaledByTheGap) {
    struct Case {
        // A key reads time, value, incoming tangent, outgoing tangent. The left key's third number
        // and the right key's fourth therefore belong to neighbouring segments and must not count
        // here.
        CurveKey left;
        CurveKey right;
        float t;
        float expected;
        const char* note;
    };
    // The tangents that must not matter are set wildly, so that using them shows.
    const Case cases[] = {
        // s = 0.5: h10 = 1/8, tangent 2 per second over a 2 second gap.
        {{0, 0, 100, 2}, {2, 0, 0, -100}, 1.0f, 0.5f, "left key's outgoing tangent"},
        // s = 0.5: h11 = -1/8.
        {{0, 0, 100, 0}, {2, 0, 2, -100}, 1.0f, -0.5f, "right key's incoming tangent"},
        // s = 0.25: h00 = 27/32, h10 = 9/64 (times gap 4 times tangent 1), h01 = 5/32.
        {{1, 2, 0, 1}, {5, 6, 0, 0}, 2.0f, 2.0f * 27 / 32 + 4.0f * 9 / 64 + 6.0f * 5 / 32, "all terms"},
    };
    for (const Case& c : cases) {
        ResponseCurve curve;
        curve.AddKey(c.left);
        curve.AddKey(c.right);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, Tolerance) << c.note;
    }
}

TEST(ResponseCurveTest, PicksTheSegmentAroundTime) {
    ResponseCurve curve;
    // Added out of time order on purpose: t = 0.5 must fall between the keys at 0 and 1 and give
    // 5. The samples at 1 and 3 sit exactly on a key.
    curve.AddKey(3, 10);
    curve.AddKey(0, 0);
    curve.AddKey(1, 10);
    const Sample samples[] = {{0.5f, 5.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}, {3.0f, 10.0f}};
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.t), s.expected, Tolerance) << "t " << s.t;
    }
}

TEST(ResponseCurveTest, KeysAreKeptInTimeOrder) {
    ResponseCurve curve;
    curve.AddKey(1, 1);
    curve.AddKey(0, 0);
    curve.AddKey(1, 2); // same time: goes after the earlier key
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].value, 0.0f);
    EXPECT_EQ(curve.keys[1].value, 1.0f);
    EXPECT_EQ(curve.keys[2].value, 2.0f);

    // Filled directly, as the data loader does, then sorted.
    ResponseCurve filled;
    // Two keys share time 1, so the sort has to be stable: value 1 was listed before value 2 and
    // must stay before it.
    filled.keys = {{2, 4}, {1, 1}, {1, 2}, {0, 0}};
    filled.SortKeys();
    EXPECT_EQ(filled.keys[0].value, 0.0f);
    EXPECT_EQ(filled.keys[1].value, 1.0f);
    EXPECT_EQ(filled.keys[2].value, 2.0f);
    EXPECT_EQ(filled.keys[3].value, 4.0f);
}

TEST(ResponseCurveTest, LinearWithoutATimeGapIsAStep) {
    // Both keys sit at time 1, where a slope would divide by zero. Before that time the first
    // key's 0 holds; from t = 1 on the later key wins with 5.
    const ResponseCurve step = ResponseCurve::Linear(1, 0, 1, 5);
    EXPECT_EQ(step.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(step.Evaluate(2.0f), 5.0f);
}
