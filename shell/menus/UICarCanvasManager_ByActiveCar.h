#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/TypeBuilder.h"

#include <vector>

class SceneObject;
class VehicleCatalogue;
class VehicleDemoHelper;

/// Shows the UI panel made for the car in the scene.
///
/// Every frame it works out which catalogue entry the scene's car was made from — the first car in
/// look-up order whose object name contains an entry's object name, the lowest such entry winning —
/// and, when that index changed, replaces its panel by a copy of the template configured for the
/// index. Containment rather than equality, so a car cloned from an entry ("Name(Clone)") matches;
/// an entry whose name is a prefix of a later one's therefore captures that later entry's cars.
class UICarCanvasManager_ByActiveCar : public SceneComponent {
    GARAGE_COMPONENT(UICarCanvasManager_ByActiveCar, SceneComponent);

public:
    /// Which panel template belongs to which catalogue index.
    struct IndexedCarUI {
        GARAGE_RECORD(IndexedCarUI);

        /// A position in the catalogue's list of cars, from 0.
        int carIndex = 0;
        /// The panel to show for that index (an object template).
        Ref<SceneObject> uiPrefab;
    };

    /// Searched in list order; only the first entry with an index counts.
    std::vector<IndexedCarUI> carUIs;
    /// The object whose node the panel copy goes under (the scene's top level when not set).
    Ref<SceneObject> canvasParent;
    /// Found at the start when not set; not used otherwise.
    Ref<VehicleDemoHelper> demo;
    /// The catalogue the cars are matched against; found at the start when not set.
    Ref<VehicleCatalogue> demoVehicles;

    /// Re-derives the car's index and shows its panel, as the start does.
    void UpdateUIFromActiveCar();

    /// The panel shown now, or none.
    const Ref<SceneObject>& CurrentUI() const { return currentUI; }
    /// The catalogue index a panel was last chosen for; −1 before the first match.
    int LastIndex() const { return lastIndex; }

private:
    void OnStart() override;
    void OnFrame() override;

    int GetActiveCarIndex() const;
    void UpdateUI(int index);
    SceneObject* GetUIPrefabByIndex(int index) const;

    Ref<SceneObject> currentUI;
    int lastIndex = -1;
};
