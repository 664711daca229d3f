/*
 * Counts the pointers down on each on-screen button and turns the counts into driving input by two
 * paths. HeldControls gathers the whole scene's buttons into one array of flags whenever it is
 * called, while the engine control acts straight from OnPointerDown. Both rest on pointersDown_,
 * which releases lower and OnDisable clears.
 */
#include "platform/vehicle_package/VehicleTouchButton.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

void VehicleTouchButton::Describe(TypeBuilder<VehicleTouchButton>& type) {
    type.Field("control", &VehicleTouchButton::control);
}

HeldVehicleControls VehicleTouchButton::HeldControls() {
    HeldVehicleControls held{};
    ForEachInScene<VehicleTouchButton>([&held](const VehicleTouchButton& button) {
        const auto index = static_cast<std::size_t>(button.control);
        // The control's number indexes the array, so it is range-checked first. Two held buttons
        // with the same control set the same flag.
        if (index < held.size() && button.isPressed() && button.isActiveAndEnabled()) {
            held[index] = true;
        }
    });
    return held;
}

void VehicleTouchButton::OnPointerDown(const PointerEventInfo&) {
    if (!isActiveAndEnabled()) {
        return;
    }
    ++pointersDown_;
    // A second finger on the same button is no second press.
    if (pointersDown_ == 1 && control == VehicleControl::Engine) {
        VehicleController* car = VehicleSceneManager::Instance().activePlayerVehicle().Get();
        if (car != nullptr && car->canControl) {
            car->KillOrStartEngine();
        }
    }
}

void VehicleTouchButton::OnPointerUp(const PointerEventInfo&) {
    // A release that arrives after OnDisable finds 0; going to -1 would make the next press count
    // as none.
    if (pointersDown_ > 0) {
        --pointersDown_;
    }
}

void VehicleTouchButton::OnDisable() {
    pointersDown_ = 0;
}

GARAGE_REGISTER_COMPONENT(VehicleTouchButton)
