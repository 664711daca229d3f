/*
 * Puts up an overlay and runs a background scene load as a routine that makes one pass per frame.
 * Each pass adds the frame's time to a timer, turns load progress and timer into one fraction for
 * the bar and the text, and decides whether a held load may activate. The routine ends when the
 * load is done.
 */
#include "shell/scene_flow/SceneLoader.h"

#include "platform/core/TypeBuilder.h"
#include "platform/math/Rounding.h"
#include "platform/scenes/SceneService.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <utility>

void SceneLoader::Describe(TypeBuilder<SceneLoader>& type) {
    type.Field("loadingScreen", &SceneLoader::loadingScreen)
        .Field("loadingSlider", &SceneLoader::loadingSlider)
        .Field("progressText", &SceneLoader::progressText)
        .Field("minLoadTime", &SceneLoader::minLoadTime)
        .Field("allowSceneActivation", &SceneLoader::allowSceneActivation)
        .Operation("LoadScene", &SceneLoader::LoadScene);
}
GARAGE_REGISTER_COMPONENT(SceneLoader)

void SceneLoader::LoadScene(std::string sceneName) {
    SceneObject* overlay = loadingScreen.Get();
    // Without an overlay the load does not begin either: the routine starts only after this check.
    if (overlay == nullptr) {
        DiagnosticLog::Error("LoadingScreen reference is missing!", this);
        return;
    }
    overlay->SetActive(true);
    StartRoutine(LoadSceneCoroutine(std::move(sceneName)));
}

float SceneLoader::ShownFraction(float timer, float loaded) const {
    // A minimum time of zero or less asks for no pacing at all; dividing by it would show NaN or
    // jump straight to the end, so the load's own fraction is shown instead.
    if (!(minLoadTime > 0.0f)) {
        return loaded;
    }
    // With a minimum time of 2 and a load fraction of 0.6, a timer of 0.5 shows 0.25; at 1.5 the
    // quotient 0.75 is capped at 0.6.
    return std::clamp(timer / minLoadTime, 0.0f, loaded);
}

Routine SceneLoader::LoadSceneCoroutine(std::string sceneName) {
    float timer = 0.0f;
    const std::shared_ptr<SceneLoadOperation> operation = Scenes().LoadSceneAsync(sceneName);
    operation->allowActivation = allowSceneActivation;
    while (!operation->isDone()) {
        timer += Clock().deltaTime;
        const float loaded = std::clamp(operation->progress() / SceneLoadOperation::kHoldPoint, 0.0f, 1.0f);
        const float shown = ShownFraction(timer, loaded);
        if (SliderControl* slider = loadingSlider.Get()) {
            slider->SetValue(shown);
        }
        if (TextBlock* text = progressText.Get()) {
            text->text = std::to_string(RoundToEven(shown * 100.0f)) + "%";
        }
        // A held load stays at its hold point and is not done until this releases it, so the loop
        // keeps passing here until both conditions are met.
        if (operation->progress() >= SceneLoadOperation::kHoldPoint && timer >= minLoadTime) {
            operation->allowActivation = true;
        }
        co_await WaitNextFrame();
    }
}
