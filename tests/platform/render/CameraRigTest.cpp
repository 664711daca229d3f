/*
 * Steps a runtime holding a main camera and one or more rigs, then checks which rig drives which
 * camera and what it copies to it. A rig is live when it has the highest priority among the active
 * rigs for its camera. IsLive answers at once, while the camera's pose and field of view are
 * checked after a step. A small test component changes the lens during a frame to check the order
 * of work inside it.
 */
#include "platform/render/CameraRig.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/ViewCamera.h"
#include "platform/time/Runtime.h"

#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

namespace {

/// Zooms the rig's lens in its frame step, as a behaviour of default order does.
class LensZoomer : public SceneComponent {
    GARAGE_COMPONENT(LensZoomer, SceneComponent);

public:
    Ref<CameraRig> rig;

private:
    // Reads the rig without a check, so a test must set it before the first step.
    void OnFrame() override { rig->lens.fieldOfView -= 1.0f; }
};
void LensZoomer::Describe(TypeBuilder<LensZoomer>&) {}
GARAGE_REGISTER_COMPONENT(LensZoomer)

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() { mainCamera.isMainCamera = true; }

    CameraRig& AddRig(const std::string& name, Vec3 position, int priority) {
        SceneObject& object = CreateSceneObject(name);
        object.Node().SetPosition(position);
        CameraRig& rig = object.AttachComponent<CameraRig>();
        rig.priority = priority;
        return rig;
    }

    // Declared before the camera, because members are built in this order and the camera's
    // initializer creates a scene object, which needs a running runtime.
    Runtime runtime;
    ViewCamera& mainCamera = CreateSceneObject("Main Camera").AttachComponent<ViewCamera>();
};

TEST_F(CameraRigTest, TheLiveRigPutsItsCameraAtItsPoseWithTheLensFieldOfViewAndRoll) {
    CameraRig& rig = AddRig("Drone Rig", {1.0f, 4.0f, -2.0f}, 10);
    rig.Node().SetEulerAngles({20.0f, 90.0f, 0.0f});
    rig.lens.fieldOfView = 75.0f;
    rig.lens.roll = -15.0f; // a tilt slider at 15 rolls the view by −15°
    runtime.Step(1.0f / 60.0f);

    ExpectNear(mainCamera.Node().position(), {1.0f, 4.0f, -2.0f}, 1e-5f);
    // A roll of -15 reads back as 345, since the angles come back between 0 and 360.
    ExpectNear(mainCamera.Node().eulerAngles(), {20.0f, 90.0f, 345.0f}, 1e-3f);
    EXPECT_FLOAT_EQ(mainCamera.fieldOfView, 75.0f);
    // The rig's own node is not turned: the roll is the camera's alone.
    EXPECT_NEAR(rig.Node().eulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(CameraRigTest, HighestPriorityWinsTheFirstOnATieAndAnInactiveRigLeavesTheCameraAlone) {
    CameraRig& low = AddRig("Low", {1.0f, 0.0f, 0.0f}, 5);
    CameraRig& high = AddRig("High", {2.0f, 0.0f, 0.0f}, 20);
    // Has the same priority as the rig created before it, so it must wait until that one is
    // inactive.
    CameraRig& tie = AddRig("Tie", {3.0f, 0.0f, 0.0f}, 20);
    EXPECT_FALSE(low.IsLive());
    EXPECT_TRUE(high.IsLive());
    EXPECT_FALSE(tie.IsLive());
    runtime.Step(0.02f);
    EXPECT_FLOAT_EQ(mainCamera.Node().position().x, 2.0f);

    high.Object().SetActive(false);
    EXPECT_TRUE(tie.IsLive());
    runtime.Step(0.02f);
    EXPECT_FLOAT_EQ(mainCamera.Node().position().x, 3.0f);

    tie.SetEnabled(false);
    low.SetEnabled(false);
    // With no live rig left, this position must survive the step exactly, hence the tolerance of 0
    // below.
    mainCamera.Node().SetPosition({9.0f, 9.0f, 9.0f});
    runtime.Step(0.02f);
    ExpectNear(mainCamera.Node().position(), {9.0f, 9.0f, 9.0f}, 0.0f);
}

TEST_F(CameraRigTest, ARigWithItsOwnCameraLeavesTheMainCameraToOthers) {
    ViewCamera& picture = CreateSceneObject("Picture Camera").AttachComponent<ViewCamera>();
    CameraRig& own = AddRig("Own", {5.0f, 0.0f, 0.0f}, 100);
    // Rigs compete only with others for the same camera. Priority 100 here therefore does not beat
    // the 1 of the main camera's rig, and both are live.
    own.camera = &picture;
    CameraRig& main = AddRig("Main", {7.0f, 0.0f, 0.0f}, 1);
    runtime.Step(0.02f);
    EXPECT_TRUE(own.IsLive());
    EXPECT_TRUE(main.IsLive());
    EXPECT_FLOAT_EQ(picture.Node().position().x, 5.0f);
    EXPECT_FLOAT_EQ(mainCamera.Node().position().x, 7.0f);
}

TEST_F(CameraRigTest, ALensChangedInAFrameStepShowsOnTheCameraAtTheEndOfThatFrame) {
    CameraRig& rig = AddRig("Rig", {0.0f, 0.0f, 0.0f}, 10);
    // Created after the rig, so only the rig's later execution order puts it behind the zoomer.
    LensZoomer& zoomer = CreateSceneObject("Zoomer").AttachComponent<LensZoomer>();
    zoomer.rig = &rig;
    runtime.Step(0.02f);
    // One step runs the zoomer once, from 60 to 59. A camera still showing 60 would mean that the
    // rig had copied its lens before the zoomer ran.
    EXPECT_FLOAT_EQ(rig.lens.fieldOfView, 59.0f);
    EXPECT_FLOAT_EQ(mainCamera.fieldOfView, 59.0f);
}

} // namespace
