/*
 * Rebuilds the gear display from scratch every frame. The car is looked up once at start, and its
 * gear number is then used directly as an index into the model list. Each update hides the whole
 * list before showing one entry, so no earlier gear has to be remembered.
 */
#include "vehicle/cockpit/TransmissionManager.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/vehicle_package/VehicleController.h"

void TransmissionManager::Describe(TypeBuilder<TransmissionManager>& type) {
    type.Field("gearModels", &TransmissionManager::gearModels);
}
GARAGE_REGISTER_COMPONENT(TransmissionManager)

void TransmissionManager::OnStart() {
    carController_ = Ref<VehicleController>(Object().FindComponent<VehicleController>());
    if (!IsAlive(carController_)) {
        DiagnosticLog::Error("Vell_Motrel not found on this Scenix.", this);
    }
    // Runs with or without a car; without one OnFrame does nothing, so the models stay hidden.
    SetAllGearModelsActive(false);
}

void TransmissionManager::OnFrame() {
    if (IsAlive(carController_)) {
        UpdateGearModel(carController_->currentGear);
    }
}

void TransmissionManager::SetAllGearModelsActive(bool isActive) {
    for (const Ref<SceneObject>& model : gearModels) {
        if (IsAlive(model)) {
            model->SetActive(isActive);
        }
    }
}

void TransmissionManager::UpdateGearModel(int currentGear) {
    SetAllGearModelsActive(false);
    // With five models, gear 4 shows the last one, while gears -1 and 5 leave all of them hidden.
    if (currentGear >= 0 && static_cast<std::size_t>(currentGear) < gearModels.size()) {
        if (const Ref<SceneObject>& model = gearModels[static_cast<std::size_t>(currentGear)];
            IsAlive(model)) {
            model->SetActive(true);
        }
    }
}
