/*
 * Eases a lever model towards one of two poses chosen by the car's handbrake input. Start finds
 * the car and snaps the lever to the lowered pose; each frame then updates the target when the
 * input changes state and moves the lever part of the way there.
 */
#include "vehicle/cockpit/HandbrakeLever.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/FrameClock.h"
#include "platform/vehicle_package/VehicleController.h"
#include "vehicle/cockpit/CockpitMessages.h"

void HandbrakeLever::Describe(TypeBuilder<HandbrakeLever>& type) {
    type.Field("handbrakeLever", &HandbrakeLever::handbrakeLever)
        .Field("raisedRotation", &HandbrakeLever::raisedRotation)
        .Field("loweredRotation", &HandbrakeLever::loweredRotation)
        .Field("moveSpeed", &HandbrakeLever::moveSpeed);
}
GARAGE_REGISTER_COMPONENT(HandbrakeLever)

void HandbrakeLever::OnStart() {
    carController = Object().FindComponent<VehicleController>();
    if (!IsAlive(carController)) {
        DiagnosticLog::Error(kNoCarOnObjectMessage, this);
        SetEnabled(false);
        return;
    }
    targetRotation = RotationFromEuler(loweredRotation);
    if (SceneObject* lever = handbrakeLever.Get()) {
        lever->Node().localRotation = targetRotation;
    }
}

void HandbrakeLever::OnFrame() {
    const VehicleController* car = carController.Get();
    if (car == nullptr) {
        // The car component was removed from under us; the lever keeps its pose.
        return;
    }
    const float h = car->handbrakeInput;
    // The flag makes the target change once per pull or release. An input of 0.3 raises the lever
    // fully, and a negative one changes nothing.
    if (h > 0.0f && !isHandbrakeActive) {
        isHandbrakeActive = true;
        targetRotation = RotationFromEuler(raisedRotation);
    } else if (h == 0.0f && isHandbrakeActive) {
        isHandbrakeActive = false;
        targetRotation = RotationFromEuler(loweredRotation);
    }
    if (SceneObject* lever = handbrakeLever.Get()) {
        Rotation& rotation = lever->Node().localRotation;
        // Covers a share of the remaining way: at 0.02 s and speed 5 that is a tenth per frame, so
        // the lever slows as it nears the target.
        rotation = RotationLerp(rotation, targetRotation, Clock().deltaTime * moveSpeed);
    }
}
