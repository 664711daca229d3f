/*
 * Steps a lamp component one frame at a time and compares which of four lamps are active. The
 * fixture hangs the lamps below a car, Fit attaches the controller if asked and then the
 * component, and Lit reduces the lamps to a four-digit string. A test sets the direction, steps
 * the runtime and only then reads the lamps.
 */
#include "vehicle/cockpit/VellDirectionIndicator.h"

#include "tests/support/ParkedController.h"
#include "tests/vehicle/cockpit/CockpitTestSupport.h"

#include "platform/core/Scene.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Two forward lamps, one reverse lamp and one lamp listed in both lists, all saved active, on a car
// whose direction the test sets by hand.
class VellDirectionIndicatorTest : public ::testing::Test {
protected:
    VellDirectionIndicatorTest()
        : car(CreateSceneObject("Car")), forwardA(CreateSceneObject("ForwardA", &car.Node())),
          forwardB(CreateSceneObject("ForwardB", &car.Node())),
          reverse(CreateSceneObject("Reverse", &car.Node())), both(CreateSceneObject("Both", &car.Node())) {}

    VellDirectionIndicator& Fit(bool withController) {
        // Without a controller the pointer stays null, so such a test must not dereference it.
        if (withController) {
            controller = &AttachParkedController(car);
        }
        auto& indicator = car.AttachComponent<VellDirectionIndicator>();
        // The null entries leave gaps inside and at the end of the lists; forwardB therefore sits
        // at index 2.
        indicator.forwardIndicators = {&forwardA, nullptr, &forwardB, &both};
        indicator.reverseIndicators = {&both, &reverse, nullptr};
        return indicator;
    }

    // Forward A, forward B, reverse, both.
    std::string Lit() const { return ActivePattern({&forwardA, &forwardB, &reverse, &both}); }

    // Members are built in this order: the runtime exists before any scene object, and the car
    // before the lamps that use its node.
    Runtime runtime;
    LogCapture log;
    SceneObject& car;
    SceneObject& forwardA;
    SceneObject& forwardB;
    SceneObject& reverse;
    SceneObject& both;
    VehicleController* controller = nullptr;
};

} // namespace

TEST_F(VellDirectionIndicatorTest, ListsFollowTheDirectionAndALampInBothListsStaysOff) {
    Fit(true);
    const struct {
        int direction;
        const char* lit;
    } cases[] = {{1, "1100"}, {0, "0000"}, {-1, "0010"}, {2, "1100"}, {-1, "0010"}, {0, "0000"}};
    for (const auto& c : cases) {
        controller->direction = c.direction;
        runtime.Step(Frame);
        EXPECT_EQ(Lit(), c.lit) << "direction " << c.direction;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(VellDirectionIndicatorTest, DestroyedLampIsSkipped) {
    VellDirectionIndicator& indicator = Fit(true);
    DestroyObject(forwardB);
    // This step completes the destruction, so the next one meets a dead entry in the list.
    runtime.Step(Frame);
    controller->direction = 1;
    runtime.Step(Frame);
    EXPECT_FALSE(IsAlive(indicator.forwardIndicators[2]));
    EXPECT_TRUE(forwardA.activeSelf());
}

TEST_F(VellDirectionIndicatorTest, WithoutACarItSaysSoAndLeavesEveryLampOff) {
    VellDirectionIndicator& indicator = Fit(false);
    runtime.StepFrames(3, Frame);
    // Three frames yield one message, so the error is not repeated per frame.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"На объекте отсутствует компонент Vell_Motrel."});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "На объекте отсутствует компонент Vell_Motrel."));
    EXPECT_EQ(Lit(), "0000");
    EXPECT_TRUE(indicator.enabled());
}
