#include "platform/ui/SliderControl.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

void SliderControl::Describe(TypeBuilder<SliderControl>& type) {
    type.Field("minValue", &SliderControl::minValue)
        .Field("maxValue", &SliderControl::maxValue)
        .Field("wholeNumbers", &SliderControl::wholeNumbers)
        .Field("interactable", &SliderControl::interactable)
        .Field("value", &SliderControl::value_)
        .Field("onValueChanged", &SliderControl::valueChanged);
}
GARAGE_REGISTER_COMPONENT(SliderControl)

float SliderControl::Constrained(float candidate) const {
    // A range written backwards still bounds the value rather than pinning it to one end.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float constrained = std::clamp(candidate, low, high);
    if (wholeNumbers) {
        constrained = std::clamp(std::nearbyint(constrained), std::ceil(low), std::floor(high));
    }
    return constrained;
}

void SliderControl::SetValue(float newValue) {
    if (std::isnan(newValue)) {
        return; // a NaN would compare unequal to itself and notify on every set
    }
    const float constrained = Constrained(newValue);
    const bool changed = constrained != value();
    value_ = constrained;
    if (changed) {
        valueChanged.Invoke(constrained);
    }
}

void SliderControl::SetValueWithoutNotify(float newValue) {
    if (!std::isnan(newValue)) {
        value_ = Constrained(newValue);
    }
}

float SliderControl::normalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : std::clamp((value() - minValue) / span, 0.0f, 1.0f);
}

void SliderControl::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void SliderControl::OnPointerDown(const PointerEventInfo& info) { SetFromPointer(info); }

void SliderControl::OnDrag(const PointerEventInfo& info) { SetFromPointer(info); }

void SliderControl::SetFromPointer(const PointerEventInfo& info) {
    if (!interactable || !UiGroup::InteractableAt(Object())) {
        return;
    }
    const PixelRect rect = UiRect::ScreenRectangleOf(Object());
    if (!(rect.width > 0.0f)) {
        return;
    }
    SetNormalizedValue((info.position.x - rect.x) / rect.width);
}
