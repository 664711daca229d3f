#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <string>

class PushButton;
class SliderControl;
class TextLabel;

/// The settings screen: fifteen buttons in five groups (quality level, anisotropic filtering,
/// texture mip-map limit, draw distance, vertical sync) and a master-volume slider with a percent
/// label. Every choice is applied at once, stored, flushed and logged.
///
/// Only "Volume" is read back (before the first frame); the five graphics keys are written for
/// the record and never read, so each run starts with the platform's own graphics settings.
/// Every control is required; one that a scene leaves out is skipped without a message.
class GraphicsSettings : public SceneComponent {
    GARAGE_COMPONENT(GraphicsSettings, SceneComponent);

public:
    // The buttons; all are required. What each does is in SetUpButtons.
    Ref<PushButton> lowButton;
    Ref<PushButton> mediumButton;
    Ref<PushButton> highButton;
    Ref<PushButton> aniso2xButton;
    Ref<PushButton> aniso4xButton;
    Ref<PushButton> aniso8xButton;
    Ref<PushButton> aniso16xButton;
    Ref<PushButton> lowTextureButton;
    Ref<PushButton> mediumTextureButton;
    Ref<PushButton> highTextureButton;
    Ref<PushButton> shortDistanceButton;
    Ref<PushButton> mediumDistanceButton;
    Ref<PushButton> longDistanceButton;
    Ref<PushButton> vsyncOnButton;
    Ref<PushButton> vsyncOffButton;
    /// The master volume, normally 0 to 1; required.
    Ref<SliderControl> volumeSlider;
    /// The volume in percent; required.
    Ref<TextLabel> volumePercentageText;

    /// Selects a quality level (expensive changes included), stores "GraphicsQuality" and logs.
    void SetGraphicsQuality(int quality);
    /// Sets the anisotropic filtering level as given, stores "AnisoLevel" and logs.
    void SetAnisotropicFilter(int level);
    /// Sets the texture mip-map limit as given, stores "TextureQuality" and logs.
    void SetTextureQuality(int quality);
    /// Sets the main camera's far clip distance, stores "RenderDistance" and logs; without a main
    /// camera logs an error and changes nothing.
    void SetRenderDistance(float distance);
    /// Switches vertical sync (count 1 or 0), stores "VSync" and logs.
    void SetVsync(bool enable);
    /// Sets the master volume, stores "Volume", shows the percentage and logs.
    void SetVolume(float volume);

private:
    void OnStart() override;
    void SetUpButtons();
    /// Puts the volume in percent on the label; gives the text.
    std::string ShowVolume(float volume);
};
