#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class SceneObject;
class VehicleController;

/// Turns the interior steering-wheel model from the player's first touch on the screen (its x
/// across the screen width, -1 at the left edge to 1 at the right) or, without a touch, from the
/// tilt sensor's x. The car's own steering plays no part; the car only has to be there.
///
/// The wheel eases along the shorter arc toward the nearest angle equal to the target modulo 360°,
/// so a target that moves in small steps is followed all the way to ±maxSteeringAngle, while after
/// a jump of 180° or more it settles whole turns short (an exact half turn goes the positive way).
/// It replaces the model's local rotation: the model's zero rotation must be straight ahead.
class MobileSteeringWheel : public SceneComponent {
    GARAGE_COMPONENT(MobileSteeringWheel, SceneComponent);

public:
    /// The wheel's angle about its local z axis in degrees; unbounded, never wrapped.
    float CurrentRotation() const { return currentRotation; }

private:
    void OnStart() override;
    void OnFrame() override;

    float SteeringInput() const;

    // Steering Settings
    /// The wheel model; when unset, the direct child named "SteeringWheel" of this object.
    Ref<SceneObject> steeringWheel;
    /// Degrees aimed at for an input of 1.
    float maxSteeringAngle = 540.0f;
    /// Easing rate, per second.
    float rotationSmoothness = 5.0f;
    // Input Source
    /// The car; when unset, the nearest one on this object or its parents.
    Ref<VehicleController> carController;

    float currentRotation = 0.0f;
};
