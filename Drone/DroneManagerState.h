#pragma once

#include "platform/core/SceneComponent.h"

namespace Ovrin::Drone {

/// The enter and leave buttons' side of the drone mode: scene-bound operations only.
///
/// Entering starts the drone 4 units above the player's car, or at the vehicle package's main
/// camera when there is no car; with neither, nothing happens.
class DroneManagerState : public SceneComponent {
    GARAGE_COMPONENT(DroneManagerState, SceneComponent);

public:
    /// How far above the player's car the drone starts.
    static constexpr float kHeightAboveCar = 4.0f;

    /// Enters the drone mode at the start point.
    void Enable();
    /// Leaves the drone mode.
    void Disable();
};

} // namespace Ovrin::Drone
