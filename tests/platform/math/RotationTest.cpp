/*
 * Pins down the rotation conventions and the functions built on them. Euler angles are degrees,
 * with x as pitch, y as yaw and z as roll, applied in the order roll, pitch, yaw.
 * RotationFromEuler is first checked against basis vectors turned by hand, because later tests use
 * it to build their expected rotations. Rotations are compared through SameRotation, which ignores
 * the quaternion's sign, and vectors through VecNear; unit length is a separate check made with
 * Length.
 */
#include "platform/math/Rotation.h"

#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float VectorTolerance = 1e-5f;
// For angles in degrees, hence the larger number: 1e-3 degrees is about 1.7e-5 radians.
constexpr float DegreeTolerance = 1e-3f;

::testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tolerance = VectorTolerance) {
    // A NaN component makes its comparison false, so it ends in the failure branch.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const Rotation& actual, const Rotation& expected) {
    // For unit quaternions |dot| is the cosine of half the angle between the rotations. The margin
    // of 1e-6 therefore accepts a difference of up to about 0.16 degrees.
    const float dot = std::abs(glm::dot(actual, expected));
    if (dot > 1.0f - 1e-6f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (w " << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
           << "), expected (w " << expected.w << ", " << expected.x << ", " << expected.y << ", "
           << expected.z << "), |dot| " << dot;
}

// SameRotation has no upper limit on the dot product, so a quaternion that is too long can pass
// it. Tests that care about normalisation compare this length with 1 as well.
float Length(const Rotation& r) {
    return std::sqrt(glm::dot(r, r));
}

// About 0.7071, the sine and cosine of 45 degrees, not 0.5.
const float Half = std::sqrt(0.5f);

} // namespace

TEST(RotationTest, EulerAnglesMoveBasisVectorsAsWorkedOutByHand) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
        const char* note;
    };
    // The rows with two angles fix the order. For {45, 90, 0}, pitch takes forward to (0, -Half,
    // Half), then yaw turns the z part into x, giving (Half, -Half, 0).
    const Case cases[] = {
        {{90, 0, 0}, WorldForward, {0, -1, 0}, "positive pitch tilts forward down"},
        {{-90, 0, 0}, WorldForward, {0, 1, 0}, "negative pitch tilts forward up"},
        {{30, 0, 0}, WorldForward, {0, -0.5f, std::sqrt(0.75f)}, "partial pitch"},
        {{0, 90, 0}, WorldForward, {1, 0, 0}, "positive yaw turns forward right"},
        {{0, 90, 0}, WorldRight, {0, 0, -1}, "yaw turns right to back"},
        {{0, 180, 0}, WorldForward, {0, 0, -1}, "half turn"},
        {{0, 0, 90}, WorldRight, {0, 1, 0}, "positive roll lifts right to up"},
        {{0, 0, 90}, WorldUp, {-1, 0, 0}, "roll moves up to left"},
        {{90, 90, 0}, WorldForward, {0, -1, 0}, "pitch before yaw (yaw first would give +x)"},
        {{90, 90, 0}, WorldRight, {0, 0, -1}, "pitch leaves right, yaw turns it back"},
        {{90, 90, 0}, WorldUp, {1, 0, 0}, "pitch sends up forward, yaw turns it right"},
        {{0, 90, 90}, WorldRight, {0, 1, 0}, "roll before yaw (yaw first would give -z)"},
        {{90, 0, 90}, WorldRight, {0, 0, 1}, "roll before pitch (pitch first would give +y)"},
        {{45, 90, 0}, WorldForward, {Half, -Half, 0}, "half pitch, then yaw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_TRUE(VecNear(Rotate(RotationFromEuler(c.euler), c.input), c.expected));
        // The overload taking three floats must agree with the one taking a vector.
        EXPECT_TRUE(
            SameRotation(RotationFromEuler(c.euler.x, c.euler.y, c.euler.z), RotationFromEuler(c.euler)));
    }
}

TEST(RotationTest, ProductAppliesTheRightHandRotationFirst) {
    const Rotation yaw = RotationFromEuler(0, 90, 0);
    const Rotation pitch = RotationFromEuler(90, 0, 0);

    // yaw * pitch: pitch first (forward goes down), then yaw (down stays down).
    EXPECT_TRUE(VecNear(Rotate(yaw * pitch, WorldForward), {0, -1, 0}));
    // pitch * yaw: yaw first (forward goes right), then pitch (right stays right).
    EXPECT_TRUE(VecNear(Rotate(pitch * yaw, WorldForward), {1, 0, 0}));

    // Euler angles compose in the same frame-by-frame way.
    EXPECT_TRUE(SameRotation(yaw * pitch, RotationFromEuler(90, 90, 0)));
    // Off every axis, so a mistake that happens to leave the basis vectors right still shows.
    const Vec3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(VecNear(Rotate(yaw * pitch, v), Rotate(yaw, Rotate(pitch, v))));
}

TEST(RotationTest, EulerReadBackIsNormalisedToWholeTurns) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    // Angles read back lie in [0, 360), with pitch no more than 90 degrees from level: 0 to 90 or
    // 270 to 360. For {45, 730, -370}, yaw loses two turns to give 10 and roll gains two to give
    // 350. With pitch straight up or down, roll is reported as 0 and yaw carries the combined
    // angle: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up, and 0 - 90 becomes 270.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, -40, -50}, {330, 320, 310}},
        {{359, 0, 0}, {359, 0, 0}},
        {{0, 359, 0}, {0, 359, 0}},
        {{0, 0, 359}, {0, 0, 359}},
        {{0, 360, 0}, {0, 0, 0}},
        {{45, 730, -370}, {45, 10, 350}},
        {{270, 0, 0}, {270, 0, 0}},
        {{89, 10, 20}, {89, 10, 20}},
        // Pitch beyond 90 is read as the equivalent pitch within 90 with yaw and roll half a turn on.
        {{180, 0, 0}, {0, 180, 180}},
        {{120, 10, 0}, {60, 190, 180}},
        // Straight down: yaw - roll is all that is defined; straight up: yaw + roll.
        {{90, 0, 0}, {90, 0, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{90, 0, 90}, {90, 270, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "input (" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
        const Rotation q = RotationFromEuler(c.input);
        const Vec3 euler = EulerFromRotation(q);
        EXPECT_TRUE(EulerNear(euler, c.expected, DegreeTolerance));
        // The angles read back may differ from those put in, as {120, 10, 0} does, but they must
        // rebuild the same rotation.
        EXPECT_TRUE(SameRotation(RotationFromEuler(euler), q));
    }
}

TEST(RotationTest, EulerRoundTripHoldsOverAGridOfAngles) {
    // 89.9, 90 and 90.1 straddle the pitch where yaw and roll merge, and 0.01 and 359 lie close to
    // the wrap at a whole turn. The 12 values give 1728 combinations.
    const float angles[] = {0, 0.01f, 45, 89.9f, 90, 90.1f, 135, 180, 270, 359, -30, -90};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ", " << z << ")");
                const Rotation q = RotationFromEuler(x, y, z);
                const Vec3 euler = EulerFromRotation(q);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(euler[i], 0.0f);
                    // The upper bound is strict. Adding 360 to a tiny negative angle such as -1e-6
                    // rounds to exactly 360 in float, and that has to come out as 0.
                    EXPECT_LT(euler[i], 360.0f);
                    // -0.0f passes the >= 0 check, so the sign bit is tested on its own.
                    EXPECT_FALSE(std::signbit(euler[i]));
                }
                EXPECT_TRUE(SameRotation(RotationFromEuler(euler), q));
            }
        }
    }
}

TEST(RotationTest, AngleAxisAcceptsAnyAxisLength) {
    EXPECT_TRUE(VecNear(Rotate(RotationAngleAxis(90, WorldUp), WorldForward), WorldRight));
    EXPECT_TRUE(VecNear(Rotate(RotationAngleAxis(90, {0, 5, 0}), WorldForward), WorldRight));
    EXPECT_TRUE(VecNear(Rotate(RotationAngleAxis(-90, {0.001f, 0, 0}), WorldForward), WorldUp));
    // A zero axis has no direction and cannot be normalised; the result is defined as no turn.
    EXPECT_TRUE(SameRotation(RotationAngleAxis(90, {0, 0, 0}), IdentityRotation()));
}

TEST(RotationTest, LerpClampsAndStaysNormalised) {
    const Rotation a = RotationFromEuler(0, 0, 0);
    const Rotation b = RotationFromEuler(0, 90, 0);
    EXPECT_TRUE(SameRotation(RotationLerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(RotationLerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(RotationLerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(RotationLerp(a, b, 2), b));
    // Halfway between two rotations is exact for normalised lerp.
    EXPECT_TRUE(SameRotation(RotationLerp(a, b, 0.5f), RotationFromEuler(0, 45, 0)));
    // A plain blend of the components comes out too short: halfway between yaw 0 and yaw 90 its
    // length is cos 22.5 = 0.924. The result has to be scaled back to 1.
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        EXPECT_NEAR(Length(RotationLerp(a, b, t)), 1.0f, 1e-6f) << "t " << t;
    }
}

// A negative dot product means that the two quaternions are joined the long way round. For
// identity and yaw 270 it is cos 135 = -0.707, so one of them has to be negated before blending.
TEST(RotationTest, LerpTakesTheShorterArc) {
    const Rotation a = IdentityRotation();
    const Rotation b = RotationFromEuler(20, 70, 10);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        SCOPED_TRACE(::testing::Message() << "t " << t);
        // -b is the same rotation as b, so the path must be the same.
        EXPECT_TRUE(SameRotation(RotationLerp(a, -b, t), RotationLerp(a, b, t)));
    }
    // q and -q: without the sign flip the halfway sum would be zero.
    const Rotation halfway = RotationLerp(b, -b, 0.5f);
    EXPECT_NEAR(Length(halfway), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(halfway, b));
    // From yaw 0 to yaw 270 the short way goes through yaw 315, not 135.
    EXPECT_TRUE(
        SameRotation(RotationLerp(a, RotationFromEuler(0, 270, 0), 0.5f), RotationFromEuler(0, 315, 0)));
}

TEST(RotationTest, LookRotationPointsForwardAndKeepsUpHigh) {
    struct Case {
        Vec3 forward;
        Vec3 up;
        Vec3 expectedEuler;
        const char* note;
    };
    // Forward fixes where +z goes, and up only settles the roll around it. With up along +x, the
    // rotated up axis must be +x; roll 90 would send it to -x, so the answer is 270. If up has no
    // part across forward, it cannot settle the roll, and the shortest turn from +z is used: for
    // forward +y that is pitch -90, read as 270.
    const Case cases[] = {
        {{0, 0, 1}, WorldUp, {0, 0, 0}, "forward"},
        {{1, 0, 0}, WorldUp, {0, 90, 0}, "right is yaw 90"},
        {{5, 0, 0}, WorldUp, {0, 90, 0}, "length does not matter"},
        {{0, 0, -1}, WorldUp, {0, 180, 0}, "back"},
        {{0, -1, 1}, WorldUp, {45, 0, 0}, "down and forward is pitch 45"},
        {{0, 0, 1}, {0, 3, 0}, {0, 0, 0}, "up of any length"},
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 270}, "up along +x rolls left"},
        {{0, 0, 1}, {0, 1, 1}, {0, 0, 0}, "only the part of up across forward counts"},
        {{0, 1, 0}, WorldUp, {270, 0, 0}, "parallel to up: shortest turn from +z"},
        {{0, -1, 0}, WorldUp, {90, 0, 0}, "opposite to up: shortest turn from +z"},
        {{0, 0, 1}, {0, 0, 0}, {0, 0, 0}, "zero up: shortest turn from +z"},
        {{0, 0, 0}, WorldUp, {0, 0, 0}, "zero forward gives identity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const Rotation q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, RotationFromEuler(c.expectedEuler)));
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
    }
}

TEST(RotationTest, LookRotationStaysOrthonormalWhenUpIsNearlyParallel) {
    // Only a part of up about as long as the lean lies across forward, so at 1e-5 the right axis
    // comes from a tiny vector that must be scaled to unit length. The right axis check also shows
    // that up still decides the roll here: the shortest turn from +z would leave right near +x.
    for (float lean : {1e-2f, 1e-3f, 1e-4f, 1e-5f}) {
        SCOPED_TRACE(::testing::Message() << "lean " << lean);
        const Vec3 forward = glm::normalize(Vec3{lean, 1, 0});
        const Rotation q = LookRotation(forward);
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(VecNear(Rotate(q, WorldForward), forward));
        // Looking up while leaning right, the right axis is level and points back.
        EXPECT_TRUE(VecNear(Rotate(q, WorldRight), {0, 0, -1}, 1e-4f));
    }
}

TEST(RotationTest, RotationBetweenTurnsOneDirectionIntoTheOther) {
    struct Case {
        Vec3 from;
        Vec3 to;
        float expectedAngle;
    };
    // Inputs need not be unit length. For opposite directions the turn is 180 degrees about some
    // axis across them; which axis is left open, so only the turned vector and the angle are
    // compared.
    const Case cases[] = {
        {WorldForward, WorldRight, 90},       {{0, 0, 2}, {0, 3, 0}, 90}, {{1, 1, 0}, {1, 1, 0}, 0},
        {WorldForward, {0, 0, -1}, 180},      {WorldUp, {0, -1, 0}, 180}, {{1, 1, 0}, {-1, -1, 0}, 180},
        {{1, 2, 3}, {-3, 0.5f, 1}, 85.2115f}, // cos = 1 / sqrt(14 * 10.25)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from (" << c.from.x << ", " << c.from.y << ", " << c.from.z
                                          << ") to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        const Rotation q = RotationBetween(c.from, c.to);
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
        // Rotating keeps length, so both sides are normalised before they are compared.
        EXPECT_TRUE(VecNear(Rotate(q, glm::normalize(c.from)), glm::normalize(c.to)));
        // Landing on the target is not enough, since extra twist around it would go unnoticed. The
        // angle demands the smallest turn: {1, 1, 0} onto itself must give 0.
        EXPECT_NEAR(AngleBetween(IdentityRotation(), q), c.expectedAngle, 1e-3f);
    }
    // A zero vector on either side has no direction to turn from or to.
    EXPECT_TRUE(SameRotation(RotationBetween({0, 0, 0}, WorldUp), IdentityRotation()));
    EXPECT_TRUE(SameRotation(RotationBetween(WorldUp, {0, 0, 0}), IdentityRotation()));
}

TEST(RotationTest, AngleBetweenIsTheShortWayRound) {
    struct Case {
        Rotation a;
        Rotation b;
        float expected;
    };
    const Rotation q = RotationFromEuler(10, 20, 30);
    // Roll 170 and roll -170 are 340 degrees apart one way and 20 the other. In q *
    // RotationFromEuler(40, 0, 0) the extra turn is the whole difference, so the angle is 40
    // whatever q is.
    const Case cases[] = {
        {IdentityRotation(), IdentityRotation(), 0},
        {IdentityRotation(), RotationFromEuler(0, 90, 0), 90},
        {IdentityRotation(), RotationFromEuler(0, 270, 0), 90},
        {IdentityRotation(), RotationFromEuler(0, 180, 0), 180},
        {RotationFromEuler(0, 0, 170), RotationFromEuler(0, 0, -170), 20},
        {q, -q, 0},
        {q, q * RotationFromEuler(40, 0, 0), 40},
        // Small angles lose most of their digits through acos of the dot product.
        {IdentityRotation(), RotationFromEuler(0, 0.01f, 0), 0.01f},
    };
    for (const Case& c : cases) {
        // For the 0.01 degree case the dot product is 1 - 3.8e-9, which a float stores as 1. Its
        // acos would give 0, well outside this tolerance.
        EXPECT_NEAR(AngleBetween(c.a, c.b), c.expected, 1e-4f);
        EXPECT_NEAR(AngleBetween(c.b, c.a), c.expected, 1e-4f);
    }
}
