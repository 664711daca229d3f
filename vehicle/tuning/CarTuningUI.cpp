/*
 * Connects four buttons and two labels to the first tuner found in the scene. A click changes
 * either the part, which the tuner steps itself, or currentGroupIndex, which is kept here and
 * handed to the tuner with each part step. When a tuner is there, both paths end in UpdateUI,
 * which reads its state back into the labels. Listeners are added in OnStart and removed in
 * OnDestroy, through two arrays that share their positions.
 */
#include "vehicle/tuning/CarTuningUI.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "vehicle/tuning/UniversalCarTuner.h"

#include <cstddef>
#include <cstdint>
#include <string>

void CarTuningUI::Describe(TypeBuilder<CarTuningUI>& type) {
    type.Field("nextPartButton", &CarTuningUI::nextPartButton)
        .Field("prevPartButton", &CarTuningUI::prevPartButton)
        .Field("nextGroupButton", &CarTuningUI::nextGroupButton)
        .Field("prevGroupButton", &CarTuningUI::prevGroupButton)
        .Field("groupText", &CarTuningUI::groupText)
        .Field("partText", &CarTuningUI::partText);
}
GARAGE_REGISTER_COMPONENT(CarTuningUI)

void CarTuningUI::OnStart() {
    FindCar();
    UpdateUI();

    struct Attachment {
        const char* field;
        const Ref<PushButton>& button;
        void (CarTuningUI::*handler)();
    };
    const Attachment attachments[4] = {
        {"nextPartButton", nextPartButton, &CarTuningUI::OnNextPart},
        {"prevPartButton", prevPartButton, &CarTuningUI::OnPrevPart},
        {"nextGroupButton", nextGroupButton, &CarTuningUI::OnNextGroup},
        {"prevGroupButton", prevGroupButton, &CarTuningUI::OnPrevGroup},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        const Attachment& attachment = attachments[k];
        PushButton* button = attachment.button.Get();
        if (button == nullptr) {
            DiagnosticLog::Warning(std::string("CarTuningUI: ") + attachment.field + " is not set", this);
            continue;
        }
        // Remembered apart from the public field, so that OnDestroy removes the listener from the
        // button that received it even if the field has been pointed elsewhere since.
        attachedButtons_[k] = button;
        // The handler is copied into the lambda because the attachments array ends with OnStart,
        // while the listener stays until OnDestroy.
        listeners_[k] = button->clicked.AddListener([this, handler = attachment.handler] { (this->*handler)(); });
    }
    if (!IsAlive(groupText)) {
        DiagnosticLog::Warning("CarTuningUI: groupText is not set", this);
    }
    if (!IsAlive(partText)) {
        DiagnosticLog::Warning("CarTuningUI: partText is not set", this);
    }
}

void CarTuningUI::OnDestroy() {
    for (std::size_t k = 0; k < attachedButtons_.size(); ++k) {
        if (PushButton* button = attachedButtons_[k].Get()) {
            button->clicked.RemoveListener(listeners_[k]);
        }
    }
}

// Overwrites the reference with each look-up's result, so callers test currentCar again after
// every call.
void CarTuningUI::FindCar() { currentCar = FindFirstInScene<UniversalCarTuner>(); }

void CarTuningUI::UpdateUI() {
    FindCar();
    UniversalCarTuner* car = currentCar.Get();
    // The index can lie past the end when the tuner found now has fewer groups than the one
    // before; the labels then keep their text until a group step brings the index back into range.
    if (car == nullptr || currentGroupIndex < 0 ||
        static_cast<std::size_t>(currentGroupIndex) >= car->tuningGroups.size()) {
        return;
    }
    const TuningGroup& group = car->tuningGroups[static_cast<std::size_t>(currentGroupIndex)];
    if (TextLabel* label = groupText.Get()) {
        label->text = group.groupName;
    }
    if (TextLabel* label = partText.Get()) {
        // In 64 bits: a stored index may be the largest int.
        const std::int64_t shown = static_cast<std::int64_t>(group.currentIndex) + 1;
        // The stored index counts from 0, so index 1 in a group of 5 parts shows 2/5.
        label->text = std::to_string(shown) + "/" + std::to_string(group.parts.size());
    }
}

void CarTuningUI::OnNextPart() {
    FindCar();
    if (UniversalCarTuner* car = currentCar.Get()) {
        car->NextPart(currentGroupIndex);
        UpdateUI();
    }
}

void CarTuningUI::OnPrevPart() {
    FindCar();
    if (UniversalCarTuner* car = currentCar.Get()) {
        car->PrevPart(currentGroupIndex);
        UpdateUI();
    }
}

void CarTuningUI::OnNextGroup() { StepGroup(true); }

void CarTuningUI::OnPrevGroup() { StepGroup(false); }

void CarTuningUI::StepGroup(bool forward) {
    FindCar();
    UniversalCarTuner* car = currentCar.Get();
    if (car == nullptr) {
        return;
    }
    const auto count = static_cast<std::int64_t>(car->tuningGroups.size());
    if (count == 0) {
        // A tuner without groups has nothing to select.
        return;
    }
    // The index may still be one a tuner with more groups left behind; the truncating remainder
    // folds it back into range.
    const std::int64_t g = currentGroupIndex;
    // Adding count before taking 1 away keeps the dividend from going negative at the first group:
    // with 3 groups, back from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0. A leftover
    // index of 7 steps forward to 8 % 3 = 2.
    currentGroupIndex = static_cast<int>(forward ? (g + 1) % count : (g + count - 1) % count);
    UpdateUI();
}
