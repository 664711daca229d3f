#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"

class SceneObject;

/// The scene's UI event system: while one is enabled on an active object, the pointers of
/// DeviceInput reach the UI.
///
/// In every frame's input phase, right after the device snapshot, each pointer (every touch finger
/// by its id, and the mouse as pointer -1 once it is present, with its left button) is hit-tested
/// against the UI and its events go to the pointer roles of PointerHandlers.h:
/// - pointer down: to the element hit, or its nearest ancestor that takes the role;
/// - drag (on every frame the pointer moves while down), pointer up and end drag (on release, after
///   a drag): to the element that the down went to, wherever the pointer is by then;
/// - click: on release over the same element that took the press (a cancelled touch does not click).
/// Every enabled component with the role on that element hears the event, in component order.
///
/// The element hit is the top-most graphic under the pointer: an enabled UiGraphic with
/// raycastTarget on an active object, under canvases that are all enabled and no UiGroup with
/// blocksRaycasts off, whose screen rectangle holds the point. Canvases with a higher sortOrder
/// are on top; within one, what comes later in the hierarchy (children after their parents) is.
///
/// When several event systems are present, the first in look-up order that is active and enabled is
/// the current one; each pointer's press survives a change of the current system. With none, the UI
/// gets no pointer events, and pointers that were down get their pointer-up (no click).
class UiEventSystem : public SceneComponent {
    GARAGE_COMPONENT(UiEventSystem, SceneComponent);

public:
    /// The pointer id of the mouse; touches use their finger ids.
    static constexpr int kMousePointerId = -1;

    /// The current event system, or null when no event system is active and enabled.
    static UiEventSystem* Current();

    /// The UI element that was under the pointer in this frame's input phase (dead when none, or
    /// for a pointer that is not on the screen).
    Ref<SceneObject> LastHit(int pointerId = kMousePointerId) const;
    /// True when the pointer was over a UI element in this frame's input phase.
    bool IsPointerOverUI(int pointerId = kMousePointerId) const;

    /// The top-most UI element at a screen point (pixels, origin bottom-left), or null.
    static SceneObject* HitTest(Vec2 position);

private:
    void OnCreate() override;
};
