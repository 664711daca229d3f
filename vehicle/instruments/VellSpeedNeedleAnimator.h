#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/ResponseCurve.h"
#include "platform/math/Vector.h"

class SceneObject;
class VehicleController;

/// Turns the cockpit speedometer's needle with the configured car's speed: the speed as a fraction
/// of `maxSpeed` goes through `speedToAngle`, and the curve's value picks an angle between
/// `baseAngle` and `baseAngle + maxAngleDelta`. The needle keeps its last pose while the car or the
/// needle is missing.
class VellSpeedNeedleAnimator : public SceneComponent {
    GARAGE_COMPONENT(VellSpeedNeedleAnimator, SceneComponent);

public:
    /// The car whose speed is shown.
    Ref<VehicleController> car;
    /// The needle, turned in its parent's frame.
    Ref<SceneObject> needleTransform;
    /// Speed fraction (0..1) to angle fraction; the value is used as it comes, not clamped.
    ResponseCurve speedToAngle;
    /// km/h at which the speed fraction reaches 1; at 0 or below every speed counts as past it.
    float maxSpeed = 260.0f;
    /// Per-axis weights of the angle, each giving that axis's Euler angle.
    Vec3 rotationAxis{0.0f, 0.0f, 1.0f};
    /// Degrees at curve value 0.
    float baseAngle = -135.0f;
    /// Degrees added at curve value 1.
    float maxAngleDelta = 270.0f;

    /// The needle's angle in degrees for a speed in km/h.
    float AngleForSpeed(float speed) const;

private:
    void OnFrame() override;
};
