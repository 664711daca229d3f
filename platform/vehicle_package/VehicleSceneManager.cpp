/*
 * Keeps one player car and an optional camera override per runtime, both as references that can
 * outlive their targets.
 */
#include "platform/vehicle_package/VehicleSceneManager.h"

#include "platform/render/ViewCamera.h"
#include "platform/vehicle_package/VehicleController.h"

VehicleSceneManager::VehicleSceneManager(Runtime&) {}

VehicleSceneManager& VehicleSceneManager::Instance() {
    return Runtime::Current().Service<VehicleSceneManager>();
}

void VehicleSceneManager::RegisterPlayerVehicle(VehicleController& vehicle) {
    activePlayerVehicle_ = &vehicle;
}

Ref<ViewCamera> VehicleSceneManager::activeMainCamera() const {
    // Checked on every call, so an override whose camera is gone gives way without being cleared.
    if (activeMainCamera_.Alive()) {
        return activeMainCamera_;
    }
    return ViewCamera::Main();
}

void VehicleSceneManager::SetActiveMainCamera(ViewCamera* camera) {
    activeMainCamera_ = camera;
}
