/*
 * Keeps a slider, a percentage label and one CarWindowTint in step. Slider changes travel through
 * the listener to UpdateTint, which hands the value to the car and then refreshes the label. In
 * the other direction FindCar copies the car's transparency to the slider, both at the start and
 * whenever OnFrame sees that the bound car is gone.
 */
#include "vehicle/tuning/SimpleTintUI.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Rounding.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextLabel.h"
#include "vehicle/tuning/CarWindowTint.h"

#include <string>

void SimpleTintUI::Describe(TypeBuilder<SimpleTintUI>& type) {
    type.Field("transparencySlider", &SimpleTintUI::transparencySlider).Field("percentText", &SimpleTintUI::percentText);
}
GARAGE_REGISTER_COMPONENT(SimpleTintUI)

void SimpleTintUI::OnStart() {
    if (SliderControl* slider = transparencySlider.Get()) {
        // The range and the listener are set up before FindCar runs, since FindCar moves the
        // slider to a value in this range.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        sliderListener_ = slider->valueChanged.AddListener([this](float value) { UpdateTint(value); });
    }
    FindCar();
}

void SimpleTintUI::OnDestroy() {
    // The slider may outlive the control; its listener must not call into a removed component.
    if (SliderControl* slider = transparencySlider.Get()) {
        slider->valueChanged.RemoveListener(sliderListener_);
    }
}

void SimpleTintUI::OnFrame() {
    if (!IsAlive(currentCar_)) {
        FindCar();
    }
}

void SimpleTintUI::FindCar() {
    // The reference is assigned before the slider is moved because UpdateTint, run by that move,
    // reads it to reach the car.
    currentCar_ = FindFirstInScene<CarWindowTint>();
    CarWindowTint* car = currentCar_.Get();
    if (car == nullptr) {
        return;
    }
    // A real change of the slider's value runs UpdateTint, which applies and stores it again.
    if (SliderControl* slider = transparencySlider.Get()) {
        slider->SetValue(car->transparency);
    }
    // Needed even though UpdateTint refreshes the label too: with no slider, or one already at the
    // car's value, UpdateTint does not run.
    UpdatePercentText();
}

void SimpleTintUI::UpdateTint(float value) {
    if (CarWindowTint* car = currentCar_.Get()) {
        car->SetTransparency(value);
        UpdatePercentText();
    }
}

void SimpleTintUI::UpdatePercentText() {
    const CarWindowTint* car = currentCar_.Get();
    TextLabel* label = percentText.Get();
    if (car == nullptr || label == nullptr) {
        return;
    }
    // The figure comes from the car, not the slider, so it reflects the clamped value. A
    // transparency of 0.3 reads "70%".
    const float opacity = (1.0f - car->transparency) * 100.0f;
    label->text = std::to_string(RoundToEven(opacity)) + "%";
}
