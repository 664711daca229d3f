/*
 * Chooses a start point and passes it to DroneManager's static calls, so the buttons need no
 * reference to the manager and no state is kept here.
 */
#include "Drone/DroneManagerState.h"

#include "Drone/DroneManager.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/ViewCamera.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

namespace Ovrin::Drone {

void DroneManagerState::Describe(TypeBuilder<DroneManagerState>& type) {
    type.Operation("Enable", &DroneManagerState::Enable).Operation("Disable", &DroneManagerState::Disable);
}
GARAGE_REGISTER_COMPONENT_AS(DroneManagerState, "Ovrin.Drone.DroneManagerState", OvrinDroneManagerState)

void DroneManagerState::Enable() {
    VehicleSceneManager& vehicles = VehicleSceneManager::Instance();
    // The car comes first, and the camera is asked only when there is none. A car at height 2
    // starts the drone at 6; the camera's position is used as it is, with no height added.
    if (const VehicleController* car = vehicles.activePlayerVehicle().Get()) {
        DroneManager::Enable(car->Node().position() + Vec3(0.0f, kHeightAboveCar, 0.0f));
    } else if (const ViewCamera* camera = vehicles.activeMainCamera().Get()) {
        DroneManager::Enable(camera->Node().position());
    }
}

void DroneManagerState::Disable() {
    DroneManager::Disable();
}

} // namespace Ovrin::Drone
