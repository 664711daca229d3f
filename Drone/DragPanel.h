#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"
#include "platform/ui/ListenerEvent.h"
#include "platform/ui/PointerHandlers.h"

namespace Ovrin::Drone {

/// The drone's look surface: every drag step on it raises `OnDragged` with the step's pixel
/// movement times `lookSensivity` (a drag up gives a positive y, to the right a positive x).
class DragPanel : public SceneComponent, public DragHandler {
    GARAGE_COMPONENT(DragPanel, SceneComponent);

public:
    /// Factor from drag pixels to look input.
    float lookSensivity = 0.6f;
    /// Raised on each drag step with the scaled delta; bound to a look operation in the scene.
    ListenerEventOf<Vec2> OnDragged;

    void OnDrag(const PointerEventInfo& info) override;
};

} // namespace Ovrin::Drone
