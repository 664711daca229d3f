#include "platform/ui/OnScreenJoystick.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiRect.h"

#include <glm/geometric.hpp>

void OnScreenJoystick::Describe(TypeBuilder<OnScreenJoystick>& type) {
    type.Field("handleRange", &OnScreenJoystick::handleRange)
        .Field("deadZone", &OnScreenJoystick::deadZone)
        .Field("handle", &OnScreenJoystick::handle)
        .State("horizontal", &OnScreenJoystick::horizontal)
        .State("vertical", &OnScreenJoystick::vertical)
        .State("isHeld", &OnScreenJoystick::isHeld);
}
GARAGE_REGISTER_COMPONENT(OnScreenJoystick)

Vec2 OnScreenJoystick::Direction() const {
    return glm::length(deflection_) <= deadZone ? Vec2(0.0f, 0.0f) : deflection_;
}

void OnScreenJoystick::OnPointerDown(const PointerEventInfo& info) {
    if (pointerId_.has_value() || !isActiveAndEnabled()) {
        return; // a second finger does not take the stick over
    }
    pointerId_ = info.pointerId;
    SetDeflection(DeflectionAt(info.position));
}

void OnScreenJoystick::OnDrag(const PointerEventInfo& info) {
    if (pointerId_ == info.pointerId) {
        SetDeflection(DeflectionAt(info.position));
    }
}

void OnScreenJoystick::OnPointerUp(const PointerEventInfo& info) {
    if (pointerId_ == info.pointerId) {
        pointerId_.reset();
        SetDeflection(Vec2(0.0f, 0.0f));
    }
}

void OnScreenJoystick::OnDisable() {
    // A disabled stick will not hear its pointer come up.
    pointerId_.reset();
    SetDeflection(Vec2(0.0f, 0.0f));
}

Vec2 OnScreenJoystick::DeflectionAt(Vec2 position) const {
    const PixelRect rect = UiRect::ScreenRectangleOf(Object());
    const Vec2 reach = rect.Size() * 0.5f * handleRange;
    if (!(reach.x > 0.0f) || !(reach.y > 0.0f)) {
        return Vec2(0.0f, 0.0f); // a stick without size cannot be deflected
    }
    const Vec2 deflection = (position - rect.Centre()) / reach;
    const float length = glm::length(deflection);
    return length > 1.0f ? deflection / length : deflection;
}

void OnScreenJoystick::SetDeflection(Vec2 value) {
    deflection_ = value;
    if (UiRect* knob = handle.Get()) {
        const PixelRect rect = UiRect::ScreenRectangleOf(Object());
        knob->anchoredPosition = value * rect.Size() * 0.5f * handleRange;
    }
}
