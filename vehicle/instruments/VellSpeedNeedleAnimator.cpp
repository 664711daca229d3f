#include "vehicle/instruments/VellSpeedNeedleAnimator.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Rotation.h"
#include "platform/vehicle_package/VehicleController.h"

#include <algorithm>

void VellSpeedNeedleAnimator::Describe(TypeBuilder<VellSpeedNeedleAnimator>& type) {
    type.Field("car", &VellSpeedNeedleAnimator::car)
        .Field("needleTransform", &VellSpeedNeedleAnimator::needleTransform)
        .Field("speedToAngle", &VellSpeedNeedleAnimator::speedToAngle)
        .Field("maxSpeed", &VellSpeedNeedleAnimator::maxSpeed)
        .Field("rotationAxis", &VellSpeedNeedleAnimator::rotationAxis)
        .Field("baseAngle", &VellSpeedNeedleAnimator::baseAngle)
        .Field("maxAngleDelta", &VellSpeedNeedleAnimator::maxAngleDelta);
}
GARAGE_REGISTER_COMPONENT(VellSpeedNeedleAnimator)

float VellSpeedNeedleAnimator::AngleForSpeed(float speed) const {
    // A dial without a positive top speed would divide by zero (0 / 0 at rest); the car's speed is
    // never negative, so every speed is at or past such a top and the needle rests at the curve's end.
    const float t = maxSpeed > 0.0f ? std::clamp(speed / maxSpeed, 0.0f, 1.0f) : 1.0f;
    return baseAngle + speedToAngle.Evaluate(t) * maxAngleDelta;
}

void VellSpeedNeedleAnimator::OnFrame() {
    if (!IsAlive(car) || !IsAlive(needleTransform)) {
        return;
    }
    const float angle = AngleForSpeed(car->speed);
    needleTransform->Node().localRotation = RotationFromEuler(rotationAxis * angle);
}
