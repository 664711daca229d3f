#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/routines/Routine.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextBlock.h"

#include <string>

/// A loading overlay inside an ordinary scene: `LoadScene` shows the overlay and loads any scene in
/// the background, with a bar and a percent text that follow the load.
///
/// The shown fraction is the smaller of the load's fraction (the hold point 0.9 counting as whole)
/// and the time fraction `timer / minLoadTime`, so it never runs ahead of the clock. With
/// `allowSceneActivation` the new scene replaces this one as soon as it is ready; without it, not
/// before `minLoadTime` has passed too. The overlay is never hidden again: the new scene replaces it.
class SceneLoader : public SceneComponent {
    GARAGE_COMPONENT(SceneLoader, SceneComponent);

public:
    /// Shows the overlay and begins loading the scene. A second call while a load runs starts a
    /// second load beside the first.
    void LoadScene(std::string sceneName);

private:
    // UI References
    /// The overlay, activated when a load begins; required.
    Ref<SceneObject> loadingScreen;
    /// Optional progress bar, 0 to 1.
    Ref<SliderControl> loadingSlider;
    /// Optional percent text, "0%" to "100%".
    Ref<TextBlock> progressText;

    // Settings
    /// Seconds the shown progress needs to reach 100 %, and the least time before a held activation is
    /// released.
    float minLoadTime = 1.0f;
    /// True: activate as soon as loading completes; false: hold the activation until `minLoadTime` has
    /// passed.
    bool allowSceneActivation = true;

    Routine LoadSceneCoroutine(std::string sceneName);
    float ShownFraction(float timer, float loaded) const;
};
