#include "platform/ui/PushButton.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/UiGroup.h"

#include <algorithm>

void PushButton::Describe(TypeBuilder<PushButton>& type) {
    type.Field("interactable", &PushButton::interactable)
        .Field("colours", &PushButton::colours)
        .Field("targetGraphic", &PushButton::targetGraphic)
        .Field("onClick", &PushButton::clicked);
}
GARAGE_REGISTER_COMPONENT(PushButton)

bool PushButton::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    const std::uint64_t version = Object().OwnerWorld().StructureVersion();
    if (groupsVersion_ != version) {
        UiGroup::CollectGroupsAt(Object(), groupsAbove_);
        groupsVersion_ = version;
    }
    // The same rule as UiGroup::InteractableAt: one enabled group that says no is enough.
    return std::none_of(groupsAbove_.begin(), groupsAbove_.end(), [](const UiGroup* group) {
        return !group->IsDestroyed() && group->enabled() && !group->interactable;
    });
}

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
