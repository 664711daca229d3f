/*
 * Compares the car's engine flag with the last value remembered and stores the new one before
 * returning, so each change seen is reported once.
 */
#include "vehicle/effects/EngineStateEdgeDetector.h"

#include "platform/vehicle_package/VehicleController.h"

EngineStateEdgeDetector::Edge EngineStateEdgeDetector::Sample(const Ref<VehicleController>& car) {
    const VehicleController* controller = car.Get();
    if (controller == nullptr) {
        return Edge::None;
    }
    const bool running = controller->engineRunning;
    if (running == engineRunning_) {
        return Edge::None;
    }
    engineRunning_ = running;
    return running ? Edge::SwitchedOn : Edge::SwitchedOff;
}
