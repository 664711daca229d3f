/*
 * Connects a settings screen's buttons and volume slider to the engine's quality, camera and audio
 * settings. A click or a slider move ends in a setter that passes the value to the engine, stores
 * it under its own key and logs it. The setters are also registered as operations, so they can be
 * called without the buttons wired here. At the start only the volume is read back from the store.
 */
#include "shell/settings/GraphicsSettings.h"

#include "platform/audio/MasterVolume.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/QualityLevels.h"
#include "platform/render/ViewCamera.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextLabel.h"
#include "shell/settings/SettingsEntries.h"

#include <charconv>
#include <functional>
#include <utility>

namespace {

/// The shortest decimal form that reads back as the same float (50 gives "50", 0.1 gives "0.1").
std::string ShortestDecimal(float value) {
    // The shortest form of any float fits well within 32 characters. std::to_chars writes no
    // terminating zero, so the string is built from the range up to the returned end.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

} // namespace

void GraphicsSettings::Describe(TypeBuilder<GraphicsSettings>& type) {
    type.Field("lowButton", &GraphicsSettings::lowButton)
        .Field("mediumButton", &GraphicsSettings::mediumButton)
        .Field("highButton", &GraphicsSettings::highButton)
        .Field("aniso2xButton", &GraphicsSettings::aniso2xButton)
        .Field("aniso4xButton", &GraphicsSettings::aniso4xButton)
        .Field("aniso8xButton", &GraphicsSettings::aniso8xButton)
        .Field("aniso16xButton", &GraphicsSettings::aniso16xButton)
        .Field("lowTextureButton", &GraphicsSettings::lowTextureButton)
        .Field("mediumTextureButton", &GraphicsSettings::mediumTextureButton)
        .Field("highTextureButton", &GraphicsSettings::highTextureButton)
        .Field("shortDistanceButton", &GraphicsSettings::shortDistanceButton)
        .Field("mediumDistanceButton", &GraphicsSettings::mediumDistanceButton)
        .Field("longDistanceButton", &GraphicsSettings::longDistanceButton)
        .Field("vsyncOnButton", &GraphicsSettings::vsyncOnButton)
        .Field("vsyncOffButton", &GraphicsSettings::vsyncOffButton)
        .Field("volumeSlider", &GraphicsSettings::volumeSlider)
        .Field("volumePercentageText", &GraphicsSettings::volumePercentageText)
        .Operation("SetGraphicsQuality", &GraphicsSettings::SetGraphicsQuality)
        .Operation("SetAnisotropicFilter", &GraphicsSettings::SetAnisotropicFilter)
        .Operation("SetTextureQuality", &GraphicsSettings::SetTextureQuality)
        .Operation("SetRenderDistance", &GraphicsSettings::SetRenderDistance)
        .Operation("SetVsync", &GraphicsSettings::SetVsync)
        .Operation("SetVolume", &GraphicsSettings::SetVolume);
}
GARAGE_REGISTER_COMPONENT(GraphicsSettings)

void GraphicsSettings::OnStart() {
    // Comes before the slider check because a missing slider ends this method early, and the
    // buttons must work even then.
    SetUpButtons();
    // Every control is required; a scene that lacks one loses that control, not the whole screen.
    SliderControl* slider = volumeSlider.Get();
    if (slider == nullptr) {
        return;
    }
    // Added before the stored value goes in, so that a value which moves the slider also runs
    // SetVolume. In the other order a stored 0.4 would show on the slider without reaching the
    // master volume.
    slider->valueChanged.AddListener([this](float volume) { SetVolume(volume); });
    // The slider tells its listener only when the stored value differs from what it shows, so an
    // unchanged volume is neither applied nor stored again.
    slider->SetValue(PreferencesStore::Current().GetFloat("Volume", 1.0f));
    // Fills the label when the slider did not move and SetVolume therefore did not run. After a
    // move it writes the same text once more.
    ShowVolume(slider->value());
}

void GraphicsSettings::SetUpButtons() {
    // One table pairs each button with its call, so the null check and the wiring are written once
    // below. The three quality buttons pass 0, 2 and 5, so the numbers are not the buttons'
    // positions.
    const std::pair<Ref<PushButton>, std::function<void()>> buttons[] = {
        {lowButton, [this] { SetGraphicsQuality(0); }},
        {mediumButton, [this] { SetGraphicsQuality(2); }},
        {highButton, [this] { SetGraphicsQuality(5); }},
        {aniso2xButton, [this] { SetAnisotropicFilter(2); }},
        {aniso4xButton, [this] { SetAnisotropicFilter(4); }},
        {aniso8xButton, [this] { SetAnisotropicFilter(8); }},
        {aniso16xButton, [this] { SetAnisotropicFilter(16); }},
        {lowTextureButton, [this] { SetTextureQuality(0); }},
        {mediumTextureButton, [this] { SetTextureQuality(1); }},
        {highTextureButton, [this] { SetTextureQuality(2); }},
        {shortDistanceButton, [this] { SetRenderDistance(50.0f); }},
        {mediumDistanceButton, [this] { SetRenderDistance(150.0f); }},
        {longDistanceButton, [this] { SetRenderDistance(500.0f); }},
        {vsyncOnButton, [this] { SetVsync(true); }},
        {vsyncOffButton, [this] { SetVsync(false); }},
    };
    for (const auto& [button, call] : buttons) {
        // A button the scene left out is skipped, and the ones after it are still wired.
        if (PushButton* target = button.Get()) {
            target->clicked.AddListener(call);
        }
    }
}

void GraphicsSettings::SetGraphicsQuality(int quality) {
    QualityLevels::Select(quality, true);
    StoreSettingInt("GraphicsQuality", quality);
    DiagnosticLog::Info("Установлено качество графики: " + std::to_string(quality));
}

void GraphicsSettings::SetAnisotropicFilter(int level) {
    QualityLevels::SetAnisotropicMode(level);
    StoreSettingInt("AnisoLevel", level);
    DiagnosticLog::Info("Установлен уровень анизотропной фильтрации: " + std::to_string(level));
}

void GraphicsSettings::SetTextureQuality(int quality) {
    QualityLevels::SetTextureMipLimit(quality);
    StoreSettingInt("TextureQuality", quality);
    DiagnosticLog::Info("Установлено качество текстур: " + std::to_string(quality));
}

void GraphicsSettings::SetRenderDistance(float distance) {
    // Looked up on each call, so the distance goes to the camera that is the main one now, not to
    // one remembered from the start.
    ViewCamera* camera = ViewCamera::Main();
    // Returns before the store is touched, so the saved distance changes only when a camera has
    // received it.
    if (!IsAlive(camera)) {
        DiagnosticLog::Error("Основная камера не найдена!");
        return;
    }
    camera->farClip = distance;
    StoreSettingFloat("RenderDistance", distance);
    // std::to_string would log 150 as "150.000000"; ShortestDecimal gives "150".
    DiagnosticLog::Info("Установлена дальность видимости: " + ShortestDecimal(distance));
}

void GraphicsSettings::SetVsync(bool enable) {
    // The same 1 or 0 is applied and stored, so the "VSync" entry holds an integer count.
    const int count = enable ? 1 : 0;
    QualityLevels::SetVSyncCount(count);
    StoreSettingInt("VSync", count);
    DiagnosticLog::Info(std::string("V-Sync ") + (enable ? "включен" : "выключен"));
}

void GraphicsSettings::SetVolume(float volume) {
    MasterVolume::Set(volume);
    StoreSettingFloat("Volume", volume);
    // ShowVolume does more than format the message: it also writes the label. Without this call
    // the label would stop following the slider, so keep it if the log line goes.
    DiagnosticLog::Info("Громкость установлена на: " + ShowVolume(volume));
}

std::string GraphicsSettings::ShowVolume(float volume) {
    std::string percent = VolumePercentText(volume);
    // The text is returned even when there is no label, so SetVolume can still log it.
    if (TextLabel* label = volumePercentageText.Get()) {
        label->text = percent;
    }
    return percent;
}
