/*
 * Switches a car's gear through its controller and checks which of three digit models is active
 * after a frame. Tests first call the fixture's helper to attach the component, with or without a
 * controller, then set the gear, step and read the models back as a pattern such as "010".
 * Captured log entries show whether the component complained.
 */
#include "vehicle/cockpit/TransmissionManager.h"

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

// A car with three gear digits below it, all saved active; the car's model is switched off so the
// test sets the gear by hand.
class TransmissionManagerTest : public ::testing::Test {
protected:
    TransmissionManagerTest() : car(CreateSceneObject("Car")) {
        for (const char* name : {"Gear1", "Gear2", "Gear3"}) {
            models.push_back(&CreateSceneObject(name, &car.Node()));
        }
    }

    // Without a controller the pointer stays null, so only tests that pass true may set a gear.
    TransmissionManager& Fit(bool withController) {
        if (withController) {
            controller = &AttachParkedController(car);
        }
        auto& manager = car.AttachComponent<TransmissionManager>();
        for (SceneObject* model : models) {
            manager.gearModels.emplace_back(model);
        }
        return manager;
    }

    std::string Shown() const { return ActivePattern({models[0], models[1], models[2]}); }

    Runtime runtime;
    LogCapture log;
    SceneObject& car;
    std::vector<SceneObject*> models;
    VehicleController* controller = nullptr;
};

} // namespace

TEST_F(TransmissionManagerTest, ShowsOnlyTheCurrentGearsModel) {
    Fit(true);
    // The gear is an index into the list: 0 shows the first model. 3, 7 and -1 lie outside it and
    // hide all three, and the last row shows that the display recovers.
    const struct {
        int gear;
        const char* shown;
    } cases[] = {{0, "100"}, {2, "001"}, {1, "010"}, {3, "000"}, {7, "000"}, {-1, "000"}, {0, "100"}};
    for (const auto& c : cases) {
        controller->currentGear = c.gear;
        runtime.Step(Frame);
        EXPECT_EQ(Shown(), c.shown) << "gear " << c.gear;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TransmissionManagerTest, EmptyEntryIsSkipped) {
    TransmissionManager& manager = Fit(true);
    // Emptying the entry keeps its place in the list, so gear 2 still means the third model. The
    // second object stays active as it was created.
    manager.gearModels[1].Reset();
    controller->currentGear = 1;
    runtime.Step(Frame);
    EXPECT_EQ(Shown(), "010"); // the unlisted model is nobody's to switch
    controller->currentGear = 2;
    runtime.Step(Frame);
    EXPECT_EQ(Shown(), "011");
}

TEST_F(TransmissionManagerTest, WithoutACarItSaysSoAndKeepsEveryModelHidden) {
    TransmissionManager& manager = Fit(false);
    runtime.StepFrames(3, Frame);
    // The whole log is compared, so three frames must yield exactly one message.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Vell_Motrel not found on this Scenix."});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Vell_Motrel not found on this Scenix."));
    // All three were active when created, so the component must have hidden them itself, and it
    // stays enabled afterwards.
    EXPECT_EQ(Shown(), "000");
    EXPECT_TRUE(manager.enabled());
}
