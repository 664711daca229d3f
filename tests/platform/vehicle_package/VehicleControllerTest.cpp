/*
 * Drives a car with simulated key presses and fixed time steps, then checks the public state it
 * ends up in: gear, engine speed, pedals, direction and position. The fixture hands each test a
 * controllable car that has its engine running and its start step behind it. A test presses keys,
 * lets time pass through the fixture's driving helpers and reads the car's fields. Keys stay down
 * until they are released, so each stretch of driving starts from the speed, gear and keys the one
 * before it left. Later tests put ground under the wheels, by a probe function or by the physics
 * world, and check the ride height.
 */
#include "platform/vehicle_package/VehicleController.h"

#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr float kFrame = 0.02f; // one physics step per frame

class VehicleControllerTest : public ::testing::Test {
protected:
    // The members declared below are already built when this body runs, so the car can be set up
    // here. Control and engine are switched on before the start step, and the step is spent here
    // so that a test's first step already moves the car.
    VehicleControllerTest() {
        car.canControl = true;
        car.StartEngine();
        runtime.Step(kFrame); // its start step: physics steps come from the next frame on
    }

    /// Runs frames for `seconds`, calling `check` after each.
    void Drive(float seconds, const std::function<void()>& check = {}) {
        // Adding 0.5 rounds to the nearest frame count. 0.1 / 0.02 can come out just under 5 in
        // floating point, and plain truncation would then lose a frame.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kFrame);
            if (check) {
                check();
            }
        }
    }
    /// Drives until the car stands still again (or the time runs out).
    void DriveUntilStopped(float maxSeconds) {
        // The speed is tested before each step, so the car must already be moving, or the loop
        // ends at once. Stopping on the first standing frame matters: with the brake still held,
        // further steps would back the car up.
        for (float t = 0.0f; t < maxSeconds && car.speed > 0.0f; t += kFrame) {
            runtime.Step(kFrame);
        }
        ASSERT_EQ(car.speed, 0.0f) << "the car did not stop";
    }

    // Members are built in the order they are declared. The runtime comes first because the object
    // and the car are created through free functions that need it running.
    Runtime runtime;
    SceneObject& object = CreateSceneObject("Car");
    VehicleController& car = object.AttachComponent<VehicleController>();
};

TEST_F(VehicleControllerTest, ShiftsUpUnderThrottleAndDownWhenSlowingWithTheClutchOpeningOnEveryShift) {
    runtime.Step(kFrame);
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_FLOAT_EQ(car.engineRPM, car.minEngineRPM);
    EXPECT_FLOAT_EQ(car.clutchInput, 1.0f); // standing in gear: the clutch is open

    Input().PressKey(KeyId::W);
    // The list starts with the present gear and grows only when the gear changes, so neighbouring
    // entries are always one shift apart in time.
    std::vector<int> gears{car.currentGear};
    Drive(12.0f, [&] {
        if (car.currentGear != gears.back()) {
            gears.push_back(car.currentGear);
            EXPECT_FLOAT_EQ(car.clutchInput, 1.0f) << "the clutch opens at the shift to " << car.currentGear;
        }
        EXPECT_LE(car.engineRPM, car.maxEngineRPM);
    });
    // Four entries are the starting gear plus three upshifts.
    ASSERT_GE(gears.size(), 4u) << "expected at least three upshifts in 12 s";
    for (std::size_t i = 1; i < gears.size(); ++i) {
        EXPECT_EQ(gears[i], gears[i - 1] + 1) << "upshifts go one gear at a time";
    }
    EXPECT_GT(car.speed, 150.0f);
    EXPECT_FLOAT_EQ(car.throttleInput, 1.0f);
    EXPECT_GT(car.engineRPM, car.shiftDownRPM);

    Input().ReleaseKey(KeyId::W);
    Input().PressKey(KeyId::S);
    const int topGear = car.currentGear;
    std::vector<int> down{topGear};
    // Five frames: long enough for the brake to leave 0, too short for it to reach 1.
    Drive(0.1f);
    EXPECT_GT(car.brakeInput, 0.0f);
    EXPECT_LT(car.brakeInput, 1.0f) << "the brake pedal moves at its response rate";
    // This loop is written out because the gear has to be recorded after each step. It ends as
    // soon as the car stands, since S held any longer would select reverse and spoil the list of
    // downshifts.
    for (float t = 0.0f; t < 10.0f && car.speed > 0.0f; t += kFrame) {
        runtime.Step(kFrame);
        if (car.currentGear != down.back()) {
            down.push_back(car.currentGear);
        }
    }
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_GE(down.size(), 3u);
    for (std::size_t i = 1; i < down.size(); ++i) {
        EXPECT_EQ(down[i], down[i - 1] - 1) << "downshifts go one gear at a time";
    }
    Input().ReleaseKey(KeyId::S);
    // With no key held, the gearbox gets a second to settle. The car may have stopped before its
    // last downshift, so first gear is checked only now.
    Drive(1.0f);
    EXPECT_EQ(car.currentGear, 0) << "a standing car ends up in first gear";
    EXPECT_EQ(car.direction, 0);
}

TEST_F(VehicleControllerTest, DirectionIsForwardWhileRollingNoneAtRestAndReverseOnceBrakingAtAStandstill) {
    runtime.Step(kFrame);
    EXPECT_EQ(car.direction, 0);

    Input().PressKey(KeyId::W);
    Drive(2.0f);
    EXPECT_EQ(car.direction, 1);
    EXPECT_GT(object.Node().position().z, 5.0f) << "the car moves along its forward axis";
    EXPECT_NEAR(object.Node().position().x, 0.0f, 1e-4f);

    // Braking brings the car to a stop without reversing it; holding the brake then backs it up.
    Input().ReleaseKey(KeyId::W);
    Input().PressKey(KeyId::S);
    DriveUntilStopped(5.0f);
    EXPECT_EQ(car.direction, 0);
    // S is still down after the stop, so the drive below goes straight from braking into
    // reversing. This position is the mark the car has to back away from.
    const float stoppedAt = object.Node().position().z;
    Drive(2.0f, [&] { EXPECT_LE(car.forwardVelocity(), 0.0f); });
    EXPECT_EQ(car.direction, -1);
    EXPECT_TRUE(car.inReverse());
    // Reverse has no gear number of its own: the gear stays 0, and only the direction and
    // inReverse() tell it from first gear.
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_GT(car.speed, 5.0f) << "speed counts backwards too";
    EXPECT_FLOAT_EQ(car.throttleInput, 1.0f) << "in reverse the back pedal is the throttle";
    EXPECT_FLOAT_EQ(car.brakeInput, 0.0f);
    EXPECT_LT(object.Node().position().z, stoppedAt - 1.0f);

    // In reverse the forward pedal brakes, and at a standstill it selects drive again.
    Input().ReleaseKey(KeyId::S);
    // The arrow key takes the place of W here, so this part also covers the second binding of the
    // forward pedal.
    Input().PressKey(KeyId::UpArrow);
    Drive(0.2f);
    EXPECT_GT(car.brakeInput, 0.0f);
    EXPECT_EQ(car.direction, -1);
    DriveUntilStopped(5.0f);
    // The up arrow is still held, so after the stop this second engages drive and moves the car
    // forward.
    Drive(1.0f);
    EXPECT_FALSE(car.inReverse());
    EXPECT_EQ(car.direction, 1);
    EXPECT_GT(car.forwardVelocity(), 0.0f);
}

TEST_F(VehicleControllerTest, WithTheEngineOffThePedalsMoveButNothingDrivesTheCar) {
    car.StopEngine();
    Input().PressKey(KeyId::W);
    Drive(2.0f);
    EXPECT_FLOAT_EQ(car.throttleInput, 1.0f);
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_EQ(car.engineRPM, 0.0f);
    // The comparison is exact on purpose: the car must not creep at all, not even by a rounding
    // error.
    EXPECT_EQ(object.Node().position(), Vec3(0.0f));

    // Braking at a standstill with the engine off engages nothing either.
    Input().ReleaseKey(KeyId::W);
    Input().PressKey(KeyId::S);
    Drive(1.0f);
    EXPECT_FALSE(car.inReverse());
    EXPECT_EQ(car.speed, 0.0f);
    Input().ReleaseKey(KeyId::S);

    car.StartEngine();
    EXPECT_TRUE(car.engineRunning);
    EXPECT_FLOAT_EQ(car.engineRPM, car.minEngineRPM);
    Input().PressKey(KeyId::W);
    Drive(1.0f);
    EXPECT_GT(car.speed, 10.0f);

    // Stopped while moving, the engine winds down and the car rolls out, slower and slower.
    car.KillOrStartEngine();
    EXPECT_FALSE(car.engineRunning);
    // The key W stays down while the engine is stopped, so the loss of speed below comes from the
    // engine being off and not from a released pedal.
    const float rolling = car.speed;
    Drive(1.0f);
    EXPECT_EQ(car.engineRPM, 0.0f);
    EXPECT_GT(car.speed, 0.0f);
    EXPECT_LT(car.speed, rolling);
    car.KillOrStartEngine();
    EXPECT_TRUE(car.engineRunning);
}

TEST_F(VehicleControllerTest, TheEngineKeyTogglesOncePerPressWhateverTheNumberOfPhysicsStepsInTheFrame) {
    struct Case {
        float frameTime;
        const char* what;
    };
    // At 0.04 s a frame holds two physics steps, and one press must not toggle twice. At 0.01 s
    // some frames hold no physics step, and the press must not be lost. The cases share one car:
    // the first turns the engine off, the second turns it on again.
    for (const Case& c : {Case{0.04f, "two physics steps"}, Case{0.01f, "half a physics step"}}) {
        SCOPED_TRACE(c.what);
        const bool before = car.engineRunning;
        Input().PressKey(KeyId::E);
        runtime.Step(c.frameTime);
        Input().ReleaseKey(KeyId::E);
        // These frames run with the key already up. They give a delayed toggle time to happen and
        // would also reveal a second one.
        runtime.StepFrames(3, c.frameTime);
        EXPECT_NE(car.engineRunning, before);
    }
}

TEST_F(VehicleControllerTest, ACarThatIsNotControllableIgnoresTheKeys) {
    car.canControl = false;
    for (KeyId key : {KeyId::W, KeyId::S, KeyId::D, KeyId::Space, KeyId::E}) {
        // The keys for throttle, brake, steering, handbrake and engine are all held at once, so
        // one drive covers each of these inputs.
        Input().PressKey(key);
    }
    Drive(1.0f);
    EXPECT_TRUE(car.engineRunning);
    EXPECT_EQ(car.throttleInput, 0.0f);
    EXPECT_EQ(car.brakeInput, 0.0f);
    EXPECT_EQ(car.steerInput, 0.0f);
    EXPECT_EQ(car.handbrakeInput, 0.0f);
    EXPECT_EQ(car.speed, 0.0f);
}

TEST_F(VehicleControllerTest, SteeringEasesTowardTheKeysAndTurnsAMovingCarThatWay) {
    Input().PressKey(KeyId::D);
    runtime.Step(kFrame);
    // Steering starts at 0 and moves at a fixed rate, so one step changes it by the rate times the
    // frame time. A rate of 5 per second, for example, would give 5 * 0.02 = 0.1.
    EXPECT_NEAR(car.steerInput, car.steerResponse * kFrame, 1e-6f);
    Drive(1.0f);
    EXPECT_FLOAT_EQ(car.steerInput, 1.0f);
    EXPECT_EQ(object.Node().forward(), WorldForward) << "a standing car does not turn";

    Input().PressKey(KeyId::W);
    Drive(1.0f);
    EXPECT_GT(object.Node().forward().x, 0.1f) << "right is +x";
    EXPECT_GT(object.Node().position().x, 0.0f);

    Input().ReleaseKey(KeyId::D);
    Input().PressKey(KeyId::LeftArrow);
    // The steering has to cross its whole range here, from +1 to -1, and then stay at the limit.
    Drive(1.0f);
    EXPECT_FLOAT_EQ(car.steerInput, -1.0f);

    Input().PressKey(KeyId::Space);
    runtime.Step(kFrame);
    // Unlike the steering and the brake pedal, the handbrake does not ease in: it is at 1 after a
    // single step.
    EXPECT_EQ(car.handbrakeInput, 1.0f);
}

TEST_F(VehicleControllerTest, TheCarRestsOnTheGroundProbedUnderItsWheels) {
    Drive(0.1f);
    EXPECT_EQ(object.Node().position().y, 0.0f) << "without a probe the car keeps its height";

    SceneObject& front = CreateSceneObject("Wheel_F", &object.Node());
    front.Node().localPosition = {0.0f, 0.3f, 1.3f};
    SceneObject& rear = CreateSceneObject("Wheel_R", &object.Node());
    rear.Node().localPosition = {0.0f, 0.3f, -1.3f};
    car.wheels = {&front, &rear};
    // A slope rising toward +z, and no ground at all behind z = -10.
    car.SetGroundProbe([](Vec3 p) -> std::optional<float> {
        if (p.z < -10.0f) {
            return std::nullopt;
        }
        return p.z > 0.0f ? 1.0f : 0.0f;
    });
    runtime.Step(kFrame);
    // The car stands at the origin, so its wheels are at z = 1.3 and z = -1.3. The probe answers 1
    // for the front and 0 for the rear, and (1 + 0) / 2 = 0.5.
    EXPECT_FLOAT_EQ(object.Node().position().y, 0.5f) << "the mean of the ground under the wheels";

    // Both wheels, at z = -18.7 and z = -21.3, now lie behind -10, so neither finds ground. The
    // height set here is the one that has to survive the step.
    object.Node().SetPosition({0.0f, 0.5f, -20.0f});
    runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(object.Node().position().y, 0.5f) << "no ground: the height stays";
}

TEST_F(VehicleControllerTest, OnThePhysicsWorldTheSuspensionOfEachPhysicsWheelSetsTheRideHeight) {
    SceneObject& ground = CreateSceneObject("Ground");
    ground.Node().localPosition = {0.0f, 2.0f, 0.0f};
    ground.AttachComponent<CollisionShape>().shape = ShapeKind::Plane;
    SceneObject& front = CreateSceneObject("Wheel_F", &object.Node());
    front.Node().localPosition = {0.0f, 0.3f, 1.3f};
    PhysicsWheel& frontWheel = front.AttachComponent<PhysicsWheel>();
    frontWheel.radius = 0.3f;
    frontWheel.suspensionDistance = 0.2f;
    SceneObject& rear = CreateSceneObject("Wheel_R", &object.Node());
    rear.Node().localPosition = {0.0f, 0.3f, -1.3f};
    car.wheels = {&front, &rear}; // the rear has no physics wheel: it keeps its height over the ground
    Drive(0.1f);
    // Front: mount at 2 + 0.3 + 0.2, 0.3 above the root; rear: the root on the ground.
    EXPECT_NEAR(object.Node().position().y, 2.1f, 1e-4f);

    frontWheel.suspensionDistance = 0.6f;
    Drive(0.04f);
    // The front mount is now at 2 + 0.3 + 0.6 = 2.9, which puts the root at 2.6. With the rear
    // still at 2.0 the mean is 2.3.
    EXPECT_NEAR(object.Node().position().y, 2.3f, 1e-4f) << "a longer suspension lifts the car";
}

TEST_F(VehicleControllerTest, ACarWithoutGearsSaysSoAndOnlyReverses) {
    LogCapture log;
    // The fixture's own car goes first, so that it does not answer the same keys. From here on the
    // test must not touch `car` or `object`; Drive() without a check uses only the runtime.
    DestroyObject(object);
    auto& gearless = CreateSceneObject("Gearless").AttachComponent<VehicleController>();
    gearless.gearRatios.clear();
    gearless.canControl = true;
    gearless.StartEngine();
    Input().PressKey(KeyId::W);
    Drive(1.0f);
    EXPECT_EQ(gearless.speed, 0.0f);
    // The whole log is compared, so the message has to appear exactly once although the car ran
    // for 50 frames with the throttle held.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"VehicleController has no gear ratios: the car can only reverse"});
    Input().ReleaseKey(KeyId::W);
    Input().PressKey(KeyId::S);
    Drive(1.0f);
    EXPECT_EQ(gearless.direction, -1);
    EXPECT_GT(gearless.speed, 0.0f);
}

// The ranges behaviours rely on hold whatever the driver does: every control pattern below is
// held for a while in turn, the engine stopped and started between some of them.
TEST_F(VehicleControllerTest, StateStaysWithinItsRangesWhateverTheDriverDoes) {
    // The order matters, because the car carries its state from one pattern to the next. The
    // engine is running at first; the first lone E stops it, so the W and S after it act on a dead
    // engine, and the second E starts it again. Opposite keys held together, and no keys at all,
    // are covered too.
    const std::vector<std::vector<KeyId>> patterns = {
        {KeyId::W},
        {KeyId::W, KeyId::D},
        {KeyId::S},
        {KeyId::W, KeyId::S},
        {KeyId::S, KeyId::A},
        {KeyId::Space, KeyId::W},
        {KeyId::E},
        {KeyId::W},
        {KeyId::S},
        {KeyId::E},
        {KeyId::UpArrow},
        {KeyId::DownArrow, KeyId::RightArrow},
        {},
        {KeyId::A, KeyId::D},
        {KeyId::S, KeyId::Space},
    };
    const auto inRanges = [this] {
        EXPECT_GE(car.speed, 0.0f);
        EXPECT_TRUE(car.direction == -1 || car.direction == 0 || car.direction == 1) << car.direction;
        EXPECT_EQ(car.direction == -1, car.inReverse());
        for (const float input : {car.throttleInput, car.brakeInput, car.clutchInput, car.handbrakeInput}) {
            EXPECT_GE(input, 0.0f);
            EXPECT_LE(input, 1.0f);
        }
        EXPECT_GE(car.steerInput, -1.0f);
        EXPECT_LE(car.steerInput, 1.0f);
        EXPECT_GE(car.currentGear, 0);
        // The gear is an index into the ratios counted from 0, so the number of ratios is already
        // out of range.
        EXPECT_LT(car.currentGear, static_cast<int>(car.gearRatios.size()));
        EXPECT_GE(car.engineRPM, 0.0f);
        EXPECT_LE(car.engineRPM, car.maxEngineRPM);
        // The lower limit holds only while the engine runs. Once stopped, it winds down below its
        // idle speed as far as 0.
        if (car.engineRunning) {
            EXPECT_GE(car.engineRPM, car.minEngineRPM);
        }
    };
    for (const std::vector<KeyId>& keys : patterns) {
        for (const KeyId key : keys) {
            Input().PressKey(key);
        }
        // Each pattern lasts 75 frames, and the ranges are checked after every one of them, so a
        // value that leaves its range for a single frame is caught as well.
        Drive(1.5f, inRanges);
        for (const KeyId key : keys) {
            Input().ReleaseKey(key);
        }
        // The range checks do not stop the test, so a broken range could be reported again on each
        // later frame. The test ends after the first pattern that fails.
        if (::testing::Test::HasFailure()) {
            return; // one report is enough
        }
    }
}

} // namespace
