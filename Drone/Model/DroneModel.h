#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class SceneObject;

namespace Ovrin::Drone::Model {

/// Shows the drone as a level shadow while it is enabled: a shadow-only copy of the drone body
/// template that follows the component's position and turns only about the vertical axis.
///
/// Each enable makes a fresh copy at the component's world pose, with every renderer of the copy
/// and of its active descendants set to shadows only (renderers of inactive descendants keep their
/// mode); every frame puts it at the component's position with Euler angles (0, yaw, 0); each
/// disable destroys it. A copy destroyed by something else is simply no longer moved.
class DroneModel : public SceneComponent {
    GARAGE_COMPONENT(DroneModel, SceneComponent);

public:
    /// The drone body template that is copied; required.
    Ref<SceneObject> _dronePrefab;

    /// The copy that exists while the component is enabled (run-time state).
    Ref<SceneObject> _drone;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
};

} // namespace Ovrin::Drone::Model
