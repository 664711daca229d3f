#include "Drone/MovementInput.h"

#include "tests/Drone/DroneFixture.h"

#include <glm/geometric.hpp>

namespace {

using Ovrin::Drone::DroneManager;

class MovementInputTest : public DroneFixture {
protected:
    MovementInputTest() { DroneManager::Enable(Vec3(0.0f, 10.0f, 0.0f)); }

    OnScreenJoystick& zoom = *controls._fovJoystick;
};

TEST_F(MovementInputTest, ZoomTargetRisesAtTheSensitivityUpToTheLimitAndTheLensFollows) {
    EXPECT_FLOAT_EQ(controls.targetFov, 60.0f) << "starts at the lens when enabled";
    Deflect(zoom, Vec2(0.0f, 1.0f));
    float previousGap = 40.0f;
    for (int frame = 1; frame <= 100; ++frame) { // 2 s
        const float lensBefore = rig.lens.fieldOfView;
        Frames(1);
        const float expectedTarget = std::min(60.0f + 40.0f * kStep * static_cast<float>(frame), 100.0f);
        ASSERT_NEAR(controls.targetFov, expectedTarget, 1e-3f) << "frame " << frame;
        // The lens moves 4 × 0.02 = 8 % of the way each frame.
        ASSERT_NEAR(rig.lens.fieldOfView, lensBefore + (controls.targetFov - lensBefore) * 0.08f, 1e-3f);
        previousGap = controls.targetFov - rig.lens.fieldOfView;
    }
    EXPECT_GT(previousGap, 0.0f) << "the lens trails the target";
    EXPECT_NEAR(rig.lens.fieldOfView, 100.0f, 2.0f);

    // Full down: the target stops at 20; a lens set directly is pulled back toward the target.
    Release(zoom);
    Deflect(zoom, Vec2(0.0f, -1.0f));
    Frames(150);
    EXPECT_FLOAT_EQ(controls.targetFov, 20.0f);
    Release(zoom);
    manager.SetFoV(90.0f);
    Frames(1);
    EXPECT_NEAR(rig.lens.fieldOfView, 90.0f - 70.0f * 0.08f, 1e-3f);
}

TEST_F(MovementInputTest, SticksMoveStrafeClimbAndForward) {
    Deflect(*controls._movementJoystick, Vec2(0.6f, 0.8f));
    Deflect(*controls._heightJoystick, Vec2(0.0f, -0.5f));
    controller.movement = Vec3(0.0f);
    runtime.Step(kStep / 2.0f); // a frame without a physics step: the sample stays gathered
    // Together longer than 1, so scaled to length 1 × acceleration.
    const Vec3 expected = glm::normalize(Vec3(0.6f, -0.5f, 0.8f)) * 50.0f;
    EXPECT_NEAR(glm::distance(controller.movement, expected), 0.0f, 1e-3f);
}

TEST_F(MovementInputTest, DragTurnsTheTargetsScaledByTheFieldOfView) {
    struct Case {
        float fieldOfView;
        Vec2 dragPixels;
        float targetX, targetY; // from 0, 0
    };
    const Case cases[] = {
        {60.0f, {0.0f, 100.0f}, -60.0f, 0.0f}, // 100 px up at 60 degrees: the nose 60 up
        {60.0f, {0.0f, 200.0f}, -88.0f, 0.0f}, // a further 100 px stops at the limit
        {20.0f, {90.0f, 0.0f}, 0.0f, 18.0f},   // a third at 20 degrees
        {100.0f, {-60.0f, -30.0f}, 30.0f, -60.0f},
    };
    for (const Case& c : cases) {
        controller.targetX = 0.0f;
        controller.targetY = 0.0f;
        rig.lens.fieldOfView = c.fieldOfView;
        PointerEventInfo step;
        step.delta = c.dragPixels / 2.0f; // in two drag steps
        input.OnDrag(step);
        input.OnDrag(step);
        EXPECT_NEAR(controller.targetX, c.targetX, 1e-3f) << c.fieldOfView;
        EXPECT_NEAR(controller.targetY, c.targetY, 1e-3f) << c.fieldOfView;
    }
}

TEST_F(MovementInputTest, DragWithoutListenersDoesNothing) {
    Ovrin::Drone::DragPanel& lonely = CreateSceneObject("Lonely").AttachComponent<Ovrin::Drone::DragPanel>();
    PointerEventInfo step;
    step.delta = Vec2(10.0f, 10.0f);
    lonely.OnDrag(step);
    EXPECT_EQ(controller.targetX, 0.0f);
    EXPECT_EQ(controller.targetY, 0.0f);
}

} // namespace
