#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

class SceneObject;
class VehicleController;

/// Swings the handbrake lever model between its lowered and raised local poses by the car's
/// handbrake input: any input above 0 raises it fully, and it goes down only once the input is
/// exactly 0 again. It must sit on the car's own object; without a VehicleController there it
/// reports an error and disables itself.
class HandbrakeLever : public SceneComponent {
    GARAGE_COMPONENT(HandbrakeLever, SceneComponent);

public:
    /// The lever model; may stay unset.
    Ref<SceneObject> handbrakeLever;
    /// Local Euler angles (degrees) of the pulled lever.
    Vec3 raisedRotation{30.0f, 0.0f, 0.0f};
    /// Local Euler angles (degrees) of the released lever; the pose it is put in at start.
    Vec3 loweredRotation{0.0f, 0.0f, 0.0f};
    /// Easing rate, per second.
    float moveSpeed = 5.0f;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<VehicleController> carController;
    bool isHandbrakeActive = false;
    Rotation targetRotation = IdentityRotation();
};
