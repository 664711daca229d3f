#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <vector>

class SceneObject;
class VehicleController;

/// Switches the car's forward indicators on while it drives forward and its reverse indicators on
/// while it reverses; neither list is on while the car's direction is 0. It sits on the car's own
/// object; every indicator starts inactive, whatever the scene saved.
class VellDirectionIndicator : public SceneComponent {
    GARAGE_COMPONENT(VellDirectionIndicator, SceneComponent);

public:
    /// Active while the car's direction is positive; empty slots are skipped.
    std::vector<Ref<SceneObject>> forwardIndicators;
    /// Active while the car's direction is negative; empty slots are skipped.
    std::vector<Ref<SceneObject>> reverseIndicators;

    /// The car on the same object, found before the first frame; none when there is none.
    const Ref<VehicleController>& carController() const { return carController_; }

private:
    void OnStart() override;
    void OnFrame() override;

    static void SetIndicatorsActive(const std::vector<Ref<SceneObject>>& indicators, bool isActive);

    Ref<VehicleController> carController_;
};
