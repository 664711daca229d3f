#include "shell/scene_flow/CarSelectionMenu.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scenes/SceneService.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/vehicle_package/VehicleSpawner.h"

#include <string>

void CarSelectionMenu::Describe(TypeBuilder<CarSelectionMenu>& type) {
    type.Operation("SelectCar", &CarSelectionMenu::SelectCar)
        .Operation("LoadGameScene", &CarSelectionMenu::LoadGameScene);
}
GARAGE_REGISTER_COMPONENT(CarSelectionMenu)

void CarSelectionMenu::SelectCar(int carIndex) {
    // No flush here: a pick in the menu is cheap to lose, and the game scene of this run reads the
    // store from memory anyway. The next flush (settings, first launch, exit) makes it durable.
    PreferencesStore::Current().SetInt(VehicleSpawner::kSelectedVehicleKey, carIndex);
    DiagnosticLog::Info("Выбрана машина: " + std::to_string(carIndex));
}

void CarSelectionMenu::LoadGameScene() {
    Scenes().LoadScene(kGameSceneName);
}
