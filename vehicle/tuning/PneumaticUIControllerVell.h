#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/ui/PushButton.h"
#include "vehicle/tuning/PneumaticSystem.h"

#include <functional>

/// The on-screen ride-height panel: four press-and-hold buttons driving the PneumaticSystem of the
/// active player vehicle.
///
/// In its start step the panel adds a pointer-down and a pointer-up entry to a PointerEventRelay on
/// each configured button, and 0.1 s of game time later it looks for the system once, on the
/// active player vehicle's own object. Until then, and for good when nothing was found, the buttons
/// do nothing; a car that becomes the active player vehicle later is not picked up.
class PneumaticUIControllerVell : public SceneComponent {
    GARAGE_COMPONENT(PneumaticUIControllerVell, SceneComponent);

public:
    Ref<PushButton> liftFrontButton;
    Ref<PushButton> lowerFrontButton;
    Ref<PushButton> liftRearButton;
    Ref<PushButton> lowerRearButton;

    /// The system the buttons drive; none until the binding routine finds one.
    const Ref<PneumaticSystem>& currentPneumaticSystem() const { return currentPneumaticSystem_; }

private:
    using Command = void (PneumaticSystem::*)(bool);

    void OnStart() override;

    void SetupAllButtons();
    void SetupButton(const Ref<PushButton>& button, std::function<void()> onPress, std::function<void()> onRelease);
    /// Press and release callbacks that send `command` to the system bound at the moment of the event.
    std::function<void()> Send(Command command, bool state);
    Routine FindVellVehicleAndPneuma();

    Ref<PneumaticSystem> currentPneumaticSystem_;
};
