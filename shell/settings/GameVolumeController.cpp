/*
 * Ties a slider, a percent label, the master volume and a stored preference together through one
 * update method. The start calls that method once directly, and the slider's listener calls it
 * from then on. The reset only moves the slider and relies on that listener for the rest.
 */
#include "shell/settings/GameVolumeController.h"

#include "platform/audio/MasterVolume.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextBlock.h"
#include "shell/settings/SettingsEntries.h"

namespace {
constexpr const char* kVolumeKey = "GameVolume";
}

void GameVolumeController::Describe(TypeBuilder<GameVolumeController>& type) {
    type.Field("volumeSlider", &GameVolumeController::volumeSlider)
        .Field("volumePercentText", &GameVolumeController::volumePercentText)
        .Field("saveVolume", &GameVolumeController::saveVolume)
        .Operation("ResetToDefault", &GameVolumeController::ResetToDefault);
}
GARAGE_REGISTER_COMPONENT(GameVolumeController)

void GameVolumeController::OnStart() {
    // The slider is required: without one there is no volume to apply.
    SliderControl* slider = volumeSlider.Get();
    if (slider == nullptr) {
        return;
    }
    if (saveVolume) {
        // No listener yet: moving the slider here tells nobody; the next line applies it.
        slider->SetValue(PreferencesStore::Current().GetFloat(kVolumeKey, kDefaultVolume));
    }
    // Takes the value from the slider, not from the store, so label and master volume match what
    // the slider holds. With saveVolume off, that is the value it already had.
    UpdateGameVolume(slider->value());
    slider->valueChanged.AddListener([this](float volume) { UpdateGameVolume(volume); });
}

void GameVolumeController::UpdateGameVolume(float volume) {
    if (TextBlock* label = volumePercentText.Get()) {
        label->text = VolumePercentText(volume);
    }
    MasterVolume::Set(volume);
    if (saveVolume) {
        StoreSettingFloat(kVolumeKey, volume);
    }
}

void GameVolumeController::ResetToDefault() {
    if (SliderControl* slider = volumeSlider.Get()) {
        // Label, master volume and store follow through the listener added in OnStart; before
        // that, only the slider moves.
        slider->SetValue(kDefaultVolume);
    }
}
