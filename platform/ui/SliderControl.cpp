#include "platform/ui/SliderControl.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

void SliderControl::Describe(TypeBuilder<SliderControl>& type) {
    type.Field("minValue", &SliderControl::minValue_)
        .Field("maxValue", &SliderControl::maxValue_)
        .Field("wholeNumbers", &SliderControl::wholeNumbers)
        .Field("interactable", &SliderControl::interactable)
        .Field("value", &SliderControl::value_)
        .Field("onValueChanged", &SliderControl::valueChanged);
}
GARAGE_REGISTER_COMPONENT(SliderControl)

float SliderControl::Constrained(float candidate) const {
    // A range written backwards still bounds the value rather than pinning it to one end.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    const float constrained = std::clamp(candidate, low, high);
    if (!wholeNumbers) {
        return constrained;
    }
    const float lowestWhole = std::ceil(low);
    const float highestWhole = std::floor(high);
    // Between two whole numbers (0.2 .. 0.8) there is none to round to; the range wins.
    return lowestWhole <= highestWhole ? std::clamp(std::nearbyint(constrained), lowestWhole, highestWhole)
                                       : constrained;
}

void SliderControl::SetMinValue(float newMin) { ChangeRange(newMin, maxValue_); }

void SliderControl::SetMaxValue(float newMax) { ChangeRange(minValue_, newMax); }

void SliderControl::ChangeRange(float newMin, float newMax) {
    if (std::isnan(newMin) || std::isnan(newMax)) {
        return;
    }
    const float before = value();
    minValue_ = newMin;
    maxValue_ = newMax;
    // From what the slider read, so that widening the range never brings back a value it had
    // already kept out (a narrower range earlier, or a scene value beyond the range).
    value_ = Constrained(before);
    if (value_ != before) {
        valueChanged.Invoke(value_);
    }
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
    const float span = maxValue_ - minValue_;
    return span == 0.0f ? 0.0f : std::clamp((value() - minValue_) / span, 0.0f, 1.0f);
}

void SliderControl::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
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
