/*
 * Feeds pointer events straight to on-screen buttons and checks how they act on the player's car.
 * The fixture registers its car with the scene manager, and that is how a button finds the car, as
 * no test links the two directly. Pressed state changes within the event call itself, while pedals
 * and steering follow over the next frames. Tests therefore read isPressed() at once but step the
 * runtime before they read the car's inputs.
 */
#include "platform/vehicle_package/VehicleTouchButton.h"

#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.02f;

class VehicleTouchButtonTest : public ::testing::Test {
protected:
    // No step is taken here, so the start step of the car is the first frame a test runs.
    VehicleTouchButtonTest() {
        car.canControl = true;
        car.StartEngine();
        VehicleSceneManager::Instance().RegisterPlayerVehicle(car);
    }

    // Each call makes a new object under the canvas, so a test can hold several buttons at the
    // same time.
    VehicleTouchButton& Button(VehicleControl control) {
        SceneObject& object = CreateSceneObject("Button", &canvas.Node());
        auto& button = object.AttachComponent<VehicleTouchButton>();
        button.control = control;
        return button;
    }
    // The id is what tells fingers apart: a button counts as held until each id that went down has
    // come up.
    static PointerEventInfo Finger(int id) {
        PointerEventInfo info;
        info.pointerId = id;
        return info;
    }

    Runtime runtime;
    SceneObject& carObject = CreateSceneObject("Car");
    VehicleController& car = carObject.AttachComponent<VehicleController>();
    SceneObject& canvas = CreateSceneObject("Canvas");
};

TEST_F(VehicleTouchButtonTest, HoldsItsControlFromPointerDownToPointerUp) {
    VehicleTouchButton& gas = Button(VehicleControl::Throttle);
    runtime.StepFrames(5, kFrame);
    EXPECT_EQ(car.throttleInput, 0.0f);

    gas.OnPointerDown(Finger(0));
    EXPECT_TRUE(gas.isPressed());
    runtime.StepFrames(50, kFrame);
    EXPECT_TRUE(gas.isPressed()) << "held over many frames without further events";
    EXPECT_FLOAT_EQ(car.throttleInput, 1.0f);
    EXPECT_GT(car.speed, 10.0f);

    gas.OnPointerUp(Finger(0));
    EXPECT_FALSE(gas.isPressed());
    runtime.StepFrames(10, kFrame);
    EXPECT_EQ(car.throttleInput, 0.0f);
}

TEST_F(VehicleTouchButtonTest, EachButtonHoldsOnlyItsOwnControl) {
    struct Case {
        VehicleControl control;
        // A pointer to a member lets one loop read a different input field of the car in each
        // case.
        float VehicleController::*input;
        float expected;
    };
    const Case cases[] = {
        {VehicleControl::Brake, &VehicleController::brakeInput, 1.0f},
        {VehicleControl::Left, &VehicleController::steerInput, -1.0f},
        {VehicleControl::Right, &VehicleController::steerInput, 1.0f},
        {VehicleControl::Handbrake, &VehicleController::handbrakeInput, 1.0f},
    };
    // Moving, so that the brake slows the car rather than engaging reverse.
    VehicleTouchButton& gas = Button(VehicleControl::Throttle);
    gas.OnPointerDown(Finger(0));
    // Two seconds of throttle build up enough speed to last through the brake case, which runs
    // first.
    runtime.StepFrames(100, kFrame);
    gas.OnPointerUp(Finger(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        VehicleTouchButton& button = Button(c.control);
        button.OnPointerDown(Finger(1));
        // Thirty frames, or 0.6 s, give an input that eases in time to reach its end value.
        runtime.StepFrames(30, kFrame);
        EXPECT_FLOAT_EQ(car.*c.input, c.expected);
        EXPECT_EQ(car.throttleInput, 0.0f);
        button.OnPointerUp(Finger(1));
        runtime.StepFrames(30, kFrame);
        // The input has to be back at exactly 0 before the next case; otherwise the -1 left by the
        // left button would still be in the steering when the right one is tested.
        EXPECT_EQ(car.*c.input, 0.0f);
    }
}

TEST_F(VehicleTouchButtonTest, LetsGoOnlyWhenTheLastPointerComesUpOrTheButtonIsSwitchedOff) {
    VehicleTouchButton& gas = Button(VehicleControl::Throttle);
    gas.OnPointerDown(Finger(0));
    gas.OnPointerDown(Finger(1));
    gas.OnPointerUp(Finger(0));
    EXPECT_TRUE(gas.isPressed());
    gas.OnPointerUp(Finger(1));
    EXPECT_FALSE(gas.isPressed());
    // Finger 1 is already up, so this event has nothing to release. It must not be counted, or the
    // press after it would be cancelled out.
    gas.OnPointerUp(Finger(1));
    gas.OnPointerDown(Finger(2));
    EXPECT_TRUE(gas.isPressed()) << "a stray up does not swallow the next press";

    // Hidden while held, it would never hear the pointer come up.
    gas.Object().SetActive(false);
    // Switching the object off releases the button at once, without a step. Finger 2 never came
    // up, yet the throttle must still be 0 after the button is shown again.
    EXPECT_FALSE(gas.isPressed());
    gas.Object().SetActive(true);
    runtime.StepFrames(10, kFrame);
    EXPECT_EQ(car.throttleInput, 0.0f);

    gas.OnPointerDown(Finger(3));
    // Here only the button component is switched off and its object stays active, which is a
    // separate way to lose the pointer-up.
    gas.SetEnabled(false);
    EXPECT_FALSE(gas.isPressed());
}

TEST_F(VehicleTouchButtonTest, TheEngineButtonTogglesThePlayersEngineOncePerPress) {
    VehicleTouchButton& engine = Button(VehicleControl::Engine);
    engine.OnPointerDown(Finger(0));
    // The engine reacts inside the pointer-down call: no frame has run yet.
    EXPECT_FALSE(car.engineRunning);
    engine.OnPointerDown(Finger(1)); // a second finger on the held button is no new press
    runtime.StepFrames(10, kFrame);
    EXPECT_FALSE(car.engineRunning);
    engine.OnPointerUp(Finger(0));
    engine.OnPointerUp(Finger(1));
    // Both fingers had to come up first; only then does a touch count as a new press and toggle
    // the engine again.
    engine.OnPointerDown(Finger(0));
    EXPECT_TRUE(car.engineRunning);
    engine.OnPointerUp(Finger(0));

    car.canControl = false;
    engine.OnPointerDown(Finger(0));
    EXPECT_TRUE(car.engineRunning) << "a car that is not controllable ignores the button";
}

} // namespace
