#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <vector>

class SceneObject;
class VehicleController;

/// Shows one model per gear (a gear digit in the cockpit, say): only the model of the car's
/// `currentGear` is active, and none while the gear has no model. It sits on the car's own object;
/// all models start hidden, whatever the scene saved.
class TransmissionManager : public SceneComponent {
    GARAGE_COMPONENT(TransmissionManager, SceneComponent);

public:
    /// Entry g is shown while `currentGear` is g (0-based); an empty entry is skipped.
    std::vector<Ref<SceneObject>> gearModels;

    /// The car on the same object, found before the first frame; none when there is none.
    const Ref<VehicleController>& carController() const { return carController_; }

private:
    void OnStart() override;
    void OnFrame() override;

    void SetAllGearModelsActive(bool isActive);
    void UpdateGearModel(int currentGear);

    Ref<VehicleController> carController_;
};
