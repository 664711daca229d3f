#pragma once

#include "platform/core/SceneObject.h"
#include "platform/vehicle_package/VehicleController.h"

/// Adds a car controller whose model is switched off, so a test sets the car's state by hand.
inline VehicleController& AttachParkedController(SceneObject& car) {
    auto& controller = car.AttachComponent<VehicleController>();
    controller.SetEnabled(false);
    return controller;
}
