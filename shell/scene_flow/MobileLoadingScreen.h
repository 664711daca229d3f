#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/routines/Routine.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextBlock.h"

#include <string>
#include <vector>

/// The controller of the loading scene: loads the game scene in the background behind a tip, an
/// eased progress bar and an animated "Загрузка" text.
///
/// The bar moves at most 0.5 per second toward the load's progress (the platform's hold point 0.9
/// shown as a full bar), and the new scene may replace the loading scene only once the load has
/// reached the hold point and `minLoadTime` scaled seconds have passed since the start step.
class MobileLoadingScreen : public SceneComponent {
    GARAGE_COMPONENT(MobileLoadingScreen, SceneComponent);

public:
    // Settings
    /// The scene to load.
    std::string gameSceneName = "GameScene";
    /// Kept for the scenes that set it; nothing reads it.
    float fakeLoadDelay = 1.0f;

    // UI References
    /// The progress bar, 0 to 1; required.
    Ref<SliderControl> progressBar;
    /// The animated loading text; required.
    Ref<TextBlock> loadingText;
    /// Receives the chosen tip; required when there are tips.
    Ref<TextBlock> tipText;
    /// The tip texts, one of which is shown; may be empty.
    std::vector<std::string> tips;

    // Mobile Optimizations
    /// True: the text cycles "Загрузка" with zero to three full stops; false: it shows the bar's percentage.
    bool useSimpleTextAnimation = true;
    /// Least scaled seconds between the start step and the moment the new scene may replace this one.
    float minLoadTime = 2.0f;

    /// Scaled time of the start step.
    float loadStartTime = 0.0f;
    /// True until the load routine ends; the text animates while it is true.
    bool isLoading = true;

private:
    void OnStart() override;
    Routine AnimateLoadingText();
    Routine LoadGameSceneAsync();
    float Elapsed() const;
};
