/*
 * Presses a car's gas, brake and clutch pedals through the controller's inputs and compares each
 * pedal's local rotation with a pose worked out from its rest pose. The pedals start in a tilted
 * rest pose, and a pressed pose is that rest pose followed by a tilt in the pedal's own frame.
 * Tests set the inputs, step frames of chosen length and read the pedals back.
 */
#include "vehicle/cockpit/PedalsController.h"

#include "tests/support/ParkedController.h"

#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"

#include <gtest/gtest.h>

namespace {

// With the default speed of 5, a frame this long moves a pedal all the way at once.
constexpr float kWholeStep = 0.2f;

void ExpectPose(const SceneObject& object, const Rotation& expected) {
    EXPECT_LT(AngleBetween(object.Node().localRotation, expected), 1e-3f) << object.name;
}

class PedalsControllerTest : public ::testing::Test {
protected:
    PedalsControllerTest() {
        // The rest pose is set before the first frame, since the component measures its pressed
        // poses from the one it finds. Being turned about y and z, it tells a tilt added to the
        // rest pose from one that replaces it.
        for (SceneObject* pedal : {&gas, &brake, &clutch}) {
            pedal->Node().localRotation = rest;
        }
        pedals.gasPedal = &gas;
        pedals.brakePedal = &brake;
        pedals.clutchPedal = &clutch;
    }

    /// The rest pose with the pressed tilt of `degrees` about x applied in the pedal's own frame.
    Rotation Pressed(float degrees) const { return rest * RotationFromEuler(degrees, 0.0f, 0.0f); }

    Runtime runtime;
    const Rotation rest = RotationFromEuler(0.0f, 15.0f, 5.0f);
    SceneObject& car = CreateSceneObject("Car");
    VehicleController& controller = AttachParkedController(car);
    PedalsController& pedals = car.AttachComponent<PedalsController>();
    SceneObject& gas = CreateSceneObject("Gas", &car.Node());
    SceneObject& brake = CreateSceneObject("Brake", &car.Node());
    SceneObject& clutch = CreateSceneObject("Clutch", &car.Node());
};

TEST_F(PedalsControllerTest, EachPedalTiltsByItsInputClampedToTheFullTravel) {
    struct Case {
        float input;
        float tilt;
    };
    // Inputs are held to 0..1 before they scale the 20 degree travel: 0.5 gives -10, 1.5 gives the
    // same -20 as 1, and -0.3 gives none.
    const Case cases[] = {{1.0f, -20.0f}, {0.5f, -10.0f}, {1.5f, -20.0f}, {-0.3f, 0.0f}, {0.0f, 0.0f}};
    runtime.Step(kWholeStep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        controller.throttleInput = c.input;
        controller.brakeInput = c.input;
        controller.clutchInput = c.input;
        runtime.Step(kWholeStep);
        ExpectPose(gas, Pressed(c.tilt));
        ExpectPose(brake, Pressed(c.tilt));
        ExpectPose(clutch, Pressed(c.tilt));
    }
}

TEST_F(PedalsControllerTest, PedalsEaseByTheFramesShareOfTheWayAndEachHasItsOwnPressedPose) {
    pedals.brakePressedRotation = {0.0f, 0.0f, 30.0f};
    controller.throttleInput = 1.0f;
    controller.brakeInput = 1.0f;
    runtime.Step(0.1f); // half the way
    ExpectPose(gas, RotationLerp(rest, Pressed(-20.0f), 0.5f));
    const Rotation brakeTarget = rest * RotationFromEuler(0.0f, 0.0f, 30.0f);
    ExpectPose(brake, RotationLerp(rest, brakeTarget, 0.5f));
    runtime.Step(0.1f);
    // The second frame covers half of what the first one left, so the gas pedal is now about three
    // quarters of the way down.
    ExpectPose(gas, RotationLerp(RotationLerp(rest, Pressed(-20.0f), 0.5f), Pressed(-20.0f), 0.5f));
    ExpectPose(clutch, rest);
}

TEST_F(PedalsControllerTest, AnAutomaticCarNeverMovesTheClutch) {
    pedals.isAutomatic = true;
    // A full clutch input is given on purpose: without the automatic setting it would tilt the
    // pedal by 20 degrees.
    controller.clutchInput = 1.0f;
    controller.throttleInput = 1.0f;
    runtime.StepFrames(5, kWholeStep);
    ExpectPose(clutch, rest);
    ExpectPose(gas, Pressed(-20.0f));
}

TEST_F(PedalsControllerTest, AnUnsetPedalIsLeftOutAndTheOthersStillMove) {
    // Cleared before the first frame. The brake object still exists, so its unchanged pose shows
    // that nothing else moves it.
    pedals.brakePedal = nullptr;
    controller.throttleInput = 1.0f;
    controller.brakeInput = 1.0f;
    runtime.Step(kWholeStep);
    ExpectPose(brake, rest);
    ExpectPose(gas, Pressed(-20.0f));
}

TEST_F(PedalsControllerTest, WithoutACarOnItsOwnObjectItReportsAndDisablesItself) {
    LogCapture log;
    // A car above is not enough: the pedals must sit on the car's own object.
    SceneObject& interior = CreateSceneObject("Interior", &car.Node());
    auto& stray = interior.AttachComponent<PedalsController>();
    stray.gasPedal = &gas;
    // The gas pedal is handed over to the stray component, so the car's working one cannot move it
    // and blur the last check.
    pedals.gasPedal = nullptr;
    controller.throttleInput = 1.0f;
    runtime.StepFrames(3, kWholeStep);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Vell_Motrel не найден на объекте. Убедитесь, что скрипт прикреплён к автомобилю с Vell."));
    // Three frames leave a single entry, so the error is reported once and not on each frame.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(stray.enabled());
    ExpectPose(gas, rest);
}

} // namespace
