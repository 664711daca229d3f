#include "vehicle/cockpit/CamberController.h"

#include "tests/support/CurrentMemoryStore.h"
#include "tests/support/ParkedController.h"
#include "tests/support/VectorExpectations.h"

#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/scenes/SceneService.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One physics step per frame, so every frame sees fresh ground contacts.
constexpr float Frame = 0.02f;

// A car standing on a ground plane with four wheels 0.5 m up: within reach of their rays (radius
// plus suspension, 0.65 m). The car has no body, so the wheels only report their contact. The car's
// model is switched off so the test sets the steering by hand.
class CamberControllerTest : public ::testing::Test {
protected:
    CamberControllerTest() : car(CreateSceneObject("Car")) {
        SceneObject& ground = CreateSceneObject("Ground");
        ground.AttachComponent<CollisionShape>().shape = ShapeKind::Plane;
        const Vec3 places[] = {
            {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
        for (const Vec3& place : places) {
            SceneObject& wheel = CreateSceneObject("Wheel", &car.Node());
            wheel.Node().localPosition = place;
            wheels.push_back(&wheel.AttachComponent<PhysicsWheel>());
        }
    }

    Vec3 Angles(int wheel) const {
        return wheels[static_cast<std::size_t>(wheel)]->Node().localEulerAngles();
    }

    Runtime runtime;
    SceneObject& car;
    std::vector<PhysicsWheel*> wheels;
};

} // namespace

TEST_F(CamberControllerTest, GroundedWheelsTiltAgainstTheSteeringAndKeepTheirOtherAngles) {
    VehicleController& controller = AttachParkedController(car);
    CamberController& camber = car.AttachComponent<CamberController>();
    wheels[0]->Node().SetLocalEulerAngles({0.0f, 30.0f, 0.0f}); // a front wheel turned for steering

    const struct {
        float steer;
        float z;
    } cases[] = {{1.0f, -10.0f}, {-0.5f, 5.0f}, {0.0f, 0.0f}, {-1.0f, 10.0f}};
    for (const auto& c : cases) {
        controller.steerInput = c.steer;
        runtime.Step(Frame);
        EXPECT_TRUE(EulerNear(Angles(0), {0.0f, 30.0f, c.z})) << "steer " << c.steer;
        for (int i = 1; i < 4; ++i) {
            EXPECT_TRUE(EulerNear(Angles(i), {0.0f, 0.0f, c.z})) << "wheel " << i << ", steer " << c.steer;
        }
    }
    EXPECT_EQ(camber.wheels.size(), 4u); // found below the car before the first frame
}

TEST_F(CamberControllerTest, AirborneWheelKeepsItsLastTilt) {
    VehicleController& controller = AttachParkedController(car);
    car.AttachComponent<CamberController>().maxCamberAngle = 6.0f;
    controller.steerInput = 1.0f;
    runtime.Step(Frame);
    ASSERT_TRUE(EulerNear(Angles(3), {0.0f, 0.0f, -6.0f}));

    wheels[3]->Node().localPosition.y = 5.0f; // lifted far beyond its ray
    controller.steerInput = -0.5f;
    runtime.Step(Frame);
    ASSERT_FALSE(wheels[3]->IsGrounded());
    EXPECT_TRUE(EulerNear(Angles(3), {0.0f, 0.0f, -6.0f}));
    EXPECT_TRUE(EulerNear(Angles(0), {0.0f, 0.0f, 3.0f}));

    wheels[3]->Node().localPosition.y = 0.5f; // back on the ground, it follows again
    runtime.Step(Frame);
    EXPECT_TRUE(EulerNear(Angles(3), {0.0f, 0.0f, 3.0f}));
}

TEST_F(CamberControllerTest, ConfiguredWheelsAreTheOnlyOnesTilted) {
    VehicleController& controller = AttachParkedController(car);
    CamberController& camber = car.AttachComponent<CamberController>();
    camber.wheels = {wheels[0], nullptr, wheels[1]}; // the front axle only; an empty entry is skipped
    controller.steerInput = 1.0f;
    runtime.Step(Frame);
    EXPECT_TRUE(EulerNear(Angles(0), {0.0f, 0.0f, -10.0f}));
    EXPECT_TRUE(EulerNear(Angles(1), {0.0f, 0.0f, -10.0f}));
    EXPECT_TRUE(EulerNear(Angles(2), {0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(camber.wheels.size(), 3u);
}

TEST_F(CamberControllerTest, InactiveWheelsAreNotCollected) {
    AttachParkedController(car).steerInput = 1.0f;
    wheels[2]->Object().SetActive(false);
    CamberController& camber = car.AttachComponent<CamberController>();
    runtime.Step(Frame);
    ASSERT_EQ(camber.wheels.size(), 3u);
    EXPECT_EQ(camber.wheels[2].Get(), wheels[3]);
}

TEST_F(CamberControllerTest, DoesNothingSilentlyWithoutACarOrWithoutWheels) {
    LogCapture log;
    car.AttachComponent<CamberController>(); // no controller on the car
    SceneObject& bare = CreateSceneObject("Bare car");
    AttachParkedController(bare).steerInput = 1.0f;
    CamberController& wheelless = bare.AttachComponent<CamberController>();
    runtime.StepFrames(2, Frame);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(EulerNear(Angles(i), {0.0f, 0.0f, 0.0f}));
    }
    EXPECT_TRUE(wheelless.wheels.empty());
    EXPECT_TRUE(log.Entries().empty());
}

namespace {

// "GameScene" from the game's data folder, on a store of its own.
class CamberControllerInTheGame : public ::testing::Test {
protected:
    CurrentMemoryStore store;
    LogCapture log;
    Runtime runtime;
};

} // namespace

// The game's own car, spawned in "GameScene", stands on the ground on its wheels: steered at a
// standstill, every wheel leans with the steering.
TEST_F(CamberControllerInTheGame, TheSpawnedCarsWheelsLeanWithTheSteering) {
    std::string error;
    ASSERT_TRUE(runtime.Service<GameData>().Open(GARAGE_GAME_DATA, error)) << error;
    ASSERT_TRUE(runtime.Service<SceneService>().LoadSceneNow("GameScene", error)) << error;
    runtime.StepFrames(30, 1.0f / 60.0f);
    VehicleController* car = VehicleSceneManager::Instance().activePlayerVehicle().Get();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->Object().FindComponent<CamberController>(), nullptr);

    Input().PressKey(KeyId::D);
    runtime.StepFrames(15, 1.0f / 60.0f); // a quarter of a second: the steering is still turning in
    ASSERT_GT(car->steerInput, 0.5f);
    ASSERT_LT(car->steerInput, 1.0f);
    ASSERT_EQ(car->wheels.size(), 4u);
    for (const Ref<SceneObject>& wheel : car->wheels) {
        ASSERT_TRUE(IsAlive(wheel));
        EXPECT_TRUE(wheel->FindComponent<PhysicsWheel>()->IsGrounded()) << wheel->name;
        EXPECT_TRUE(EulerNear(wheel->Node().localEulerAngles(), {0.0f, 0.0f, -10.0f * car->steerInput}))
            << wheel->name;
    }
}
