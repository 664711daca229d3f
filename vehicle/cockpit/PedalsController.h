#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

class SceneObject;
class VehicleController;

/// Tilts the gas, brake and clutch pedal models by the car's throttle, brake and clutch inputs.
///
/// Each pedal eases toward its rest rotation (captured before the first frame) with its pressed
/// tilt, scaled by the input clamped to 0..1, applied in the rest frame. It must sit on the car's
/// own object; without a VehicleController there it reports an error and disables itself.
class PedalsController : public SceneComponent {
    GARAGE_COMPONENT(PedalsController, SceneComponent);

public:
    /// The pedal models; any may stay unset, and that pedal is then left out.
    Ref<SceneObject> gasPedal;
    Ref<SceneObject> brakePedal;
    Ref<SceneObject> clutchPedal;
    /// Euler angles (degrees) of each fully pressed pedal, relative to its rest rotation.
    Vec3 gasPressedRotation{-20.0f, 0.0f, 0.0f};
    Vec3 brakePressedRotation{-20.0f, 0.0f, 0.0f};
    Vec3 clutchPressedRotation{-20.0f, 0.0f, 0.0f};
    /// Easing rate of all pedals, per second.
    float moveSpeed = 5.0f;
    /// An automatic car: the clutch pedal is not animated at all.
    bool isAutomatic = false;

private:
    void OnStart() override;
    void OnFrame() override;

    void MovePedal(const Ref<SceneObject>& pedal, const Rotation& rest, Vec3 pressedRotation, float input) const;

    Ref<VehicleController> carController;
    Rotation gasPedalInitialRotation = IdentityRotation();
    Rotation brakePedalInitialRotation = IdentityRotation();
    Rotation clutchPedalInitialRotation = IdentityRotation();
};
