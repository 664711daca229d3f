#include "platform/render/ViewCamera.h"

#include "platform/core/Scene.h"
#include "platform/input/Screen.h"
#include "platform/time/Runtime.h"

#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ViewCameraTest : public ::testing::Test {
protected:
    ViewCameraTest() { SetScreenSize(200, 100); }

    Runtime runtime;
    SceneObject& object = CreateSceneObject("Main Camera");
    ViewCamera& camera = object.AttachComponent<ViewCamera>();
};

TEST_F(ViewCameraTest, ProjectsAlongItsForwardAxisWithTheVerticalFieldOfView) {
    camera.fieldOfView = 90.0f; // the top of the screen is 45° up: y = depth
    // Straight ahead lands in the middle, at its depth.
    ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f}), {100.0f, 50.0f, 5.0f}, 1e-3f);
    // One unit up at depth 1 is the top edge; right is +x, scaled by the aspect of 2.
    ExpectNear(camera.WorldToScreenPoint({0.0f, 1.0f, 1.0f}), {100.0f, 100.0f, 1.0f}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({2.0f, 0.0f, 1.0f}), {200.0f, 50.0f, 1.0f}, 1e-3f);
    // Behind the camera the depth says so.
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f);

    // A turned camera sees +x straight ahead.
    object.Node().SetEulerAngles({0.0f, 90.0f, 0.0f});
    object.Node().SetPosition({1.0f, 2.0f, 3.0f});
    ExpectNear(camera.WorldToScreenPoint({11.0f, 2.0f, 3.0f}), {100.0f, 50.0f, 10.0f}, 1e-3f);
}

TEST_F(ViewCameraTest, ScreenPointRaysGoBackThroughTheProjectedPoint) {
    object.Node().SetPosition({0.0f, 3.0f, -8.0f});
    object.Node().SetEulerAngles({15.0f, 30.0f, 0.0f});
    const Vec3 target{2.0f, 0.5f, 4.0f};
    const Vec3 screen = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const float distance = glm::length(target - ray.origin);
    ExpectNear(ray.GetPoint(distance), target, 1e-2f);
    // The ray through the centre is the camera's forward axis.
    const Ray centre = camera.ScreenPointToRay({100.0f, 50.0f});
    ExpectNear(centre.direction, object.Node().forward(), 1e-4f);
}

TEST_F(ViewCameraTest, MainCameraIsTheFirstEnabledMarkedCameraOnAnActiveObject) {
    EXPECT_EQ(ViewCamera::Main(), nullptr);
    EXPECT_EQ(ViewCamera::AllCameras().size(), 1u);

    SceneObject& second = CreateSceneObject("Second");
    ViewCamera& other = second.AttachComponent<ViewCamera>();
    other.isMainCamera = true;
    EXPECT_EQ(ViewCamera::Main(), &other);

    camera.isMainCamera = true;
    EXPECT_EQ(ViewCamera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(ViewCamera::Main(), &other);
    second.SetActive(false);
    EXPECT_EQ(ViewCamera::Main(), nullptr);
    EXPECT_TRUE(ViewCamera::AllCameras().empty());
}

} // namespace
