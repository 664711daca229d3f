/*
 * Checks a speedometer that finds its car by itself, writes the truncated speed into a text and
 * reports the search in the log. Each test creates cars, sets their speed, steps the runtime and
 * compares the text and the captured messages. The step in which a car is found matters: a car
 * found in the start step is shown in that same step, one found in a later frame step only in the
 * next.
 */
#include "vehicle/instruments/Speedometer.h"

#include "platform/core/Scene.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "platform/ui/TextBlock.h"
#include "platform/vehicle_package/VehicleController.h"
#include "tests/support/ParkedController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Whole messages are compared, so these strings must match the component's log output character
// for character. In order they say: found, not found yet and waiting, and text reference not set.
const std::string Found = "Vell_Motrel найден.";
const std::string NotYetFound = "Vell_Motrel пока не найден. Ожидание появления автомобиля...";
const std::string NoText =
    "Ссылка на Skrivo_Text не установлена. Убедитесь, что вы привязали текстовый объект в инспекторе.";

VehicleController& ParkedCar(const char* name) {
    return AttachParkedController(CreateSceneObject(name));
}

class SpeedometerTest : public ::testing::Test {
protected:
    SpeedometerTest()
        : text(CreateSceneObject("Speed").AttachComponent<TextBlock>()),
          speedometer(CreateSceneObject("HUD").AttachComponent<Speedometer>()) {
        text.text = "--";
        speedometer.speedText = &text;
    }

    // The runtime and the log capture are declared first so that both exist before the constructor
    // creates the scene objects.
    Runtime runtime;
    LogCapture log;
    TextBlock& text;
    Speedometer& speedometer;
};

} // namespace

TEST_F(SpeedometerTest, WritesTheTruncatedSpeedOnlyWhenItChanges) {
    VehicleController& car = ParkedCar("Car");
    const struct {
        float speed;
        const char* shown;
    } steps[] = {
        {0.9f, "--"}, // whole speed 0 equals the initial value: the scene's text stays
        {1.0f, "1"},  {59.99f, "59"}, {59.2f, "59"}, {0.5f, "0"}, {-3.0f, "0"}, {130.7f, "130"},
    };
    for (const auto& s : steps) {
        car.speed = s.speed;
        runtime.Step(Frame);
        EXPECT_EQ(text.text, s.shown) << "speed " << s.speed;
    }

    // An unchanged whole speed leaves whatever the text holds.
    text.text = "edited";
    car.speed = 130.1f;
    runtime.Step(Frame);
    EXPECT_EQ(text.text, "edited");
    // 130.1 truncates to the 130 already shown by the last step of the table, which is why the
    // edited text survived.
    EXPECT_EQ(speedometer.previousSpeed(), 130);
}

TEST_F(SpeedometerTest, BindsTheFirstCarInTheSceneAndSaysSo) {
    VehicleController& hidden = ParkedCar("Hidden car");
    hidden.Object().SetActive(false); // inactive objects are not looked at
    VehicleController& first = ParkedCar("First car");
    VehicleController& second = ParkedCar("Second car");
    first.speed = 20.0f;
    second.speed = 70.0f;

    runtime.Step(Frame);
    EXPECT_EQ(speedometer.carController().Get(), &first);
    EXPECT_EQ(text.text, "20");
    // Exactly one message: the start step bound the car, so the frame step of the same frame did
    // not search again.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{Found});
    EXPECT_TRUE(log.Contains(LogLevel::Info, Found));
}

TEST_F(SpeedometerTest, WaitsForACarSpawnedLaterAndShowsItFromTheNextFrame) {
    runtime.Step(Frame); // a look-up in the start step and another in the frame step
    runtime.Step(Frame);
    runtime.Step(Frame);
    // Two look-ups in the first frame and one in each of the next two make four warnings.
    EXPECT_EQ(log.Texts(), std::vector<std::string>(4, NotYetFound));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, NotYetFound));

    ParkedCar("Car").speed = 33.0f;
    log.Clear();
    runtime.Step(Frame); // found in this frame step, not shown yet
    EXPECT_EQ(log.Texts(), std::vector<std::string>{Found});
    EXPECT_EQ(text.text, "--");
    runtime.Step(Frame);
    EXPECT_EQ(text.text, "33");
    runtime.Step(Frame);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{Found}); // found once, no further look-ups
}

TEST_F(SpeedometerTest, LooksAgainWhenItsCarIsGoneAndCarriesOnFromTheLastValue) {
    VehicleController& car = ParkedCar("Car");
    car.speed = 45.5f;
    runtime.Step(Frame);
    ASSERT_EQ(text.text, "45");

    DestroyObject(car.Object());
    // The old car can still be read during this step, so the log is cleared afterwards and the
    // next step holds the first failed search.
    runtime.Step(Frame); // removed at the end of this frame
    log.Clear();
    runtime.Step(Frame);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{NotYetFound});

    // The new car runs at the same whole speed: nothing to write.
    VehicleController& replacement = ParkedCar("Replacement");
    replacement.speed = 45.9f;
    // This step only finds the replacement. The one after it compares 45.9, truncated to 45, with
    // the 45 remembered from the old car and writes nothing.
    runtime.Step(Frame);
    text.text = "kept";
    runtime.Step(Frame);
    EXPECT_EQ(speedometer.carController().Get(), &replacement);
    EXPECT_EQ(text.text, "kept");
    replacement.speed = 46.0f;
    runtime.Step(Frame);
    EXPECT_EQ(text.text, "46");
}

TEST_F(SpeedometerTest, WithoutItsTextItReportsOnceAndSwitchesItselfOff) {
    ParkedCar("Car").speed = 50.0f;
    // Cleared before the first step, so the start step already meets the missing text. Three
    // frames then show that the error is not repeated.
    speedometer.speedText.Reset();
    runtime.StepFrames(3, Frame);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{NoText});
    EXPECT_TRUE(log.Contains(LogLevel::Error, NoText));
    EXPECT_FALSE(speedometer.enabled());
    EXPECT_FALSE(IsAlive(speedometer.carController())); // no look-up was made
    EXPECT_EQ(speedometer.previousSpeed(), 0);
}
