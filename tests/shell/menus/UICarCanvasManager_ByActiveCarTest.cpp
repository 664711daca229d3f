/*
 * Steps the panel swapper one short frame at a time and checks which car index it settles on,
 * which panel it puts under the canvas and what it logs. An index links two lists: the car's name
 * is matched to a position in the catalogue, and that position is looked up among the panels'
 * carIndex values. The fixture helpers fill both lists and place cars, so a test calls them before
 * the frame that is meant to see the result.
 */
#include "shell/menus/UICarCanvasManager_ByActiveCar.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleCatalogue.h"
#include "tests/support/ParkedController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Has to equal the logged line character for character, because Count compares whole lines.
constexpr const char* kNotFound = "Машина не найдена на сцене или не совпадает со списком.";

// A catalogue of car templates, one panel template per catalogue entry, a canvas and the swapper.
class PanelSwapperTest : public ::testing::Test {
protected:
    PanelSwapperTest() {
        swapper.canvasParent = &canvas;
    }

    // Order matters: a name's position in the list is the index that Panel refers to, so with
    // {"Sport", "Pickup"} Pickup is 1.
    void Catalogue(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            catalogue.vehicles.push_back(&World::Current().CreateTemplate(name));
        }
    }
    SceneObject& Panel(int carIndex, const std::string& name) {
        SceneObject& panel = World::Current().CreateTemplate(name);
        swapper.carUIs.push_back({carIndex, &panel});
        return panel;
    }
    SceneObject& Car(const std::string& name) {
        SceneObject& car = CreateSceneObject(name);
        AttachParkedController(car);
        return car;
    }
    // Gives an empty string when no panel is alive, so a name comparison fails cleanly instead of
    // reading through null.
    std::string ShownPanel() const {
        const SceneObject* shown = swapper.CurrentUI().Get();
        return shown != nullptr ? shown->name : "";
    }
    int Count(const LogCapture& log, const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.Texts()) {
            count += line == text ? 1 : 0;
        }
        return count;
    }
    void Frame() { runtime.Step(0.02f); }

    // Stays the first member: members are built in order, and those below already create scene
    // objects as they are initialised.
    Runtime runtime;
    VehicleCatalogue& catalogue = CreateSceneObject("Catalogue").AttachComponent<VehicleCatalogue>();
    SceneObject& canvas = CreateSceneObject("Canvas");
    UICarCanvasManager_ByActiveCar& swapper = CreateSceneObject("Panels").AttachComponent<UICarCanvasManager_ByActiveCar>();
};

TEST_F(PanelSwapperTest, ACloneOfEntryTwoShowsTheFirstPanelForIndexTwoUnderTheCanvas) {
    Catalogue({"Sport", "Pickup", "Truck"});
    Panel(1, "PickupPanel");
    Panel(2, "TruckPanel");
    // A second panel for index 2; the earlier entry in carUIs is the one expected to show.
    Panel(2, "SecondTruckPanel");
    Car("Truck(Clone)");
    Frame();
    EXPECT_EQ(swapper.LastIndex(), 2);
    EXPECT_EQ(ShownPanel(), "TruckPanel(Clone)");
    EXPECT_EQ(swapper.CurrentUI()->Node().parent(), &canvas.Node());
}

TEST_F(PanelSwapperTest, NameMatching) {
    // A car matches the first catalogue entry whose name occurs anywhere in its own, and -1 means
    // none. "My Pickup 2" does not contain "Sport" but does contain "Pickup", which gives 1.
    struct Case {
        std::vector<std::string> catalogue;
        std::string car;
        int expected;
    };
    const Case cases[] = {
        {{"Sport", "SportX"}, "SportX(Clone)", 0}, // an earlier entry that is a prefix captures it
        {{"Pickup", ""}, "Anything", 1},           // an empty name is contained in every name
        {{"", "Pickup"}, "Pickup", 0},
        {{"Sport", "Pickup"}, "sport", -1},        // case-sensitive
        {{"Sport", "Pickup"}, "My Pickup 2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        // A runtime for each case keeps the cars and catalogue of the previous case from taking
        // part in the match.
        Runtime run;
        VehicleCatalogue& list = CreateSceneObject("Catalogue").AttachComponent<VehicleCatalogue>();
        for (const std::string& name : c.catalogue) {
            list.vehicles.push_back(&World::Current().CreateTemplate(name));
        }
        SceneObject& panel = World::Current().CreateTemplate("Panel");
        auto& panels = CreateSceneObject("Panels").AttachComponent<UICarCanvasManager_ByActiveCar>();
        // Both possible indices have a panel, so whether one is alive depends on the match alone.
        panels.carUIs = {{0, &panel}, {1, &panel}};
        AttachParkedController(CreateSceneObject(c.car));
        LogCapture log;
        run.Step(0.02f);
        EXPECT_EQ(panels.LastIndex(), c.expected);
        EXPECT_EQ(IsAlive(panels.CurrentUI()), c.expected >= 0);
    }
}

TEST_F(PanelSwapperTest, ACarSpawnedLaterIsReportedOnceAtTheStartThenShown) {
    Catalogue({"Sport"});
    Panel(0, "SportPanel");
    LogCapture log;
    Frame();
    Frame();
    Frame();
    // Three frames without a match give one line while no car has been matched yet; once a matched
    // car is lost, every frame gives one.
    EXPECT_EQ(Count(log, kNotFound), 1);
    EXPECT_FALSE(IsAlive(swapper.CurrentUI()));
    Car("Sport(Clone)");
    Frame();
    EXPECT_EQ(ShownPanel(), "SportPanel(Clone)");
}

TEST_F(PanelSwapperTest, ARemovedCarKeepsThePanelAndIsReportedEveryFrameUntilItIsBack) {
    Catalogue({"Sport"});
    Panel(0, "SportPanel");
    SceneObject& car = Car("Sport(Clone)");
    Frame();
    const SceneObject* panel = swapper.CurrentUI().Get();
    ASSERT_NE(panel, nullptr);
    DestroyObject(car);
    // Capturing starts after the first match, so the count covers only the frames without the car.
    LogCapture log;
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Count(log, kNotFound), 3);
    EXPECT_EQ(swapper.CurrentUI().Get(), panel);
    Car("Sport(Clone)");
    Frame();
    Frame();
    EXPECT_EQ(Count(log, kNotFound), 3);
    EXPECT_EQ(swapper.CurrentUI().Get(), panel); // the same index again: not recreated
}

TEST_F(PanelSwapperTest, ACarOfAnotherIndexReplacesThePanelInOneFrameStep) {
    Catalogue({"Sport", "Pickup"});
    Panel(0, "SportPanel");
    Panel(1, "PickupPanel");
    SceneObject& sport = Car("Sport(Clone)");
    Frame();
    SceneObject* oldPanel = swapper.CurrentUI().Get();
    DestroyObject(sport);
    Car("Pickup(Clone)");
    runtime.Step(0.02f);
    EXPECT_EQ(ShownPanel(), "PickupPanel(Clone)");
    EXPECT_EQ(World::Current().FindObjectByPath("Canvas/SportPanel(Clone)", true), nullptr);
    // Compares addresses only; the old panel is already destroyed and must not be read through
    // this pointer.
    EXPECT_NE(swapper.CurrentUI().Get(), oldPanel);
}

TEST_F(PanelSwapperTest, AMissingTemplateIsReportedOncePerChangeAndKeepsThePanel) {
    Catalogue({"Sport", "Pickup"});
    // Only index 0 gets a panel, so the Pickup is matched as 1 but finds no template.
    Panel(0, "SportPanel");
    SceneObject& sport = Car("Sport(Clone)");
    Frame();
    const SceneObject* panel = swapper.CurrentUI().Get();
    DestroyObject(sport);
    Car("Pickup(Clone)");
    LogCapture log;
    Frame();
    Frame();
    EXPECT_EQ(Count(log, "UI префаб не найден для машины с индексом: 1"), 1);
    EXPECT_EQ(swapper.CurrentUI().Get(), panel);
    // The index moves on to 1 although the old panel stays, so the second frame sees no new change
    // to report.
    EXPECT_EQ(swapper.LastIndex(), 1);
}

TEST_F(PanelSwapperTest, WithoutACatalogueNothingMatches) {
    // Destroys the object that owns the component, so the fixture's catalogue reference must not
    // be used after this.
    DestroyObject(catalogue.Object());
    Car("Sport(Clone)");
    LogCapture log;
    Frame();
    EXPECT_EQ(Count(log, kNotFound), 1);
    EXPECT_EQ(swapper.LastIndex(), -1);
}

} // namespace
