/*
 * Keeps the on-screen controls matched to the car found in the scene. GetActiveCarIndex turns a
 * car's object name into a slot of the vehicle catalogue, GetUIPrefabByIndex turns that slot into
 * a template, and UpdateUI swaps the current clone for a new one. OnFrame repeats the look-up but
 * calls UpdateUI only when the slot differs from lastIndex, whereas UpdateUIFromActiveCar rebuilds
 * without that comparison.
 */
#include "shell/menus/UICarCanvasManager_ByActiveCar.h"

#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/vehicle_package/VehicleCatalogue.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleDemoHelper.h"

#include <cstddef>
#include <string>

void UICarCanvasManager_ByActiveCar::IndexedCarUI::Describe(TypeBuilder<IndexedCarUI>& type) {
    type.Field("carIndex", &IndexedCarUI::carIndex).Field("uiPrefab", &IndexedCarUI::uiPrefab);
}
GARAGE_REGISTER_RECORD_AS(UICarCanvasManager_ByActiveCar::IndexedCarUI, "IndexedCarUI", IndexedCarUI)

void UICarCanvasManager_ByActiveCar::Describe(TypeBuilder<UICarCanvasManager_ByActiveCar>& type) {
    type.Field("carUIs", &UICarCanvasManager_ByActiveCar::carUIs)
        .Field("canvasParent", &UICarCanvasManager_ByActiveCar::canvasParent)
        .Field("demo", &UICarCanvasManager_ByActiveCar::demo)
        .Field("demoVehicles", &UICarCanvasManager_ByActiveCar::demoVehicles)
        .Operation("UpdateUIFromActiveCar", &UICarCanvasManager_ByActiveCar::UpdateUIFromActiveCar)
        .State("lastIndex", &UICarCanvasManager_ByActiveCar::LastIndex);
}
GARAGE_REGISTER_COMPONENT(UICarCanvasManager_ByActiveCar)

void UICarCanvasManager_ByActiveCar::OnStart() {
    // References set in the scene take precedence; the search only fills in those that are not
    // alive.
    if (!IsAlive(demo)) {
        demo = FindFirstInScene<VehicleDemoHelper>();
    }
    if (!IsAlive(demoVehicles)) {
        demoVehicles = FindFirstInScene<VehicleCatalogue>();
    }
    UpdateUIFromActiveCar();
}

void UICarCanvasManager_ByActiveCar::OnFrame() {
    const int index = GetActiveCarIndex();
    if (index != lastIndex) {
        UpdateUI(index);
    }
}

void UICarCanvasManager_ByActiveCar::UpdateUIFromActiveCar() {
    UpdateUI(GetActiveCarIndex());
}

int UICarCanvasManager_ByActiveCar::GetActiveCarIndex() const {
    // Without a catalogue nothing can match; an empty slot of the catalogue matches nothing.
    const VehicleCatalogue* catalogue = demoVehicles.Get();
    if (catalogue == nullptr) {
        return -1;
    }
    // Asked every frame: the cars are visited in place, no list is made.
    int index = -1;
    // Returning true ends the search, so the first car visited that matches any slot decides the
    // result, even if a later car would match a lower slot.
    FindFirstInSceneWhere<VehicleController>([&](const VehicleController& car) {
        const std::string& carName = car.Object().name;
        for (std::size_t j = 0; j < catalogue->vehicles.size(); ++j) {
            const SceneObject* entry = catalogue->vehicles[j].Get();
            // The car's name need only contain the entry's name, so "Sedan(Clone)" matches
            // "Sedan". Slots are tried in order: with "Van" in slot 0 and "VanLong" in slot 1, a
            // car named "VanLong" gives 0, so the catalogue's order matters.
            if (entry != nullptr && carName.find(entry->name) != std::string::npos) {
                index = static_cast<int>(j);
                return true;
            }
        }
        return false;
    });
    return index;
}

void UICarCanvasManager_ByActiveCar::UpdateUI(int index) {
    // Without a match, both lastIndex and the controls on screen stay as they were.
    if (index == -1) {
        DiagnosticLog::Warning("Машина не найдена на сцене или не совпадает со списком.");
        return;
    }
    // Set before the look-up, so a missing template is reported once per change of index.
    lastIndex = index;
    SceneObject* prefab = GetUIPrefabByIndex(index);
    if (!IsAlive(prefab)) {
        DiagnosticLog::Warning("UI префаб не найден для машины с индексом: " + std::to_string(index));
        return;
    }
    // The old controls go only after a template has been found; when none is found, the return
    // above leaves them in place.
    DestroyObject(currentUI);
    SceneObject* parent = canvasParent.Get();
    currentUI = &CloneObject(*prefab, parent != nullptr ? &parent->Node() : nullptr);
}

// The first entry with the index wins and later duplicates are ignored. The result is null when no
// entry has the index or the matching entry has no live template, so the caller has to check it.
SceneObject* UICarCanvasManager_ByActiveCar::GetUIPrefabByIndex(int index) const {
    for (const IndexedCarUI& entry : carUIs) {
        if (entry.carIndex == index) {
            return entry.uiPrefab.Get();
        }
    }
    return nullptr;
}
