/*
 * Settles the scene's catalogue once at the start, and asks VehicleSceneManager for the player's
 * car on each call, so it keeps no car reference that could go stale.
 */
#include "platform/vehicle_package/VehicleDemoHelper.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle_package/VehicleCatalogue.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

void VehicleDemoHelper::Describe(TypeBuilder<VehicleDemoHelper>& type) {
    type.Field("catalogue", &VehicleDemoHelper::catalogue);
}

void VehicleDemoHelper::OnStart() {
    // A configured reference that is no longer alive is replaced too.
    if (!IsAlive(catalogue)) {
        catalogue = FindFirstInScene<VehicleCatalogue>();
    }
}

Ref<VehicleController> VehicleDemoHelper::CurrentVehicle() const {
    return VehicleSceneManager::Instance().activePlayerVehicle();
}

GARAGE_REGISTER_COMPONENT(VehicleDemoHelper)
