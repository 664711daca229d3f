#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <vector>

class PhysicsWheel;
class VehicleController;

/// Tilts the car's physics wheels about their local z axis with the steering: every grounded wheel
/// gets a local z angle of -`steerInput` × `maxCamberAngle`, front and rear alike; a wheel in the
/// air keeps the tilt it was last given. It sits on the car's own object.
class CamberController : public SceneComponent {
    GARAGE_COMPONENT(CamberController, SceneComponent);

public:
    /// The wheels to tilt; left empty, it is filled before the first frame with every active
    /// PhysicsWheel on this object and below it. An empty entry is skipped.
    std::vector<Ref<PhysicsWheel>> wheels;
    /// Degrees of tilt at full steering input.
    float maxCamberAngle = 10.0f;

    /// The car on the same object, found before the first frame; none when there is none.
    const Ref<VehicleController>& carController() const { return carController_; }

private:
    void OnStart() override;
    void OnFrame() override;

    static void ApplyCamberToWheel(PhysicsWheel& wheel, float camberAngle);

    Ref<VehicleController> carController_;
};
