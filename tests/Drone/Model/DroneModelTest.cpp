#include "Drone/Model/DroneModel.h"

#include "Drone/Model/DroneLogic.h"
#include "platform/core/Scene.h"
#include "platform/render/DetailLevelGroup.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using Ovrin::Drone::Model::DroneLogic;
using Ovrin::Drone::Model::DroneModel;

/// A drone body template: a renderer on the root, an active propeller and an inactive light below.
class DroneModelTest : public ::testing::Test {
protected:
    // The root and the light start at Off, so a change to ShadowsOnly, or the lack of one, can be
    // told apart later.
    DroneModelTest() {
        body.AttachComponent<SurfaceRenderer>().shadowMode = ShadowMode::Off;
        World::Current().CreateTemplate("Propeller", &body.Node()).AttachComponent<SurfaceRenderer>();
        SceneObject& light = World::Current().CreateTemplate("Light", &body.Node());
        light.AttachComponent<SurfaceRenderer>().shadowMode = ShadowMode::Off;
        light.SetActive(false);
        model._dronePrefab = &body;
        // Left off so that each test picks the moment when the model is enabled with its template
        // already set.
        drone.SetActive(false);
    }

    /// The copies of the body in the scene.
    std::size_t Copies() const {
        // Looks at root nodes only: a copy stands on its own in the scene, not under the drone.
        // The template is named without "(Clone)" and so does not count.
        std::size_t count = 0;
        for (const SceneNode* root : World::Current().RootNodes()) {
            count += root->Object().name == "DroneBody(Clone)" ? 1u : 0u;
        }
        return count;
    }

    // Members are initialised in the order they are declared: the runtime comes first, and the
    // drone before the model attached to it.
    Runtime runtime;
    SceneObject& body = World::Current().CreateTemplate("DroneBody");
    SceneObject& drone = CreateSceneObject("Drone");
    DroneModel& model = drone.AttachComponent<DroneModel>();
};

TEST_F(DroneModelTest, EachEnableMakesOneCopyAndEachDisableDestroysIt) {
    // The second round shows that enabling again makes a fresh copy after the first one was
    // destroyed.
    for (int round = 0; round < 2; ++round) {
        drone.SetActive(true);
        runtime.Step(0.02f);
        EXPECT_EQ(Copies(), 1u) << "round " << round;
        SceneObject* copy = model._drone.Get();
        ASSERT_NE(copy, nullptr);
        drone.SetActive(false);
        runtime.Step(0.02f);
        EXPECT_EQ(Copies(), 0u) << "round " << round;
        EXPECT_FALSE(model._drone.Alive());
    }
}

TEST_F(DroneModelTest, CopyIsShadowOnlyExceptInactiveDescendantsAndStaysLevel) {
    drone.Node().SetPosition(Vec3(3.0f, 5.0f, 1.0f));
    drone.Node().SetEulerAngles(Vec3(30.0f, 120.0f, 10.0f));
    drone.SetActive(true);
    SceneObject& copy = *model._drone.Get();
    // Read before any frame has run, so the shadow modes must be set during the enable itself.
    EXPECT_EQ(copy.FindComponent<SurfaceRenderer>()->shadowMode, ShadowMode::ShadowsOnly);
    EXPECT_EQ(copy.Node().FindChild("Propeller")->Object().FindComponent<SurfaceRenderer>()->shadowMode,
              ShadowMode::ShadowsOnly);
    EXPECT_EQ(copy.Node().FindChild("Light")->Object().FindComponent<SurfaceRenderer>()->shadowMode,
              ShadowMode::Off)
        << "an inactive descendant keeps its mode";
    EXPECT_EQ(body.FindComponent<SurfaceRenderer>()->shadowMode, ShadowMode::Off)
        << "the template is untouched";

    runtime.Step(0.02f);
    // Moved after a first frame, so the copy has to follow the drone continuously, not just take
    // its pose when created.
    drone.Node().SetPosition(Vec3(4.0f, 6.0f, 2.0f));
    runtime.Step(0.02f);
    const Vec3 angles = copy.Node().eulerAngles();
    // Folds the angle to around 0 before comparing: 359.999 becomes −0.001 and passes, where the
    // raw value would fail. The drone's pitch of 30 and roll of 10 must not reach the copy; only
    // the yaw of 120 does.
    EXPECT_NEAR(std::fmod(angles.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 120.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(angles.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(copy.Node().position(), Vec3(4.0f, 6.0f, 2.0f)), 0.0f, 1e-4f);
}

TEST_F(DroneModelTest, ACopyDestroyedByOthersIsLeftAloneAndTheNextEnableMakesANewOne) {
    drone.SetActive(true);
    runtime.Step(0.02f);
    DestroyObject(*model._drone.Get());
    drone.Node().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    // With its copy gone, the model's frame update must neither touch the dead reference nor
    // create a replacement.
    runtime.Step(0.02f);
    EXPECT_EQ(Copies(), 0u);
    drone.SetActive(false);
    drone.SetActive(true);
    EXPECT_EQ(Copies(), 1u);
}

TEST_F(DroneModelTest, DroneLogicMakesTheModelShadowOnlyOnceBeforeItsFirstFrame) {
    SceneObject& modelObject = CreateSceneObject("Model");
    auto& group = modelObject.AttachComponent<DetailLevelGroup>();
    auto& hull = CreateSceneObject("Hull", &modelObject.Node()).AttachComponent<SurfaceRenderer>();
    auto& rotor = CreateSceneObject("Rotor", &modelObject.Node()).AttachComponent<SurfaceRenderer>();
    SceneObject& gimbal = CreateSceneObject("Gimbal", &modelObject.Node());
    auto& logic = modelObject.AttachComponent<DroneLogic>();
    logic._lodGroup = &group;
    logic._renderers = {&hull, nullptr, &rotor}; // a missing entry is skipped
    logic._disableObjects = {&gimbal};
    // Still on after attaching, as the work waits for the first frame; that leaves time to fill in
    // the fields above.
    EXPECT_TRUE(group.enabled());

    runtime.Step(0.02f);
    EXPECT_FALSE(group.enabled());
    EXPECT_FALSE(gimbal.activeSelf());
    EXPECT_EQ(hull.shadowMode, ShadowMode::ShadowsOnly);
    EXPECT_EQ(rotor.shadowMode, ShadowMode::ShadowsOnly);

    // Not undone, not redone.
    group.SetEnabled(true);
    // Put back by hand, these values would be overwritten by the next step if the component did
    // its work every frame.
    hull.shadowMode = ShadowMode::On;
    runtime.Step(0.02f);
    EXPECT_TRUE(group.enabled());
    EXPECT_EQ(hull.shadowMode, ShadowMode::On);
}

} // namespace
