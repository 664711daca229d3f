/*
 * Turns the pointer's offset from a fixed centre into a vector of length at most 1, which the axis
 * getters report and the knob's position repeats. OnStart takes the centre and OnDrag measures
 * from it. The value holds while the finger rests, until a pointer up, a disabling or an enabling
 * clears it through ResetValue.
 */
#include "Creator/Scripts/CR_UI_Joystick.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/ViewCamera.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WorldToScreenPoint.h"

#include <glm/geometric.hpp>

void CR_UI_Joystick::Describe(TypeBuilder<CR_UI_Joystick>& type) {
    type.Field("horizontal", &CR_UI_Joystick::horizontal)
        .Field("vertical", &CR_UI_Joystick::vertical)
        .Field("backgroundSprite", &CR_UI_Joystick::backgroundSprite)
        .Field("handleSprite", &CR_UI_Joystick::handleSprite);
}
GARAGE_REGISTER_COMPONENT(CR_UI_Joystick)

void CR_UI_Joystick::OnStart() {
    if (const UiRect* base = backgroundSprite.Get()) {
        // A UI element's world position is where its screen-space canvas draws its pivot.
        const Vec3 screen = WorldToScreenPoint(_refCam.Get(), base->position());
        joystickPosition = Vec2(screen.x, screen.y);
    }
}

void CR_UI_Joystick::OnEnable() { ResetValue(); }

void CR_UI_Joystick::OnDisable() { ResetValue(); }

void CR_UI_Joystick::OnDrag(const PointerEventInfo& info) {
    const UiRect* base = backgroundSprite.Get();
    if (base == nullptr) {
        return;
    }
    const Vec2 offset = info.position - joystickPosition;
    const float width = base->size.x;
    const float rim = width * 0.5f;
    const float length = glm::length(offset);
    // With a base 200 wide the rim is 100: an offset of (50, 0) gives (0.5, 0), and (300, 400),
    // which is 500 long, gives (0.6, 0.8).
    if (length > rim) {
        inputVector = length > 0.00001f ? offset / length : Vec2(0.0f);
    } else {
        // A zero-width base is no working joystick; it gives zero rather than a division by zero.
        inputVector = rim > 0.0f ? offset / rim : Vec2(0.0f);
    }
    // With both axes on, or both off, both components stay.
    if (vertical && !horizontal) {
        // The axis is dropped after the scaling, so a slanted drag beyond the rim gives less than
        // full value: (0.6, 0.8) becomes (0, 0.8), not (0, 1).
        inputVector.x = 0.0f;
    } else if (horizontal && !vertical) {
        inputVector.y = 0.0f;
    }
    if (UiRect* knob = handleSprite.Get()) {
        // Placed from the finished value, so the knob stays within the rim and on the permitted
        // axis: (0.6, 0.8) at width 200 puts it at (60, 80).
        knob->anchoredPosition = inputVector * width * 0.5f;
    }
}

void CR_UI_Joystick::OnPointerUp(const PointerEventInfo&) { ResetValue(); }

void CR_UI_Joystick::OnPointerDown(const PointerEventInfo&) {}

void CR_UI_Joystick::ResetValue() {
    inputVector = Vec2(0.0f);
    if (UiRect* knob = handleSprite.Get()) {
        knob->anchoredPosition = Vec2(0.0f);
    }
}
