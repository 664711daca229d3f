/*
 * Moves a handbrake lever by stepping whole frames of a runtime and checks the pose it reaches.
 * Each test sets the parked controller's handbrake input or the component's rotations, steps the
 * clock, then measures the angle left between the lever's local rotation and the expected one. The
 * frame lengths matter as much as the inputs, since they decide how much of the way the lever
 * covers.
 */
#include "vehicle/cockpit/HandbrakeLever.h"

#include "tests/support/ParkedController.h"

#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"

#include <gtest/gtest.h>

namespace {

// With the default speed of 5, a frame this long moves the lever all the way at once.
constexpr float kWholeStep = 0.2f;

class HandbrakeLeverTest : public ::testing::Test {
protected:
    HandbrakeLeverTest() {
        // The lever begins 45 degrees off, a pose neither the lowered nor the raised default uses,
        // so a lever that was never moved cannot pass for either.
        lever.Node().localRotation = RotationFromEuler(45.0f, 0.0f, 0.0f);
        handbrake.handbrakeLever = &lever;
    }

    float AngleTo(Vec3 euler) const { return AngleBetween(lever.Node().localRotation, RotationFromEuler(euler)); }

    Runtime runtime;
    // Members are built in the order written: the car has to exist before the two components that
    // attach to it and before the lever placed below it.
    SceneObject& car = CreateSceneObject("Car");
    VehicleController& controller = AttachParkedController(car);
    HandbrakeLever& handbrake = car.AttachComponent<HandbrakeLever>();
    SceneObject& lever = CreateSceneObject("Lever", &car.Node());
};

TEST_F(HandbrakeLeverTest, StartsLoweredAtOnce) {
    handbrake.loweredRotation = {-5.0f, 0.0f, 0.0f};
    // A frame of no length covers no share of the way, so only a start that sets the pose outright
    // can pass.
    runtime.Step(0.0f); // no easing at all in this frame
    EXPECT_LT(AngleTo({-5.0f, 0.0f, 0.0f}), 1e-3f);
}

TEST_F(HandbrakeLeverTest, AnyPullRaisesItFullyAndOnlyAZeroInputLowersItAgain) {
    struct Frame {
        float input;
        float expectedPitch;
    };
    // The last three: a negative input is neither a pull nor a release, so the lever stays where
    // it is aimed.
    const Frame frames[] = {{0.0f, 0.0f},  {0.01f, 30.0f}, {0.005f, 30.0f}, {1.0f, 30.0f}, {0.0f, 0.0f},
                            {0.5f, 30.0f}, {-0.5f, 30.0f}, {0.0f, 0.0f},    {-0.5f, 0.0f}};
    // The frames share one lever, so their order counts: -0.5 gives 30 after a pull but 0 after a
    // release.
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.input);
        controller.handbrakeInput = frame.input;
        runtime.Step(kWholeStep);
        EXPECT_LT(AngleTo({frame.expectedPitch, 0.0f, 0.0f}), 1e-3f);
    }
}

TEST_F(HandbrakeLeverTest, EasesByTheFramesShareOfTheWay) {
    handbrake.raisedRotation = {0.0f, 40.0f, 0.0f};
    // This first frame leaves the lever lowered at the identity, the start that the halfway pose
    // is measured from. The next one covers 0.1 * 5 = 0.5 of the way.
    runtime.Step(kWholeStep);
    controller.handbrakeInput = 1.0f;
    runtime.Step(0.1f);
    const Rotation half = RotationLerp(IdentityRotation(), RotationFromEuler(0.0f, 40.0f, 0.0f), 0.5f);
    EXPECT_LT(AngleBetween(lever.Node().localRotation, half), 1e-3f);
    runtime.Step(kWholeStep);
    EXPECT_LT(AngleTo({0.0f, 40.0f, 0.0f}), 1e-3f);
}

TEST_F(HandbrakeLeverTest, WithoutACarOnItsOwnObjectItReportsDisablesItselfAndLeavesTheLever) {
    LogCapture log;
    SceneObject& loose = CreateSceneObject("Loose");
    SceneObject& looseLever = CreateSceneObject("Lever", &loose.Node());
    looseLever.Node().localRotation = RotationFromEuler(45.0f, 0.0f, 0.0f);
    auto& stray = loose.AttachComponent<HandbrakeLever>();
    stray.handbrakeLever = &looseLever;
    runtime.StepFrames(3, kWholeStep);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Vell_Motrel не найден на объекте. Убедитесь, что скрипт прикреплён к автомобилю с Vell."));
    // One entry after three frames: the error is not repeated, and the fixture's own lever, which
    // has its car, reports nothing.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(stray.enabled());
    EXPECT_LT(AngleBetween(looseLever.Node().localRotation, RotationFromEuler(45.0f, 0.0f, 0.0f)), 1e-3f);
}

} // namespace
