/*
 * Checks a read-out that copies the car's rounded speed and a drive-mode letter into two 3D texts
 * in each frame. The tests set the car's fields, step once and compare both texts. The display
 * needs its car and both texts: if one is missing it writes nothing, logs nothing and leaves the
 * last values standing.
 */
#include "vehicle/instruments/VellSpeedometerDisplay3D.h"

#include "platform/core/Scene.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "platform/ui/WorldTextBlock.h"
#include "platform/vehicle_package/VehicleController.h"

#include <gtest/gtest.h>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A cockpit read-out wired to a car whose state the test sets by hand (its model is switched off).
class VellSpeedometerDisplay3DTest : public ::testing::Test {
protected:
    VellSpeedometerDisplay3DTest()
        : car(CreateSceneObject("Car").AttachComponent<VehicleController>()),
          speedText(CreateSceneObject("Speed").AttachComponent<WorldTextBlock>()),
          gearText(CreateSceneObject("Gear").AttachComponent<WorldTextBlock>()),
          display(CreateSceneObject("Display").AttachComponent<VellSpeedometerDisplay3D>()) {
        car.SetEnabled(false);
        display.car = &car;
        display.speedText3D = &speedText;
        display.gearText3D = &gearText;
    }

    Runtime runtime;
    VehicleController& car;
    WorldTextBlock& speedText;
    WorldTextBlock& gearText;
    VellSpeedometerDisplay3D& display;
};

} // namespace

TEST_F(VellSpeedometerDisplay3DTest, SpeedIsRoundedWithHalvesToEven) {
    const struct {
        float speed;
        // The halves are exact in binary, so they are true ties: 60.5 goes down to 60 and 61.5 up
        // to 62, where rounding halves up would show 61 for the first.
        const char* shown;
    } cases[] = {{0.0f, "0"},   {0.4f, "0"},   {0.5f, "0"},    {1.5f, "2"},     {59.5f, "60"},
                 {60.5f, "60"}, {61.5f, "62"}, {99.6f, "100"}, {259.49f, "259"}};
    for (const auto& c : cases) {
        car.speed = c.speed;
        runtime.Step(Frame);
        EXPECT_EQ(speedText.text, c.shown) << "speed " << c.speed;
    }
}

TEST_F(VellSpeedometerDisplay3DTest, DriveModeLetterFollowsEngineAndDirection) {
    const struct {
        bool engineRunning;
        int direction;
        const char* letter;
    } cases[] = {{false, -1, "P"}, {false, 0, "P"}, {false, 1, "P"},
                 {true, -1, "R"},  {true, 0, "D"},  {true, 1, "D"}};
    for (const auto& c : cases) {
        car.engineRunning = c.engineRunning;
        car.direction = c.direction;
        runtime.Step(Frame);
        EXPECT_EQ(gearText.text, c.letter) << "engine " << c.engineRunning << ", direction " << c.direction;
    }
}

TEST_F(VellSpeedometerDisplay3DTest, BothTextsAreRewrittenEveryFrameEvenWhenUnchanged) {
    car.speed = 42.0f;
    runtime.Step(Frame);
    // Overwriting the texts by hand tells a rewrite from a skipped one, since the car's state
    // stays the same between the two steps.
    speedText.text = "stale";
    gearText.text = "stale";
    runtime.Step(Frame);
    EXPECT_EQ(speedText.text, "42");
    // The engine flag was never set, so the letter is the one for a stopped engine.
    EXPECT_EQ(gearText.text, "P");
}

TEST_F(VellSpeedometerDisplay3DTest, FreezesSilentlyWhenTheCarOrATextIsMissing) {
    // Captures from before the first step, so the empty log at the end covers the lost car as well
    // as the missing text.
    LogCapture log;
    car.speed = 80.0f;
    runtime.Step(Frame);

    DestroyObject(car.Object());
    runtime.Step(Frame); // the car is removed at the end of this frame
    runtime.Step(Frame);
    EXPECT_EQ(speedText.text, "80");
    EXPECT_EQ(gearText.text, "P");

    // A display with one text missing writes neither.
    SceneObject& other = CreateSceneObject("Other car");
    auto& otherCar = other.AttachComponent<VehicleController>();
    otherCar.SetEnabled(false);
    // Differs from the 80 still on show, so a write to the remaining speed text would be noticed.
    otherCar.speed = 10.0f;
    display.car = &otherCar;
    display.gearText3D.Reset();
    runtime.Step(Frame);
    EXPECT_EQ(speedText.text, "80");
    EXPECT_TRUE(log.Entries().empty());
}
