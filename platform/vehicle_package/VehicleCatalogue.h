#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <vector>

class SceneObject;

/// The cars a scene can spawn, in order: the player's stored choice is a position in this list.
///
/// Each entry is the root of a car's object template (scene files write {"template": "Name"});
/// a car made from an entry carries the entry's name followed by what cloning adds.
class VehicleCatalogue : public SceneComponent {
    GARAGE_COMPONENT(VehicleCatalogue, SceneComponent);

public:
    std::vector<Ref<SceneObject>> vehicles;
};
