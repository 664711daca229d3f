#include "shell/camera/CameraSwitch.h"

#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/math/Rotation.h"
#include "platform/render/ViewCamera.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PushButton.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An exact binary fraction, so that elapsed times add up without rounding.
constexpr float kFrame = 0.125f;

// A camera at the origin, a target 10 units ahead, and two presets: a plain one and an orbit one.
class CameraSwitchTest : public ::testing::Test {
protected:
    CameraSwitchTest() {
        target.Node().SetPosition({0.0f, 0.0f, 10.0f});
        cameras.targetCamera = &camera;
        cameras.orbitTarget = &target;
        cameras.positions = {
            {&plainButton, {10.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, false},
            {&orbitButton, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
            {nullptr, {5.0f, 5.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, false},
        };
    }

    void Start() { runtime.Step(kFrame); }
    // Orbiting with no automatic turn and no move-in, so only drags turn the camera.
    void OrbitStill() {
        cameras.moveDuration = 0.0f;
        cameras.orbitSpeed = 0.0f;
        Start();
        orbitButton.clicked.Invoke();
    }
    SceneNode& CameraNode() { return camera.Node(); }
    /// The camera's angle about the target in the horizontal plane, degrees.
    float AngleAroundTarget() {
        const Vec3 offset = CameraNode().position() - target.Node().position();
        return std::atan2(offset.x, offset.z) * 180.0f / 3.14159265f;
    }

    Runtime runtime;
    ViewCamera& camera = CreateSceneObject("Camera").AttachComponent<ViewCamera>();
    SceneObject& target = CreateSceneObject("Car");
    PushButton& plainButton = CreateSceneObject("Side").AttachComponent<PushButton>();
    PushButton& orbitButton = CreateSceneObject("Orbit").AttachComponent<PushButton>();
    CameraSwitch& cameras = CreateSceneObject("Switch").AttachComponent<CameraSwitch>();
};

TEST_F(CameraSwitchTest, AGlideEasesInAndOutThenSnapsOntoThePose) {
    cameras.moveDuration = 1.0f;
    Start();
    plainButton.clicked.Invoke();
    ExpectNear(CameraNode().position(), {0.0f, 0.0f, 0.0f}); // the first step shows the start pose
    const float expected[] = {0.042969f, 0.15625f, 0.316406f, 0.5f, 0.683594f, 0.84375f, 0.957031f};
    for (float s : expected) {
        runtime.Step(kFrame);
        EXPECT_NEAR(CameraNode().position().x, 10.0f * s, 1e-3f);
    }
    runtime.Step(kFrame);
    ExpectNear(CameraNode().position(), {10.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_LT(AngleBetween(CameraNode().rotation(), RotationFromEuler(0.0f, 90.0f, 0.0f)), 1e-3f);
}

TEST_F(CameraSwitchTest, WithoutADurationAPressPutsTheCameraOnThePoseAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        CameraNode().SetPosition({0.0f, 0.0f, 0.0f});
        cameras.moveDuration = duration;
        Start();
        plainButton.clicked.Invoke();
        ExpectNear(CameraNode().position(), {10.0f, 0.0f, 0.0f}, 0.0f);
    }
}

TEST_F(CameraSwitchTest, APressDuringAGlideRestartsItFromWhereTheCameraIs) {
    cameras.moveDuration = 1.0f;
    Start();
    plainButton.clicked.Invoke();
    runtime.StepFrames(4, kFrame);
    const float midway = CameraNode().position().x;
    plainButton.clicked.Invoke();
    EXPECT_FLOAT_EQ(CameraNode().position().x, midway);
    runtime.StepFrames(7, kFrame);
    EXPECT_LT(CameraNode().position().x, 10.0f);
    runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(CameraNode().position().x, 10.0f);
}

TEST_F(CameraSwitchTest, WhileTimeStandsStillGlidesAndTheOrbitStandStillButADragTurns) {
    cameras.moveDuration = 1.0f;
    Start();
    runtime.Clock().timeScale = 0.0f;
    runtime.Step(kFrame); // a paused frame: its delta time is 0, as for a press within it
    plainButton.clicked.Invoke();
    runtime.StepFrames(5, kFrame);
    ExpectNear(CameraNode().position(), {0.0f, 0.0f, 0.0f});

    cameras.moveDuration = 0.0f;
    orbitButton.clicked.Invoke();
    runtime.StepFrames(3, kFrame);
    EXPECT_NEAR(AngleAroundTarget(), 180.0f, 1e-3f);
    Input().SetTouch(0, {100.0f, 100.0f});
    runtime.Step(kFrame);
    Input().SetTouch(0, {200.0f, 100.0f});
    runtime.Step(kFrame);
    EXPECT_NEAR(std::remainder(AngleAroundTarget() - 200.0f, 360.0f), 0.0f, 1e-2f);
}

TEST_F(CameraSwitchTest, TheOrbitTurnsAtOrbitSpeedFacingTheTargetFromTheNextFrame) {
    cameras.moveDuration = 0.0f;
    Start();
    orbitButton.clicked.Invoke();
    EXPECT_TRUE(cameras.IsOrbiting());
    runtime.Step(kFrame); // 50 degrees per second
    EXPECT_NEAR(std::remainder(AngleAroundTarget() - 186.25f, 360.0f), 0.0f, 1e-2f);
    const Vec3 toTarget = glm::normalize(target.Node().position() - CameraNode().position());
    ExpectNear(CameraNode().forward(), toTarget, 1e-4f);
    EXPECT_NEAR(glm::length(CameraNode().position() - target.Node().position()), 10.0f, 1e-4f);

    plainButton.clicked.Invoke();
    EXPECT_FALSE(cameras.IsOrbiting());
}

TEST_F(CameraSwitchTest, HundredPixelDragsTurnTwentyDegrees) {
    OrbitStill();
    Input().SetTouch(0, {500.0f, 500.0f});
    runtime.Step(kFrame);
    EXPECT_TRUE(cameras.IsDragging());
    Input().SetTouch(0, {600.0f, 500.0f});
    runtime.Step(kFrame);
    EXPECT_NEAR(std::remainder(AngleAroundTarget() - 200.0f, 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(CameraNode().position().y, 0.0f, 1e-4f);

    // Up by 100 pixels: −20 degrees about the camera's right axis, which carries it below the
    // target (a positive turn about the right axis pitches the view down and lifts the camera).
    Input().SetTouch(0, {600.0f, 600.0f});
    runtime.Step(kFrame);
    const Vec3 offset = CameraNode().position() - target.Node().position();
    EXPECT_NEAR(std::asin(offset.y / glm::length(offset)) * 180.0f / 3.14159265f, -20.0f, 1e-2f);

    // A stationary finger leaves the camera to the (here zero) automatic turn.
    const Vec3 before = CameraNode().position();
    runtime.Step(kFrame);
    ExpectNear(CameraNode().position(), before);
    Input().EndTouch(0);
    runtime.Step(kFrame);
    EXPECT_FALSE(cameras.IsDragging());
}

TEST_F(CameraSwitchTest, ATwoFingerTouchNeitherStartsContinuesNorEndsADrag) {
    OrbitStill();
    Input().SetTouch(0, {500.0f, 500.0f});
    Input().SetTouch(1, {900.0f, 500.0f});
    runtime.Step(kFrame);
    EXPECT_FALSE(cameras.IsDragging());
    Input().SetTouch(0, {600.0f, 500.0f});
    runtime.Step(kFrame);
    EXPECT_NEAR(AngleAroundTarget(), 180.0f, 1e-3f);

    Input().EndTouch(1);
    runtime.Step(kFrame); // finger 1 ends: still two touches this frame
    runtime.Step(kFrame); // one finger, stationary
    Input().SetTouch(0, {700.0f, 500.0f});
    runtime.Step(kFrame); // moved, but no drag began
    EXPECT_NEAR(AngleAroundTarget(), 180.0f, 1e-3f);
}

TEST_F(CameraSwitchTest, AnOrbitPresetWithoutATargetGlidesAndStaysPut) {
    cameras.orbitTarget = nullptr;
    cameras.moveDuration = 0.5f;
    cameras.positions[1].position = {0.0f, 2.0f, -5.0f};
    Start();
    orbitButton.clicked.Invoke();
    runtime.StepFrames(10, kFrame);
    ExpectNear(CameraNode().position(), {0.0f, 2.0f, -5.0f}, 0.0f);
    EXPECT_TRUE(cameras.IsOrbiting());
}

} // namespace
