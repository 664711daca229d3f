#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/ui/ListenerEvent.h"

class CarWindowTint;
class SliderControl;
class TextLabel;

/// The window-tint control on a canvas: a slider from 0 to 1 that sets the transparency of the
/// first window tint in the scene, and a label showing the resulting opacity in percent
/// ((1 − transparency) × 100 rounded, halves to the even neighbour: 0.125 reads "88%").
///
/// It binds to the first tint it finds (active objects only) and keeps to it until that one is
/// gone; while it has none it looks again in every frame step, and the slider moves freely
/// without applying or storing anything. On binding the slider is moved to the tint's
/// transparency, which applies and stores that value once more.
class SimpleTintUI : public SceneComponent {
    GARAGE_COMPONENT(SimpleTintUI, SceneComponent);

public:
    Ref<SliderControl> transparencySlider;
    Ref<TextLabel> percentText;

    /// The tint bound to, if any.
    CarWindowTint* currentCar() const { return currentCar_.Get(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void FindCar();
    void UpdateTint(float value);
    void UpdatePercentText();

    Ref<CarWindowTint> currentCar_;
    Listener sliderListener_;
};
