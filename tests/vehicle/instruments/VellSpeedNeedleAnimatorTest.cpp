/*
 * Checks how a needle's local rotation follows the car's speed. The speed is divided by the top
 * speed, held within the curve's range and passed through the curve; the result scales the sweep,
 * is added to the base angle and is then spread over the axes by weight. Some tests ask for the
 * angle directly, others step the runtime and read the needle's pose.
 */
#include "vehicle/instruments/VellSpeedNeedleAnimator.h"

#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float Frame = 1.0f / 60.0f;

::testing::AssertionResult SameRotation(const Rotation& actual, const Rotation& expected) {
    // Compares by the angle between the rotations, because one rotation has several Euler forms:
    // 189 and -171 degrees about z are the same pose. Euler angles serve only the failure message.
    if (AngleBetween(actual, expected) < 1e-2f) {
        return ::testing::AssertionSuccess();
    }
    const Vec3 a = EulerFromRotation(actual);
    const Vec3 e = EulerFromRotation(expected);
    return ::testing::AssertionFailure() << "got Euler (" << a.x << ", " << a.y << ", " << a.z
                                         << "), expected (" << e.x << ", " << e.y << ", " << e.z << ")";
}

// A needle below a dial, driven by a car whose speed the test sets (its model is switched off).
class VellSpeedNeedleAnimatorTest : public ::testing::Test {
protected:
    // The initialisers run in the order the members are declared, so dial must stay declared
    // before needle and animator, which are built from it.
    VellSpeedNeedleAnimatorTest()
        : car(CreateSceneObject("Car").AttachComponent<VehicleController>()), dial(CreateSceneObject("Dial")),
          needle(CreateSceneObject("Needle", &dial.Node())),
          animator(dial.AttachComponent<VellSpeedNeedleAnimator>()) {
        car.SetEnabled(false);
        // The dial's own turn must not leak into the needle's local rotation.
        dial.Node().localRotation = RotationFromEuler(0.0f, 90.0f, 0.0f);
        animator.car = &car;
        animator.needleTransform = &needle;
        // A straight line from (0, 0) to (1, 1) returns its input, so angles can be worked out
        // without the curve's shape.
        animator.speedToAngle = ResponseCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }

    Rotation NeedleAt(float speed) {
        car.speed = speed;
        runtime.Step(Frame);
        return needle.Node().localRotation;
    }

    Runtime runtime;
    VehicleController& car;
    SceneObject& dial;
    SceneObject& needle;
    VellSpeedNeedleAnimator& animator;
};

} // namespace

TEST_F(VellSpeedNeedleAnimatorTest, StraightCurveSweepsFromBaseAngleToFullDeflection) {
    const struct {
        float speed;
        float angle;
    } cases[] = {{0.0f, -135.0f}, {65.0f, -67.5f}, {130.0f, 0.0f}, {260.0f, 135.0f}, {300.0f, 135.0f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(SameRotation(NeedleAt(c.speed), RotationFromEuler(0.0f, 0.0f, c.angle)))
            << "speed " << c.speed;
    }
}

TEST_F(VellSpeedNeedleAnimatorTest, AngleFollowsTheCurveAndItsValueIsNotClamped) {
    // Slow at first, then overshooting the dial's end: 1.2 of the sweep at the top speed.
    animator.speedToAngle = ResponseCurve{};
    animator.speedToAngle.AddKey(0.0f, 0.0f);
    animator.speedToAngle.AddKey(0.5f, 0.1f);
    animator.speedToAngle.AddKey(1.0f, 1.2f);
    // Read from the curve itself, so the expectation does not depend on how it interpolates
    // between keys.
    const float quarter = animator.speedToAngle.Evaluate(0.25f);

    EXPECT_NEAR(animator.AngleForSpeed(65.0f), -135.0f + quarter * 270.0f, 1e-4f);
    EXPECT_NEAR(animator.AngleForSpeed(130.0f), -135.0f + 27.0f, 1e-4f);
    // The input is limited to 1 but the curve's value is not: 1.2 × 270 = 324, which ends at 189,
    // past the 135 of a full sweep.
    EXPECT_NEAR(animator.AngleForSpeed(400.0f), -135.0f + 324.0f, 1e-4f);
    EXPECT_TRUE(SameRotation(NeedleAt(260.0f), RotationFromEuler(0.0f, 0.0f, 189.0f)));
}

TEST_F(VellSpeedNeedleAnimatorTest, EveryAxisWeightGivesItsOwnEulerAngle) {
    animator.rotationAxis = {1.0f, 0.0f, 0.5f};
    animator.baseAngle = 0.0f;
    animator.maxAngleDelta = 80.0f;
    // Half the top speed gives an angle of 40, and the weights 1, 0 and 0.5 turn it into 40, 0 and
    // 20 degrees.
    EXPECT_TRUE(SameRotation(NeedleAt(130.0f), RotationFromEuler(40.0f, 0.0f, 20.0f)));
}

TEST_F(VellSpeedNeedleAnimatorTest, DialWithoutPositiveTopSpeedRestsAtTheCurveEnd) {
    // A top speed and speed of zero would divide 0 by 0 and give NaN. With -10 a plain division
    // would put 50 below zero and at the start of the curve, yet the expected angle is the end.
    for (float top : {0.0f, -10.0f}) {
        animator.maxSpeed = top;
        for (float speed : {0.0f, 50.0f}) {
            const float angle = animator.AngleForSpeed(speed);
            EXPECT_FALSE(std::isnan(angle));
            EXPECT_FLOAT_EQ(angle, 135.0f) << "top " << top << ", speed " << speed;
        }
    }
}

TEST_F(VellSpeedNeedleAnimatorTest, NeedleKeepsItsPoseWhenTheCarIsGone) {
    // Kept by value, so it still holds the pose after the car is gone. NeedleAt must not be called
    // again, as it writes to the car.
    const Rotation at100 = NeedleAt(100.0f);
    DestroyObject(car.Object());
    runtime.Step(Frame);
    runtime.Step(Frame);
    EXPECT_TRUE(SameRotation(needle.Node().localRotation, at100));

    // Without a needle there is nothing to turn, and nothing breaks.
    animator.needleTransform.Reset();
    runtime.Step(Frame);
}
