#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"
#include "platform/ui/PointerHandlers.h"

#include <optional>

class UiRect;

/// An on-screen stick: a pointer that goes down on the element and is dragged deflects it, and
/// the deflection reads as a horizontal and a vertical axis, each in −1..1 (right and up positive).
///
/// The deflection is where the pointer is now relative to the centre of the element's screen
/// rectangle, divided by the stick's reach: `handleRange` times half the rectangle's width
/// (horizontally) and height (vertically). It is kept within the unit circle, so a diagonal pull
/// reads at most length 1 as a whole. A deflection of length `deadZone` or less reads as zero.
/// Only the pointer that went down on the stick moves it; when it comes up (or the stick is
/// disabled or deactivated) both axes fall back to 0 at once.
///
/// `handle`, when set, is the knob: its anchored position follows the deflection in pixels, so the
/// knob sits under the finger within the reach.
///
///     {"type": "OnScreenJoystick", "handleRange": 1, "deadZone": 0, "handle": "Canvas/Stick/Knob"}
class OnScreenJoystick : public SceneComponent,
                         public PointerDownHandler,
                         public DragHandler,
                         public PointerUpHandler {
    GARAGE_COMPONENT(OnScreenJoystick, SceneComponent);

public:
    /// The reach as a fraction of half the element's size (1: full deflection at the edge).
    float handleRange = 1.0f;
    /// Deflections up to this length (0..1) read as zero.
    float deadZone = 0.0f;
    /// The knob moved with the deflection; optional.
    Ref<UiRect> handle;

    /// The horizontal axis, −1 (left) to 1 (right).
    float horizontal() const { return Direction().x; }
    /// The vertical axis, −1 (down) to 1 (up).
    float vertical() const { return Direction().y; }
    /// Both axes; zero within the dead zone.
    Vec2 Direction() const;
    /// True while a pointer holds the stick.
    bool isHeld() const { return pointerId_.has_value(); }

    void OnPointerDown(const PointerEventInfo& info) override;
    void OnDrag(const PointerEventInfo& info) override;
    void OnPointerUp(const PointerEventInfo& info) override;

private:
    void OnDisable() override;
    /// Deflection for a pointer at this screen point, within the unit circle.
    Vec2 DeflectionAt(Vec2 position) const;
    void SetDeflection(Vec2 value);

    std::optional<int> pointerId_;
    Vec2 deflection_{0.0f, 0.0f};
};
