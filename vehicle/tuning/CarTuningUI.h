#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/ui/ListenerEvent.h"

#include <array>

class PushButton;
class TextLabel;
class UniversalCarTuner;

/// The tuning browser: two buttons step the part of the selected group, two step between groups,
/// and two labels show the group's name and a part counter ("2/5").
///
/// It keeps no tie to a car: every click and every label refresh looks up the first
/// UniversalCarTuner in the scene again, so it follows whichever car the scene holds. The labels
/// change only in its start step and after its own clicks. The selected group is not stored; it
/// is the first group at every scene load.
///
/// A reference left unset is reported once, before the first frame; that button does nothing and
/// that label keeps its text, while the rest of the browser works.
class CarTuningUI : public SceneComponent {
    GARAGE_COMPONENT(CarTuningUI, SceneComponent);

public:
    // Кнопки
    Ref<PushButton> nextPartButton;
    Ref<PushButton> prevPartButton;
    Ref<PushButton> nextGroupButton;
    Ref<PushButton> prevGroupButton;
    // Текст
    Ref<TextLabel> groupText;
    Ref<TextLabel> partText;

private:
    void OnStart() override;
    void OnDestroy() override;

    void FindCar();
    void UpdateUI();
    void OnNextPart();
    void OnPrevPart();
    void OnNextGroup();
    void OnPrevGroup();
    void StepGroup(bool forward);

    Ref<UniversalCarTuner> currentCar;
    int currentGroupIndex = 0;
    // What was attached to which button, so that a browser removed before its buttons leaves no
    // listener behind that would call into it.
    std::array<Ref<PushButton>, 4> attachedButtons_;
    std::array<Listener, 4> listeners_;
};
