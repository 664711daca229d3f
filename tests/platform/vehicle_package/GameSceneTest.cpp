// The game's own "GameScene" and car templates, read from the data folder the program plays.

#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/render/ViewCamera.h"
#include "platform/scenes/SceneService.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleCatalogue.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"
#include "platform/vehicle_package/VehicleSpawner.h"
#include "platform/vehicle_package/VehicleTouchButton.h"
#include "tests/support/CurrentMemoryStore.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GameSceneTest : public ::testing::Test {
protected:
    // Stored preferences have to be set before this call, because the spawner picks its car in the
    // single step at the end, which is the scene's start step. The fatal assertions leave only
    // this helper, not the test that called it, so a failed load still returns to the test body.
    // That is one reason the tests check the car pointer before using it.
    void Load() {
        std::string error;
        ASSERT_TRUE(runtime.Service<GameData>().Open(GARAGE_GAME_DATA, error)) << error;
        ASSERT_TRUE(runtime.Service<SceneService>().LoadSceneNow("GameScene", error)) << error;
        runtime.Step(kFrame);
    }

    // The store and the log capture are declared before the runtime, so they exist when it is
    // built and outlive it when the fixture is torn down.
    CurrentMemoryStore store;
    LogCapture log;
    Runtime runtime;
};

TEST_F(GameSceneTest, SpawnsTheChosenCarOfTheCatalogueAtTheSpawnerWithTheMainCamera) {
    // Entries count from 0, so 1 selects the second car, the pickup.
    store->SetInt(VehicleSpawner::kSelectedVehicleKey, 1);
    Load();
    const VehicleCatalogue* catalogue = FindFirstInScene<VehicleCatalogue>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->vehicles.size(), 2u);
    EXPECT_EQ(catalogue->vehicles[0]->name, "VellCar_Sport");
    EXPECT_EQ(catalogue->vehicles[1]->name, "VellCar_Pickup");

    VehicleController* car = VehicleSceneManager::Instance().activePlayerVehicle().Get();
    ASSERT_NE(car, nullptr) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(car->Object().name, "VellCar_Pickup(Clone)");
    EXPECT_EQ(car->Node().position(), FindFirstInScene<VehicleSpawner>()->Node().position());
    ASSERT_EQ(car->wheels.size(), 4u);
    for (const Ref<SceneObject>& wheel : car->wheels) {
        ASSERT_TRUE(IsAlive(wheel));
        EXPECT_EQ(&wheel->Node().parent()->Object(), &car->Object())
            << "the wheels of the copy, not the template's";
    }
    EXPECT_NE(car->Node().FindChild("Cockpit"), nullptr);
    EXPECT_NE(VehicleSceneManager::Instance().activeMainCamera().Get(), nullptr);
}

TEST_F(GameSceneTest, TheOnScreenThrottleDrivesTheSpawnedCar) {
    Load();
    VehicleController* car = VehicleSceneManager::Instance().activePlayerVehicle().Get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Object().name, "VellCar_Sport(Clone)");
    SceneObject* throttle = runtime.Objects().FindObjectByPath("Canvas/Throttle");
    ASSERT_NE(throttle, nullptr);
    // No pointer-up follows, so the button stays held through the 180 frames below: at 1/60 s
    // each, three seconds of full throttle.
    throttle->FindComponent<VehicleTouchButton>()->OnPointerDown({});
    runtime.StepFrames(180, kFrame);
    EXPECT_GT(car->speed, 50.0f);
    EXPECT_GT(car->currentGear, 0);
    EXPECT_EQ(car->direction, 1);
}

} // namespace
