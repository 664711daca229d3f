#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <vector>

class DetailLevelGroup;
class SceneObject;
class SurfaceRenderer;

namespace Ovrin::Drone::Model {

/// Turns a drone model into a shadow-only object, once, before its first frame: its level-of-detail
/// switching off, the listed objects off (in list order), the listed renderers to shadows only (in
/// list order). Nothing is undone later.
class DroneLogic : public SceneComponent {
    GARAGE_COMPONENT(DroneLogic, SceneComponent);

public:
    /// The model's level-of-detail group; required.
    Ref<DetailLevelGroup> _lodGroup;
    /// Renderers drawn as shadows only; every entry required.
    std::vector<Ref<SurfaceRenderer>> _renderers;
    /// Objects switched off; every entry required.
    std::vector<Ref<SceneObject>> _disableObjects;

private:
    void OnStart() override;
};

} // namespace Ovrin::Drone::Model
