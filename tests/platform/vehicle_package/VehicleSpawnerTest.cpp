/*
 * Runs a spawner against a small catalogue and checks which car appears, where it stands and what
 * is logged. The fixture builds car templates, a catalogue and an empty spawner object, but
 * attaches the spawner itself only when a test calls Start(). That leaves a test room to store a
 * choice or change the catalogue before the start step reads them. Log texts are compared whole,
 * so an extra or repeated message fails a test just as a missing one does.
 */
#include "platform/vehicle_package/VehicleSpawner.h"

#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleCatalogue.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleDemoHelper.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

#include "tests/support/CurrentMemoryStore.h"
#include "tests/support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

constexpr float kFrame = 0.02f;

/// A scene with a catalogue of two cars and a spawner standing turned, away from the origin.
class VehicleSpawnerTest : public ::testing::Test {
protected:
    // The pose is set before a spawner is attached, since the spawned car takes over the position
    // and rotation found at that time.
    VehicleSpawnerTest() {
        catalogue.vehicles = {&CarTemplate("Sport"), &CarTemplate("Pickup")};
        spawnerObject.Node().SetPosition(spawnPosition);
        spawnerObject.Node().SetRotation(spawnRotation);
    }

    // Templates are not part of the scene: they carry a VehicleController, yet Cars() does not
    // return them. The wheel child is there so that a test can tell a full copy from a copy of the
    // root alone.
    SceneObject& CarTemplate(const std::string& name) {
        SceneObject& root = runtime.Objects().CreateTemplate(name);
        root.AttachComponent<VehicleController>();
        runtime.Objects().CreateTemplate("Wheel_FL", &root.Node());
        return root;
    }
    /// Runs the spawner's start step.
    void Start() {
        // The attached spawner acts in the step that follows, so a stored choice must be in place
        // before this call. Call it once per test, as each call attaches another spawner.
        spawnerObject.AttachComponent<VehicleSpawner>();
        runtime.Step(kFrame);
    }
    std::vector<VehicleController*> Cars() { return FindAllInScene<VehicleController>(); }

    // The store and the log capture come before the runtime, so they are ready when the objects
    // below are created and are still there while the runtime shuts down.
    CurrentMemoryStore store;
    LogCapture log;
    Runtime runtime;
    VehicleCatalogue& catalogue = CreateSceneObject("VehicleCatalogue").AttachComponent<VehicleCatalogue>();
    const Vec3 spawnPosition{3.0f, 0.5f, -2.0f};
    const Rotation spawnRotation = RotationFromEuler(0.0f, 90.0f, 0.0f);
    SceneObject& spawnerObject = CreateSceneObject("VehicleSpawner");
};

// One stored preference and the car it should lead to. An empty `stored` means the key is never
// written, which must give the same car as a stored 0.
struct StoredChoice {
    std::optional<int> stored;
    const char* expectedName;
};

// GoogleTest finds this function by its name and argument type and uses it to describe the
// parameter in its output, in place of the raw bytes of the struct.
void PrintTo(const StoredChoice& c, std::ostream* out) {
    *out << (c.stored ? "stored " + std::to_string(*c.stored) : std::string("nothing stored"));
}

class VehicleSpawnerChoiceTest : public VehicleSpawnerTest,
                                 public ::testing::WithParamInterface<StoredChoice> {};

TEST_P(VehicleSpawnerChoiceTest, SpawnsTheStoredCatalogueEntryAtItsPoseAsTheControllablePlayerCar) {
    if (GetParam().stored) {
        store->SetInt(VehicleSpawner::kSelectedVehicleKey, *GetParam().stored);
    }
    Start();
    const std::vector<VehicleController*> cars = Cars();
    ASSERT_EQ(cars.size(), 1u);
    VehicleController& car = *cars.front();
    EXPECT_EQ(car.Object().name, GetParam().expectedName);
    ExpectNear(car.Node().position(), spawnPosition, 1e-4f);
    EXPECT_LT(AngleBetween(car.Node().rotation(), spawnRotation), 0.01f);
    EXPECT_TRUE(car.canControl);
    EXPECT_TRUE(car.engineRunning);
    EXPECT_EQ(VehicleSceneManager::Instance().activePlayerVehicle().Get(), &car);
    // The spawner and the manager each keep track of the car, and both have to name the same one.
    EXPECT_EQ(spawnerObject.FindComponent<VehicleSpawner>()->spawnedVehicle().Get(), &car);
    EXPECT_NE(car.Node().FindChild("Wheel_FL"), nullptr) << "the whole template is copied";
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries().front().level, LogLevel::Info);
    // The text names the entry that was used, so with nothing stored it has to say entry 0. The
    // coordinates are the spawner's, printed with two decimals.
    EXPECT_EQ(log.Entries().front().text,
              "VehicleSpawner: spawned \"" + std::string(GetParam().expectedName) +
                  "\" (VehicleCatalogue entry " + std::to_string(GetParam().stored.value_or(0)) +
                  ") at (3.00, 0.50, -2.00)");
}

INSTANTIATE_TEST_SUITE_P(StoredIndex, VehicleSpawnerChoiceTest,
                         ::testing::Values(StoredChoice{std::nullopt, "Sport(Clone)"},
                                           StoredChoice{0, "Sport(Clone)"},
                                           StoredChoice{1, "Pickup(Clone)"}));

class VehicleSpawnerOutOfRangeTest : public VehicleSpawnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(VehicleSpawnerOutOfRangeTest, AnIndexOutsideTheCatalogueIsLoggedOnceAndSpawnsNothing) {
    store->SetInt(VehicleSpawner::kSelectedVehicleKey, GetParam());
    Start();
    // The later frames show that the spawner does not try again: a retry would add a second
    // message to the log.
    runtime.StepFrames(3, kFrame);
    EXPECT_TRUE(Cars().empty());
    EXPECT_FALSE(IsAlive(VehicleSceneManager::Instance().activePlayerVehicle()));
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"VehicleSpawner: vehicle index " + std::to_string(GetParam()) +
                                       " is outside the VehicleCatalogue, which holds 2 vehicles; "
                                       "no vehicle spawned"});
    EXPECT_EQ(log.Entries().front().level, LogLevel::Error);
}

// With two cars the valid entries are 0 and 1. The value 2 is the first one past the end, -1 lies
// below the start and 1000 is far outside.
INSTANTIATE_TEST_SUITE_P(StoredIndex, VehicleSpawnerOutOfRangeTest, ::testing::Values(2, -1, 1000));

TEST_F(VehicleSpawnerTest, WithoutACarToSpawnItSaysWhyAndSpawnsNothing) {
    SceneObject& notACar = runtime.Objects().CreateTemplate("Crate");
    catalogue.vehicles = {nullptr, &notACar};
    // SpawnVehicle() is called directly here, before the spawner's start step has run. The object
    // in entry 1 exists but has no VehicleController, so it is refused, and the null entry 0 gets
    // a message of its own.
    EXPECT_EQ(spawnerObject.AttachComponent<VehicleSpawner>().SpawnVehicle(1), nullptr);
    auto& spawner = *spawnerObject.FindComponent<VehicleSpawner>();
    EXPECT_EQ(spawner.SpawnVehicle(0), nullptr);
    DestroyObject(catalogue.Object());
    runtime.Step(kFrame); // the start step's own attempt finds the catalogue gone
    EXPECT_TRUE(Cars().empty());
    // The messages are expected in the order of the attempts: entry 1, entry 0, then the start
    // step that no longer finds a catalogue.
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{
            "VehicleSpawner: VehicleCatalogue entry 1 \"Crate\" has no VehicleController; no vehicle spawned",
            "VehicleSpawner: VehicleCatalogue entry 0 is empty; no vehicle spawned",
            "VehicleSpawner: no VehicleCatalogue in the scene; no vehicle spawned"}));
}

TEST_F(VehicleSpawnerTest, TheSpawnedCarDrivesAlongTheSpawnersForwardAxis) {
    Start();
    VehicleController* car = VehicleSceneManager::Instance().activePlayerVehicle().Get();
    ASSERT_NE(car, nullptr);
    Input().PressKey(KeyId::W);
    // Fifty frames of 0.02 s make one second of driving. A car's own forward axis is +z, which the
    // spawner's 90 degree turn about the vertical maps to +x, so z must hardly change.
    runtime.StepFrames(50, kFrame);
    const Vec3 moved = car->Node().position() - spawnPosition;
    EXPECT_GT(moved.x, 1.0f) << "turned 90° the spawner faces +x";
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

TEST_F(VehicleSpawnerTest, TheDemoHelperFindsTheCatalogueAndFollowsTheSpawnedCar) {
    auto& helper = CreateSceneObject("VehicleDemo").AttachComponent<VehicleDemoHelper>();
    // The helper can be asked before its start step and then has no car to offer. Its catalogue is
    // never set here; it finds that one itself during the step in Start().
    EXPECT_FALSE(IsAlive(helper.CurrentVehicle()));
    Start();
    EXPECT_EQ(helper.catalogue.Get(), &catalogue);
    ASSERT_TRUE(IsAlive(helper.CurrentVehicle()));
    EXPECT_EQ(helper.CurrentVehicle().Get(), VehicleSceneManager::Instance().activePlayerVehicle().Get());
}

} // namespace

namespace {

TEST_F(VehicleSpawnerTest, ReplacingRemovesTheLastSpawnedCarAndSpawnsTheNewOne) {
    Start();
    VehicleSpawner& spawner = *spawnerObject.FindComponent<VehicleSpawner>();
    VehicleController* first = spawner.spawnedVehicle().Get();
    ASSERT_NE(first, nullptr);
    VehicleController* second = spawner.ReplaceVehicle(1);
    ASSERT_NE(second, nullptr);
    // The old car counts as destroyed at once, but it leaves the scene only with the next step.
    // Its pointer is therefore read before that step and not after it, and the cars are counted
    // only afterwards.
    EXPECT_TRUE(first->Object().IsDestroyed());
    runtime.Step(kFrame);
    ASSERT_EQ(Cars().size(), 1u);
    EXPECT_EQ(Cars()[0]->Object().name, "Pickup(Clone)");
    EXPECT_EQ(VehicleSceneManager::Instance().activePlayerVehicle().Get(), second);
}

} // namespace
