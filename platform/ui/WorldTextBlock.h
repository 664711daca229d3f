#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/math/Colour.h"

#include <string>

/// Text placed in the world at its object's pose (a 3D speed read-out, say); not part of any
/// canvas, so pointers never hit it.
class WorldTextBlock : public SceneComponent {
    GARAGE_COMPONENT(WorldTextBlock, SceneComponent);

public:
    std::string text;
    Colour colour = Colour::White();
};
