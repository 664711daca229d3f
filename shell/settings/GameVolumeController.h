#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class SliderControl;
class TextBlock;

/// A master-volume slider with a percent label, kept under its own key "GameVolume" (default 0.7).
///
/// Before its first frame it reads the stored volume (with `saveVolume`), then applies the value
/// the slider holds, and stores it again, whether or not it changed: every start applies a volume.
class GameVolumeController : public SceneComponent {
    GARAGE_COMPONENT(GameVolumeController, SceneComponent);

public:
    /// Moves the slider to the default volume 0.7; applied only when that changes it.
    void ResetToDefault();

private:
    static constexpr float kDefaultVolume = 0.7f;

    void OnStart() override;
    void UpdateGameVolume(float volume);

    // Настройки громкости
    Ref<SliderControl> volumeSlider;
    Ref<TextBlock> volumePercentText;
    /// Read the stored volume at start and store every change.
    bool saveVolume = true;
};
