#include "shell/scene_flow/CarSelectionMenu.h"

#include "platform/core/Scene.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "tests/support/CurrentMemoryStore.h"
#include "tests/shell/scene_flow/SceneFlowData.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

class CarSelectionMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Start(runtime);
        menu = &CreateSceneObject("CarMenu").AttachComponent<CarSelectionMenu>();
    }

    // What a scene's button does: the operation called by name with the bound arguments.
    void CallBound(const char* operation, std::vector<OperationArg> args) {
        const OperationInfo* info = CarSelectionMenu::StaticType().FindOperation(operation);
        ASSERT_NE(info, nullptr) << operation;
        std::string error;
        ASSERT_TRUE(info->invoke(static_cast<SceneComponent*>(menu), args, error)) << error;
    }

    CurrentMemoryStore store;
    SceneFlowData data;
    Runtime runtime;
    CarSelectionMenu* menu = nullptr;
};

TEST_F(CarSelectionMenuTest, SelectCarStoresAndLogsAnyIntegerAsGiven) {
    // Positions outside any catalogue are stored too: what they mean is the spawner's business.
    for (int carIndex : {0, 1, 2, 7, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(carIndex);
        LogCapture log;
        CallBound("SelectCar", {carIndex});
        EXPECT_EQ(store->GetInt("SelectedVellVehicle", 12345), carIndex);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
        EXPECT_EQ(log.Entries()[0].text, "Выбрана машина: " + std::to_string(carIndex));
    }
}

TEST_F(CarSelectionMenuTest, TheLastChoiceWins) {
    LogCapture log;
    menu->SelectCar(2);
    menu->SelectCar(0);
    EXPECT_EQ(store->GetInt("SelectedVellVehicle", -1), 0);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Выбрана машина: 2", "Выбрана машина: 0"}));
}

TEST_F(CarSelectionMenuTest, LoadGameSceneReplacesTheMenuAtTheEndOfTheFrame) {
    CallBound("SelectCar", {1});
    CallBound("LoadGameScene", {});
    EXPECT_EQ(ActiveSceneName(runtime), "Menu");
    runtime.Step(0.25f);
    EXPECT_EQ(ActiveSceneName(runtime), "GameScene");
    EXPECT_EQ(FindFirstInScene<CarSelectionMenu>(), nullptr);
    // The choice outlives the menu: it is in the store for the game scene's spawner.
    EXPECT_EQ(store->GetInt("SelectedVellVehicle", -1), 1);
}

} // namespace
