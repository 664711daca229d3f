#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/vehicle_package/VehicleControl.h"

/// An on-screen driving button: holds its control from the pointer going down on it until that
/// pointer comes up.
///
/// The controllable cars read the held buttons in every physics step, as they read the keys. The
/// engine button acts once per press instead: it starts or stops the engine of the active player
/// vehicle, when that car is controllable. A button that is disabled or deactivated while held
/// lets go, since it will not hear the pointer come up.
class VehicleTouchButton : public SceneComponent, public PointerDownHandler, public PointerUpHandler {
    GARAGE_COMPONENT(VehicleTouchButton, SceneComponent);

public:
    /// What the button does (scene files write its number, see VehicleControl).
    VehicleControl control = VehicleControl::Throttle;

    /// True while at least one pointer that went down on the button is still down.
    bool isPressed() const { return pointersDown_ > 0; }

    /// The controls held by the enabled buttons on active objects of the scene.
    static HeldVehicleControls HeldControls();

    void OnPointerDown(const PointerEventInfo& info) override;
    void OnPointerUp(const PointerEventInfo& info) override;

private:
    void OnDisable() override;

    int pointersDown_ = 0;
};
