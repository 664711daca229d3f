/*
 * Poses three pedal models from the car's live inputs. At start it records how each pedal rests
 * and finds the car on its own object; from then on each frame turns the inputs into target
 * rotations and moves the models part of the way there. The rest rotations have to be recorded
 * before the first move, because the moves overwrite the same local rotations they were read from.
 */
#include "vehicle/cockpit/PedalsController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/FrameClock.h"
#include "platform/vehicle_package/VehicleController.h"
#include "vehicle/cockpit/CockpitMessages.h"

#include <algorithm>

void PedalsController::Describe(TypeBuilder<PedalsController>& type) {
    type.Field("gasPedal", &PedalsController::gasPedal)
        .Field("brakePedal", &PedalsController::brakePedal)
        .Field("clutchPedal", &PedalsController::clutchPedal)
        .Field("gasPressedRotation", &PedalsController::gasPressedRotation)
        .Field("brakePressedRotation", &PedalsController::brakePressedRotation)
        .Field("clutchPressedRotation", &PedalsController::clutchPressedRotation)
        .Field("moveSpeed", &PedalsController::moveSpeed)
        .Field("isAutomatic", &PedalsController::isAutomatic);
}
GARAGE_REGISTER_COMPONENT(PedalsController)

namespace {

// Leaves `rest` as it was for an unset pedal, so that pedal's rest stays at identity; MovePedal
// skips such a pedal anyway.
void CaptureRest(const Ref<SceneObject>& pedal, Rotation& rest) {
    if (SceneObject* object = pedal.Get()) {
        rest = object->Node().localRotation;
    }
}

} // namespace

void PedalsController::OnStart() {
    CaptureRest(gasPedal, gasPedalInitialRotation);
    CaptureRest(brakePedal, brakePedalInitialRotation);
    CaptureRest(clutchPedal, clutchPedalInitialRotation);

    carController = Object().FindComponent<VehicleController>();
    if (!IsAlive(carController)) {
        DiagnosticLog::Error(kNoCarOnObjectMessage, this);
        SetEnabled(false);
    }
}

void PedalsController::OnFrame() {
    const VehicleController* car = carController.Get();
    if (car == nullptr) {
        // The car component was removed from under us; the pedals keep their poses.
        return;
    }
    MovePedal(gasPedal, gasPedalInitialRotation, gasPressedRotation, car->throttleInput);
    MovePedal(brakePedal, brakePedalInitialRotation, brakePressedRotation, car->brakeInput);
    // With `isAutomatic` set the clutch model is never written, so it stays at whatever rotation
    // it has.
    if (!isAutomatic) {
        MovePedal(clutchPedal, clutchPedalInitialRotation, clutchPressedRotation, car->clutchInput);
    }
}

void PedalsController::MovePedal(const Ref<SceneObject>& pedal, const Rotation& rest, Vec3 pressedRotation,
                                 float input) const {
    SceneObject* object = pedal.Get();
    if (object == nullptr) {
        return;
    }
    const float t = std::clamp(input, 0.0f, 1.0f);
    // The tilt is multiplied on the right, so it turns about the pedal's own resting axes. With a
    // pressed x of -20 and an input of 0.5, the target is 10 degrees of negative x tilt from rest.
    const Rotation target = rest * RotationFromEuler(pressedRotation * t);
    Rotation& rotation = object->Node().localRotation;
    // Covers a share of the remaining way: a 0.02 s frame at speed 5 goes a tenth of it.
    rotation = RotationLerp(rotation, target, Clock().deltaTime * moveSpeed);
}
