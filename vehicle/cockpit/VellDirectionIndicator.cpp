/*
 * Drives two lists of scene objects from the sign of the car's direction. The car is looked up
 * once at start, where both lists are also switched off. Every later frame writes both lists
 * again, so a change made to an indicator elsewhere lasts only until the next frame with a living
 * car.
 */
#include "vehicle/cockpit/VellDirectionIndicator.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/vehicle_package/VehicleController.h"

void VellDirectionIndicator::Describe(TypeBuilder<VellDirectionIndicator>& type) {
    type.Field("forwardIndicators", &VellDirectionIndicator::forwardIndicators)
        .Field("reverseIndicators", &VellDirectionIndicator::reverseIndicators);
}
GARAGE_REGISTER_COMPONENT(VellDirectionIndicator)

void VellDirectionIndicator::OnStart() {
    carController_ = Ref<VehicleController>(Object().FindComponent<VehicleController>());
    if (!IsAlive(carController_)) {
        DiagnosticLog::Error("На объекте отсутствует компонент Vell_Motrel.", this);
    }
    // Done even when no car was found, since OnFrame then returns early and would never switch the
    // lists off.
    SetIndicatorsActive(forwardIndicators, false);
    SetIndicatorsActive(reverseIndicators, false);
}

void VellDirectionIndicator::OnFrame() {
    if (!IsAlive(carController_)) {
        return;
    }
    // The list switched off last wins, so an object in both lists ends every frame inactive.
    const int direction = carController_->direction;
    if (direction < 0) {
        SetIndicatorsActive(reverseIndicators, true);
        SetIndicatorsActive(forwardIndicators, false);
    } else {
        // Direction 0 also comes through here and passes false, so both lists go dark; 1 lights
        // the forward list.
        SetIndicatorsActive(forwardIndicators, direction != 0);
        SetIndicatorsActive(reverseIndicators, false);
    }
}

void VellDirectionIndicator::SetIndicatorsActive(const std::vector<Ref<SceneObject>>& indicators,
                                                 bool isActive) {
    for (const Ref<SceneObject>& indicator : indicators) {
        if (IsAlive(indicator)) {
            indicator->SetActive(isActive);
        }
    }
}
