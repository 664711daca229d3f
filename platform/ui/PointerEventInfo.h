#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector.h"

/// What a pointer event tells its handlers.
struct PointerEventInfo {
    /// -1 for the mouse, else the touch's finger id.
    int pointerId = -1;
    /// Where the pointer is now, in pixels (origin bottom-left).
    Vec2 position{0.0f, 0.0f};
    /// Pixels moved since the previous event of this pointer (zero for down events).
    Vec2 delta{0.0f, 0.0f};
    /// Where the pointer went down.
    Vec2 pressPosition{0.0f, 0.0f};
    /// The UI element the pointer is over now (null over nothing).
    Ref<SceneObject> hitObject;
    /// The UI element the pointer went down on.
    Ref<SceneObject> pressedObject;
    /// True once the pointer has moved while down.
    bool dragging = false;
};
