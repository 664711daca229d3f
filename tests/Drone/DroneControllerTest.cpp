#include "Drone/DroneController.h"

#include "tests/Drone/DroneFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using Ovrin::Drone::DroneManager;

class DroneControllerTest : public DroneFixture {
protected:
    DroneControllerTest() { DroneManager::Enable(Vec3(0.0f, 10.0f, 0.0f)); }

    /// Difference of two angles in degrees, folded into −180..180.
    static float AngleGap(float a, float b) {
        float d = std::fmod(a - b, 360.0f);
        if (d > 180.0f) {
            d -= 360.0f;
        } else if (d < -180.0f) {
            d += 360.0f;
        }
        return d;
    }
};

TEST_F(DroneControllerTest, InputLongerThanOneCountsAsOneShorterPassesUnchanged) {
    struct Case {
        Vec3 input;
        float expectedMagnitude;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, 50.0f}, {{1.0f, 0.0f, 1.0f}, 50.0f}, {{1.0f, 1.0f, 1.0f}, 50.0f},
        {{0.5f, 0.0f, 0.0f}, 25.0f}, {{0.3f, 0.0f, 0.4f}, 25.0f},
    };
    for (const Case& c : cases) {
        controller.movement = Vec3(0.0f);
        controller.Move(c.input);
        EXPECT_NEAR(glm::length(controller.movement), c.expectedMagnitude, 1e-3f)
            << c.input.x << "," << c.input.y << "," << c.input.z;
    }
}

TEST_F(DroneControllerTest, InputFollowsTheDronesOwnAxes) {
    // Turned right by 90 degrees and pitched nose down by 90: forward input points right, climb
    // input points along the drone's own up (now forward in the world).
    droneObject.Node().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    controller.movement = Vec3(0.0f);
    controller.Move(Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(glm::distance(controller.movement, Vec3(50.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);

    droneObject.Node().SetEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    controller.movement = Vec3(0.0f);
    controller.Move(Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(glm::distance(controller.movement, Vec3(0.0f, 0.0f, 50.0f)), 0.0f, 1e-3f);
}

TEST_F(DroneControllerTest, SteadyFullInputSettlesAtAccelerationOverDampingAndDecaysWithout) {
    for (int i = 0; i < 150; ++i) {
        controller.Move(Vec3(0.0f, 0.0f, 1.0f));
        Frames(1);
    }
    EXPECT_NEAR(body.speed(), 50.0f / 5.0f, 0.01f);
    EXPECT_NEAR(body.velocity().z, 10.0f, 0.01f);

    // Without input every step keeps (1 − 5 × 0.02) of the velocity.
    const float before = body.speed();
    Frames(1);
    EXPECT_NEAR(body.speed(), before * 0.9f, 1e-3f);
}

TEST_F(DroneControllerTest, InputWaitsForThePhysicsStepAndFramesBetweenStepsAddUp) {
    // Frames of half a step: the first frame runs no step, so its sample waits; the next step
    // takes the sum of both frames.
    controller.Move(Vec3(0.0f, 0.0f, 1.0f));
    runtime.Step(kStep / 2.0f);
    EXPECT_FLOAT_EQ(body.speed(), 0.0f);
    EXPECT_NEAR(controller.movement.z, 50.0f, 1e-4f) << "kept for the next physics step";
    controller.Move(Vec3(0.0f, 0.0f, 1.0f));
    runtime.Step(kStep / 2.0f);
    EXPECT_EQ(controller.movement, Vec3(0.0f)) << "cleared by the step";
    EXPECT_NEAR(body.speed(), 2.0f * 50.0f * kStep, 1e-4f) << "twice one sample's acceleration";
}

TEST_F(DroneControllerTest, AttitudeGlidesTheShorterWayAcrossZero) {
    // rotationSmoothness × Δt = 0.5: half the way per frame.
    controller.rotationSmoothness = 25.0f;
    struct Case {
        float pitch, yaw, targetX, targetY;
        float expectedPitch, expectedYaw;
    };
    const Case cases[] = {
        {0.0f, 350.0f, 0.0f, 10.0f, 0.0f, 0.0f},  // across 360 upward
        {0.0f, 10.0f, 0.0f, -10.0f, 0.0f, 0.0f},  // across 0 downward
        {0.0f, 10.0f, 0.0f, 370.0f, 0.0f, 10.0f}, // whole turns of the target do not count
        {0.0f, 0.0f, 0.0f, 720.0f + 90.0f, 0.0f, 45.0f},
        {20.0f, 0.0f, -40.0f, 0.0f, -10.0f, 0.0f},   // nose up through level
        {0.0f, 90.0f, 60.0f, 270.0f, 30.0f, 180.0f}, // exactly half a turn: the positive way
    };
    for (const Case& c : cases) {
        droneObject.Node().SetEulerAngles(Vec3(c.pitch, c.yaw, 0.0f));
        controller.targetX = c.targetX;
        controller.targetY = c.targetY;
        Frames(1);
        const Vec3 angles = droneObject.Node().eulerAngles();
        EXPECT_NEAR(AngleGap(angles.x, c.expectedPitch), 0.0f, 0.01f) << c.pitch << " toward " << c.targetX;
        EXPECT_NEAR(AngleGap(angles.y, c.expectedYaw), 0.0f, 0.01f) << c.yaw << " toward " << c.targetY;
        EXPECT_NEAR(AngleGap(angles.z, 0.0f), 0.0f, 0.01f) << "the drone never rolls";
    }
}

TEST_F(DroneControllerTest, RotateMovesTheTargetsUnscaledWithPitchLimited) {
    struct Case {
        Vec2 look;
        float targetX, targetY;
    };
    const Case steps[] = {
        {{0.0f, 60.0f}, -60.0f, 0.0f},    // up raises the nose
        {{0.0f, 60.0f}, -88.0f, 0.0f},    // and stops at the limit
        {{30.0f, -200.0f}, 88.0f, 30.0f}, // down to the other limit; right turns right
        {{400.0f, 0.0f}, 88.0f, 430.0f},  // yaw is unbounded
    };
    for (const Case& step : steps) {
        controller.Rotate(step.look);
        EXPECT_FLOAT_EQ(controller.targetX, step.targetX);
        EXPECT_FLOAT_EQ(controller.targetY, step.targetY);
    }
}

} // namespace
