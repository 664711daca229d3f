#include "shell/scene_flow/MobileLoadingScreen.h"

#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/math/Rounding.h"
#include "platform/scenes/SceneService.h"
#include "platform/time/FrameClock.h"

#include <cmath>
#include <string>

namespace {

constexpr float kBarSpeed = 0.5f; // bar units per scaled second
constexpr float kTextInterval = 0.5f;
constexpr const char* kLoadingWord = "Загрузка";

} // namespace

void MobileLoadingScreen::Describe(TypeBuilder<MobileLoadingScreen>& type) {
    type.Field("gameSceneName", &MobileLoadingScreen::gameSceneName)
        .Field("fakeLoadDelay", &MobileLoadingScreen::fakeLoadDelay)
        .Field("progressBar", &MobileLoadingScreen::progressBar)
        .Field("loadingText", &MobileLoadingScreen::loadingText)
        .Field("tipText", &MobileLoadingScreen::tipText)
        .Field("tips", &MobileLoadingScreen::tips)
        .Field("useSimpleTextAnimation", &MobileLoadingScreen::useSimpleTextAnimation)
        .Field("minLoadTime", &MobileLoadingScreen::minLoadTime);
}
GARAGE_REGISTER_COMPONENT(MobileLoadingScreen)

void MobileLoadingScreen::OnStart() {
    loadStartTime = static_cast<float>(Clock().time);
    if (!tips.empty()) {
        const int chosen = RandomIndex(0, static_cast<int>(tips.size()));
        if (TextBlock* tip = tipText.Get()) {
            tip->text = tips[static_cast<std::size_t>(chosen)];
        }
    }
    // The text first, so that both routines' first steps run in this start step in that order.
    StartRoutine(AnimateLoadingText());
    StartRoutine(LoadGameSceneAsync());
}

float MobileLoadingScreen::Elapsed() const {
    return static_cast<float>(Clock().time) - loadStartTime;
}

Routine MobileLoadingScreen::AnimateLoadingText() {
    int dotsCount = 0;
    while (isLoading) {
        // A scene without its text still loads; only the animation has nowhere to go.
        if (TextBlock* text = loadingText.Get()) {
            if (useSimpleTextAnimation) {
                text->text = kLoadingWord + std::string(static_cast<std::size_t>(dotsCount), '.');
            } else {
                const SliderControl* bar = progressBar.Get();
                const float shown = bar != nullptr ? bar->value() : 0.0f;
                text->text =
                    std::string(kLoadingWord) + " " + std::to_string(RoundToEven(shown * 100.0f)) + "%";
            }
        }
        dotsCount = (dotsCount + 1) % 4;
        co_await WaitSeconds(kTextInterval);
    }
}

Routine MobileLoadingScreen::LoadGameSceneAsync() {
    const std::shared_ptr<SceneLoadOperation> asyncLoad = Scenes().LoadSceneAsync(gameSceneName);
    asyncLoad->allowActivation = false;
    float progress = 0.0f;
    const auto minTimePassed = [this] { return Elapsed() >= minLoadTime; };
    do {
        const float target = asyncLoad->progress() / SceneLoadOperation::kHoldPoint;
        const float step = Clock().deltaTime * kBarSpeed;
        if (std::fabs(target - progress) <= step) {
            progress = target;
        } else {
            progress += target >= progress ? step : -step;
        }
        if (SliderControl* bar = progressBar.Get()) {
            bar->SetValue(progress);
        }
        if (asyncLoad->progress() >= SceneLoadOperation::kHoldPoint && minTimePassed()) {
            asyncLoad->allowActivation = true;
        }
        co_await WaitNextFrame();
    } while (progress < 1.0f || !minTimePassed());
    // The loop's test sees a later clock than its last pass did: when the minimum time runs out
    // between the two, no pass ever released the hold and the loading scene would wait forever.
    // A full bar means the load stands at its hold point, so releasing it here is always right.
    asyncLoad->allowActivation = true;
    isLoading = false;
}
