#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <string>

class VehicleController;
class WorldTextBlock;

/// The cockpit's 3D read-out: the configured car's speed, rounded, and its drive mode ("P" with the
/// engine off, "R" in reverse, "D" otherwise), both rewritten in every frame step.
class VellSpeedometerDisplay3D : public SceneComponent {
    GARAGE_COMPONENT(VellSpeedometerDisplay3D, SceneComponent);

public:
    Ref<VehicleController> car;
    /// Receives the speed in whole km/h.
    Ref<WorldTextBlock> speedText3D;
    /// Receives the drive-mode letter.
    Ref<WorldTextBlock> gearText3D;

    /// The drive-mode letter for an engine state and a direction (-1, 0, 1).
    static std::string DriveModeLetter(bool engineRunning, int direction);

private:
    void OnFrame() override;
};
