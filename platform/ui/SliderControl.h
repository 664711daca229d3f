#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/ui/ListenerEvent.h"
#include "platform/ui/PointerHandlers.h"

/// A slider: a value within [minValue, maxValue] that the player sets by pressing or dragging
/// along the slider's rect (left end minimum, right end maximum).
///
/// Setting the value keeps it within the range (rounded to a whole number with `wholeNumbers`), and
/// `valueChanged` fires only when the value the slider holds actually changes. Changing the range
/// is a set of the value too: a value the new range leaves outside moves to its nearer end, and the
/// listeners hear of it; a value still inside stays where it is, and they hear nothing. A range
/// with no whole number in it keeps the value within the range, unrounded.
class SliderControl : public SceneComponent, public PointerDownHandler, public DragHandler {
    GARAGE_COMPONENT(SliderControl, SceneComponent);

public:
    bool wholeNumbers = false;
    /// False makes the slider ignore the pointer (code can still set it).
    bool interactable = true;
    /// Raised with the new value on every real change; written "onValueChanged" in scene files.
    ListenerEventOf<float> valueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// Moves one end of the range; the value is kept within it (see above).
    void SetMinValue(float newMin);
    void SetMaxValue(float newMax);

    /// The value, within the range.
    float value() const { return Constrained(value_); }
    /// Sets the value (constrained to the range); listeners hear of it when it changed.
    void SetValue(float newValue);
    /// Sets the value (constrained to the range) without telling the listeners.
    void SetValueWithoutNotify(float newValue);
    /// Where the value lies in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEventInfo& info) override;
    void OnDrag(const PointerEventInfo& info) override;

private:
    float Constrained(float candidate) const;
    void SetFromPointer(const PointerEventInfo& info);
    void ChangeRange(float newMin, float newMax);

    // Private so that every change of the range goes through ChangeRange, which tells the listeners
    // when it moves the value.
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};
