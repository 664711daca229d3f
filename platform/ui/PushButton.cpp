#include "platform/ui/PushButton.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiGroup.h"

void PushButton::Describe(TypeBuilder<PushButton>& type) {
    type.Field("interactable", &PushButton::interactable)
        .Field("colours", &PushButton::colours)
        .Field("targetGraphic", &PushButton::targetGraphic)
        .Field("onClick", &PushButton::clicked);
}
GARAGE_REGISTER_COMPONENT(PushButton)

bool PushButton::IsInteractable() const { return interactable && UiGroup::InteractableAt(Object()); }

void PushButton::OnPointerDown(const PointerEventInfo&) {
    if (IsInteractable()) {
        ++pressedPointers_;
        ShowState(false);
    }
}

void PushButton::OnPointerUp(const PointerEventInfo&) {
    if (pressedPointers_ > 0) {
        --pressedPointers_;
        ShowState(false);
    }
}

void PushButton::OnPointerClick(const PointerEventInfo&) {
    if (IsInteractable() && isActiveAndEnabled()) {
        clicked.Invoke();
    }
}

void PushButton::OnCreate() {
    if (!IsAlive(targetGraphic)) {
        targetGraphic = Object().FindComponent<UiGraphic>();
    }
}

void PushButton::OnEnable() { ShowState(true); }

void PushButton::OnDisable() {
    // A button switched off mid-press would otherwise come back pressed.
    pressedPointers_ = 0;
    ShowState(true);
}

void PushButton::OnFrame() {
    // Flags and colours are plain fields that code writes directly; the tint catches up here.
    ShowState(false);
}

Colour PushButton::StateTint() const {
    const Colour state = !IsInteractable() ? colours.disabledColour
                         : isPressed()     ? colours.pressedColour
                                           : colours.normalColour;
    return state * colours.colourMultiplier;
}

void PushButton::ShowState(bool instantly) {
    UiGraphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    const Colour tint = StateTint();
    if (!instantly && shownTint_ == tint) {
        return;
    }
    graphic->CrossFadeColour(tint, instantly ? 0.0f : colours.fadeDuration, true, true);
    shownTint_ = tint;
}
