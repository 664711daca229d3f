/*
 * Connects four buttons to the active vehicle's PneumaticSystem. The start step launches a delayed
 * search for that system and wires the buttons without waiting for its result. The two meet in
 * currentPneumaticSystem_: the search fills it, and the callbacks built by Send read it each time
 * a button event arrives.
 */
#include "vehicle/tuning/PneumaticUIControllerVell.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/vehicle_package/VehicleController.h"
#include "platform/vehicle_package/VehicleSceneManager.h"

#include <string>
#include <utility>

void PneumaticUIControllerVell::Describe(TypeBuilder<PneumaticUIControllerVell>& type) {
    type.Field("liftFrontButton", &PneumaticUIControllerVell::liftFrontButton)
        .Field("lowerFrontButton", &PneumaticUIControllerVell::lowerFrontButton)
        .Field("liftRearButton", &PneumaticUIControllerVell::liftRearButton)
        .Field("lowerRearButton", &PneumaticUIControllerVell::lowerRearButton);
}

GARAGE_REGISTER_COMPONENT(PneumaticUIControllerVell)

void PneumaticUIControllerVell::OnStart() {
    StartRoutine(FindVellVehicleAndPneuma());
    SetupAllButtons();
}

void PneumaticUIControllerVell::SetupAllButtons() {
    // Each button gets a true on press and a false on release. The system keeps its flag between
    // calls, so the release entry is what ends the movement.
    SetupButton(liftFrontButton, Send(&PneumaticSystem::SetFrontLift, true), Send(&PneumaticSystem::SetFrontLift, false));
    SetupButton(lowerFrontButton, Send(&PneumaticSystem::SetFrontLower, true),
                Send(&PneumaticSystem::SetFrontLower, false));
    SetupButton(liftRearButton, Send(&PneumaticSystem::SetRearLift, true), Send(&PneumaticSystem::SetRearLift, false));
    SetupButton(lowerRearButton, Send(&PneumaticSystem::SetRearLower, true), Send(&PneumaticSystem::SetRearLower, false));
}

std::function<void()> PneumaticUIControllerVell::Send(Command command, bool state) {
    // The relay lives on the button and may outlive the panel, so the callback holds the panel weakly.
    return [panel = Ref<PneumaticUIControllerVell>(this), command, state] {
        if (PneumaticUIControllerVell* self = panel.Get()) {
            // The system is looked up through the panel at the time of the event, not captured,
            // because the reference is still empty when these callbacks are built. If it is empty
            // or the system is gone, the event is dropped.
            if (PneumaticSystem* system = self->currentPneumaticSystem_.Get()) {
                (system->*command)(state);
            }
        }
    };
}

void PneumaticUIControllerVell::SetupButton(const Ref<PushButton>& button, std::function<void()> onPress,
                                            std::function<void()> onRelease) {
    PushButton* target = button.Get();
    // A button left unconfigured is skipped, and the other buttons still work.
    if (target == nullptr) {
        return;
    }
    SceneObject& object = target->Object();
    // A relay already on the button is reused, so its existing entries stay and these two are
    // added beside them.
    PointerEventRelay* relay = object.FindComponent<PointerEventRelay>();
    if (relay == nullptr) {
        relay = &object.AttachComponent<PointerEventRelay>();
    }
    relay->AddEntry(PointerEventRelay::EventKind::PointerDown, std::move(onPress));
    relay->AddEntry(PointerEventRelay::EventKind::PointerUp, std::move(onRelease));
}

Routine PneumaticUIControllerVell::FindVellVehicleAndPneuma() {
    // The active vehicle is read after this wait, so one that becomes active within the first 0.1
    // s is still found.
    co_await WaitSeconds(0.1f);

    VehicleController* vehicle = VehicleSceneManager::Instance().activePlayerVehicle().Get();
    if (vehicle == nullptr) {
        DiagnosticLog::Warning("❌ Активная Vell машина не найдена.");
        co_return;
    }
    DiagnosticLog::Info("✅ Найдена Vell машина: " + vehicle->Object().name);
    currentPneumaticSystem_ = vehicle->Object().FindComponent<PneumaticSystem>();
    // This test only chooses the log message. A missing component leaves the reference empty,
    // which the button callbacks check for themselves.
    if (IsAlive(currentPneumaticSystem_)) {
        DiagnosticLog::Info("✅ Пневмосистема найдена и подключена!");
    } else {
        DiagnosticLog::Warning("⚠️ На Vell машине нет скрипта PneumaticSystem.");
    }
}
