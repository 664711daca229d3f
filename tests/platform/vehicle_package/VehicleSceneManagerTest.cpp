/*
 * Checks the two things the manager hands out, the player's car and the active main camera. Both
 * are looked up afresh after objects are created or destroyed, and a step follows each destruction
 * before the result is read.
 */
#include "platform/vehicle_package/VehicleSceneManager.h"

#include "platform/core/Scene.h"
#include "platform/render/ViewCamera.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"

#include <gtest/gtest.h>

namespace {

TEST(VehicleSceneManagerTest, AlwaysExistsAndForgetsAPlayerVehicleThatIsGone) {
    Runtime runtime;
    VehicleSceneManager& manager = VehicleSceneManager::Instance();
    EXPECT_EQ(&manager, &VehicleSceneManager::Instance());
    EXPECT_FALSE(IsAlive(manager.activePlayerVehicle()));

    auto& first = CreateSceneObject("First").AttachComponent<VehicleController>();
    auto& second = CreateSceneObject("Second").AttachComponent<VehicleController>();
    manager.RegisterPlayerVehicle(first);
    manager.RegisterPlayerVehicle(second);
    EXPECT_EQ(manager.activePlayerVehicle().Get(), &second) << "the last registered car is the player's";

    DestroyObject(second.Object());
    runtime.Step(0.02f);
    // The first car still exists, but the manager does not fall back to it: a new player car has
    // to be registered.
    EXPECT_FALSE(IsAlive(manager.activePlayerVehicle()));
}

TEST(VehicleSceneManagerTest, TheActiveMainCameraIsTheOverrideWhileItExistsElseTheScenesMainCamera) {
    Runtime runtime;
    VehicleSceneManager& manager = VehicleSceneManager::Instance();
    EXPECT_FALSE(IsAlive(manager.activeMainCamera()));

    auto& main = CreateSceneObject("Main Camera").AttachComponent<ViewCamera>();
    // The camera is marked as main only after it was attached, and the query below still finds it.
    main.isMainCamera = true;
    EXPECT_EQ(manager.activeMainCamera().Get(), &main);

    auto& chase = CreateSceneObject("Chase Camera").AttachComponent<ViewCamera>();
    manager.SetActiveMainCamera(&chase);
    EXPECT_EQ(manager.activeMainCamera().Get(), &chase);
    // The override is not cleared by hand; destroying its object is enough to bring the scene's
    // main camera back.
    DestroyObject(chase.Object());
    runtime.Step(0.02f);
    EXPECT_EQ(manager.activeMainCamera().Get(), &main);
}

} // namespace
