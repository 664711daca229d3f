/*
 * Subscribes to the drone manager on enabling, unsubscribes on disabling, and in between sets the
 * group's alpha from the state each event carries. OnEnable sets no alpha itself, so the group
 * keeps its last one until an event arrives.
 */
#include "Drone/DroneCanvasState.h"

#include "Drone/DroneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiGroup.h"

namespace Ovrin::Drone {

void DroneCanvasState::Describe(TypeBuilder<DroneCanvasState>& type) {
    type.Field("_isForDrone", &DroneCanvasState::_isForDrone)
        .Field("_canvasGroup", &DroneCanvasState::_canvasGroup);
}
GARAGE_REGISTER_COMPONENT_AS(DroneCanvasState, "Ovrin.Drone.DroneCanvasState", OvrinDroneCanvasState)

void DroneCanvasState::OnEnable() {
    DroneManager* manager = DroneManager::instance();
    // With no manager at this moment, the component hears nothing until it is enabled again.
    if (manager == nullptr) {
        return;
    }
    manager_ = manager;
    listener_ = manager->OnStateChanged.AddListener([this](bool state) { OnStateChanged(state); });
}

void DroneCanvasState::OnDisable() {
    // The manager this component listens to, which need no longer be the current instance.
    if (DroneManager* manager = manager_.Get()) {
        manager->OnStateChanged.RemoveListener(listener_);
    }
    manager_.Reset();
    listener_ = {};
}

void DroneCanvasState::OnStateChanged(bool state) {
    if (UiGroup* group = _canvasGroup.Get()) {
        // The comparison serves both modes: with `_isForDrone` false, a state of false gives 1 and
        // true gives 0.
        group->alpha = _isForDrone == state ? 1.0f : 0.0f;
    }
}

} // namespace Ovrin::Drone
