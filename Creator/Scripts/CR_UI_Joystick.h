#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"
#include "platform/ui/PointerHandlers.h"

class UiRect;
class ViewCamera;

/// An on-screen joystick: a finger dragged on its element gives a two-axis value of length at
/// most 1 and moves the knob with the finger.
///
/// The value grows linearly with the finger's distance from the base's centre up to the rim (half
/// the base's width) and is the unit vector towards the finger beyond it; there is no dead zone.
/// The pointer offset (pixels) and the rim (the base's size units) are compared directly, so the
/// knob sits under the finger only where one canvas unit is one pixel. The centre is taken once,
/// before the first frame. Releasing the finger anywhere, disabling and enabling all bring the
/// value and the knob back to zero.
class CR_UI_Joystick : public SceneComponent, public DragHandler, public PointerUpHandler, public PointerDownHandler {
    GARAGE_COMPONENT(CR_UI_Joystick, SceneComponent);

public:
    /// The joystick reports its x axis.
    bool horizontal = true;
    /// The joystick reports its y axis.
    bool vertical = true;
    /// The base: its position is the joystick's centre and its width sets the rim.
    Ref<UiRect> backgroundSprite;
    /// The knob, placed from the value.
    Ref<UiRect> handleSprite;

    /// x of the value, -1 to 1.
    float inputHorizontal() const { return inputVector.x; }
    /// y of the value, -1 to 1.
    float inputVertical() const { return inputVector.y; }

    void OnDrag(const PointerEventInfo& info) override;
    void OnPointerUp(const PointerEventInfo& info) override;
    void OnPointerDown(const PointerEventInfo& info) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void ResetValue();

    Vec2 inputVector{0.0f, 0.0f};
    /// The base's screen position in pixels, taken before the first frame.
    Vec2 joystickPosition{0.0f, 0.0f};
    /// The camera of the base's projection; never set, so the projection uses none.
    const Ref<ViewCamera> _refCam;
};
