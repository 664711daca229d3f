#pragma once

#include "platform/core/SceneObject.h"
#include "platform/vehicle_package/VehicleController.h"

#include <initializer_list>
#include <string>

/// Adds a car controller whose model is switched off, so a test sets the car's state by hand.
inline VehicleController& AttachParkedController(SceneObject& car) {
    auto& controller = car.AttachComponent<VehicleController>();
    controller.SetEnabled(false);
    return controller;
}

/// '1' for each object that is active itself, '0' for each that is not: "101" reads at a glance.
inline std::string ActivePattern(std::initializer_list<const SceneObject*> objects) {
    std::string pattern;
    for (const SceneObject* object : objects) {
        pattern += object->activeSelf() ? '1' : '0';
    }
    return pattern;
}
