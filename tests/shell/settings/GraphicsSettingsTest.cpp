/*
 * Drives a settings component through its buttons, slider and setters, and compares what reaches
 * the platform, the preferences store, the label and the log. A test first prepares the store or
 * the master volume, then calls Build to wire the controls, and then Frame to start the component.
 * After that, presses and slider moves act at once, with no further frame. Log captures are opened
 * late so that each holds just the messages under test.
 */
#include "shell/settings/GraphicsSettings.h"

#include "platform/audio/MasterVolume.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/render/QualityLevels.h"
#include "platform/render/ViewCamera.h"
#include "platform/time/Runtime.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/CurrentMemoryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A settings screen with its fifteen buttons, slider and label, a main camera, and a store
// prepared before the first frame.
class GraphicsSettingsTest : public ::testing::Test {
protected:
    // Takes a pointer to member, so one loop can fill every button field of the component from a
    // table.
    PushButton& Button(Ref<PushButton> GraphicsSettings::*field, const std::string& name) {
        PushButton& button = CreateSceneObject(name).AttachComponent<PushButton>();
        settings.*field = &button;
        return button;
    }

    // Call this once, before the first Frame, so the component finds its controls when it starts.
    void Build(float sliderValue) {
        for (const auto& [field, name] : kButtons) {
            Button(field, name);
        }
        // Nothing has started yet, so this changes what the slider shows without applying or
        // storing a volume.
        slider.SetValue(sliderValue);
        settings.volumeSlider = &slider;
        settings.volumePercentageText = &label;
    }

    void Frame() { runtime.Step(0.02f); }

    // The names are also scene paths: the button test finds each object by its name, so they must
    // be unique, as with "Medium" and "MediumDistance".
    static inline const std::pair<Ref<PushButton> GraphicsSettings::*, const char*> kButtons[] = {
        {&GraphicsSettings::lowButton, "Low"},
        {&GraphicsSettings::mediumButton, "Medium"},
        {&GraphicsSettings::highButton, "High"},
        {&GraphicsSettings::aniso2xButton, "Aniso2"},
        {&GraphicsSettings::aniso4xButton, "Aniso4"},
        {&GraphicsSettings::aniso8xButton, "Aniso8"},
        {&GraphicsSettings::aniso16xButton, "Aniso16"},
        {&GraphicsSettings::lowTextureButton, "TexLow"},
        {&GraphicsSettings::mediumTextureButton, "TexMedium"},
        {&GraphicsSettings::highTextureButton, "TexHigh"},
        {&GraphicsSettings::shortDistanceButton, "Short"},
        {&GraphicsSettings::mediumDistanceButton, "MediumDistance"},
        {&GraphicsSettings::longDistanceButton, "Long"},
        {&GraphicsSettings::vsyncOnButton, "VsyncOn"},
        {&GraphicsSettings::vsyncOffButton, "VsyncOff"},
    };

    // Declaration order matters: the store becomes current first, the runtime comes next, and the
    // scene objects follow. Destruction runs in reverse, so the store is still there while the
    // runtime is torn down.
    CurrentMemoryStore store;
    Runtime runtime;
    // The lambda sets the main-camera flag during member initialisation, before the settings
    // component is created.
    ViewCamera& camera = [] () -> ViewCamera& {
        ViewCamera& main = CreateSceneObject("Main Camera").AttachComponent<ViewCamera>();
        main.isMainCamera = true;
        return main;
    }();
    SliderControl& slider = CreateSceneObject("Volume").AttachComponent<SliderControl>();
    TextLabel& label = CreateSceneObject("VolumeText").AttachComponent<TextLabel>();
    GraphicsSettings& settings = CreateSceneObject("Settings").AttachComponent<GraphicsSettings>();
};

TEST_F(GraphicsSettingsTest, AVolumeTheSliderAlreadyShowsIsNeitherAppliedNorStored) {
    // 0.3 differs from the slider's 1.0, so an unwanted apply at start would show.
    MasterVolume::Set(0.3f);
    Build(1.0f);
    LogCapture log;
    Frame();
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.3f);
    // The label is refreshed at start even though the volume itself is not applied.
    EXPECT_EQ(label.text, "100%");
    EXPECT_FALSE(store->Contains("Volume"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GraphicsSettingsTest, AStoredVolumeThatDiffersIsAppliedStoredAndLoggedAtStart) {
    // The stored 0.5 differs from the slider's 1.0, so loading it moves the slider, and that
    // change carries the volume to the label, the master volume and the log.
    store->SetFloat("Volume", 0.5f);
    Build(1.0f);
    LogCapture log;
    Frame();
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.5f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(label.text, "50%");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Громкость установлена на: 50%"});
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.5f);
}

TEST_F(GraphicsSettingsTest, EveryButtonAppliesStoresAndLogsItsSetting) {
    Build(1.0f);
    Frame();
    struct Case {
        const char* button;
        const char* key;
        // A double lets one column hold both the integer settings and the float distance; the
        // checks cast it to the kind in the store.
        double stored;
        const char* logged;
    };
    // Order counts for the checks after the loop. Medium comes after High, for example, so the
    // quality level ends at 2 and not at 5.
    const Case cases[] = {
        {"Low", "GraphicsQuality", 0, "Установлено качество графики: 0"},
        {"High", "GraphicsQuality", 5, "Установлено качество графики: 5"},
        {"Medium", "GraphicsQuality", 2, "Установлено качество графики: 2"},
        {"Aniso2", "AnisoLevel", 2, "Установлен уровень анизотропной фильтрации: 2"},
        {"Aniso4", "AnisoLevel", 4, "Установлен уровень анизотропной фильтрации: 4"},
        {"Aniso8", "AnisoLevel", 8, "Установлен уровень анизотропной фильтрации: 8"},
        {"Aniso16", "AnisoLevel", 16, "Установлен уровень анизотропной фильтрации: 16"},
        {"TexLow", "TextureQuality", 0, "Установлено качество текстур: 0"},
        {"TexMedium", "TextureQuality", 1, "Установлено качество текстур: 1"},
        {"TexHigh", "TextureQuality", 2, "Установлено качество текстур: 2"},
        {"Short", "RenderDistance", 50, "Установлена дальность видимости: 50"},
        {"MediumDistance", "RenderDistance", 150, "Установлена дальность видимости: 150"},
        {"Long", "RenderDistance", 500, "Установлена дальность видимости: 500"},
        {"VsyncOn", "VSync", 1, "V-Sync включен"},
        {"VsyncOff", "VSync", 0, "V-Sync выключен"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh capture for each press proves that the press logs exactly one line.
        LogCapture log;
        World::Current().FindObjectByPath(c.button)->FindComponent<PushButton>()->clicked.Invoke();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logged});
        if (std::string(c.key) == "RenderDistance") {
            // The kind is checked as well as the value, because the distance is stored as a float
            // and the other settings as integers.
            EXPECT_EQ(store->KindOf(c.key), PreferencesStore::EntryKind::Float);
            EXPECT_FLOAT_EQ(store->GetFloat(c.key), static_cast<float>(c.stored));
            EXPECT_FLOAT_EQ(camera.farClip, static_cast<float>(c.stored));
        } else {
            EXPECT_EQ(store->KindOf(c.key), PreferencesStore::EntryKind::Int);
            EXPECT_EQ(store->GetInt(c.key), static_cast<int>(c.stored));
        }
    }
    // What the platform holds after the last button of each group.
    EXPECT_EQ(QualityLevels::current(), 2);
    EXPECT_EQ(QualityLevels::anisotropicMode(), 16);
    EXPECT_EQ(QualityLevels::textureMipLimit(), 2);
    EXPECT_EQ(QualityLevels::vSyncCount(), 0);
}

TEST_F(GraphicsSettingsTest, TheSettersPassTheirNumbersOnUnchecked) {
    Build(1.0f);
    Frame();
    // None of these numbers belongs to a button: 3 is not among 2, 4, 8 and 16, 7 lies above 2,
    // and 0.25 lies below 50. Each must arrive without clamping or rounding.
    settings.SetAnisotropicFilter(3);
    settings.SetTextureQuality(7);
    settings.SetRenderDistance(0.25f);
    EXPECT_EQ(QualityLevels::anisotropicMode(), 3);
    EXPECT_EQ(store->GetInt("AnisoLevel"), 3);
    EXPECT_EQ(QualityLevels::textureMipLimit(), 7);
    EXPECT_FLOAT_EQ(camera.farClip, 0.25f);
}

TEST_F(GraphicsSettingsTest, RenderDistanceWithoutAMainCameraIsAnErrorAndChangesNothing) {
    Build(1.0f);
    Frame();
    // The flag is cleared after start, so the test also shows that the component does not hold on
    // to a camera found earlier.
    camera.isMainCamera = false;
    LogCapture log;
    settings.SetRenderDistance(50.0f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "Основная камера не найдена!");
    // A failed call must leave before the store is written; otherwise a distance that was never
    // applied would be kept.
    EXPECT_FALSE(store->Contains("RenderDistance"));
    // The fixture never sets farClip, so 1000 is the camera's own starting value.
    EXPECT_FLOAT_EQ(camera.farClip, 1000.0f);
}

TEST_F(GraphicsSettingsTest, MovingTheSliderAppliesTheVolumeWithTheLabelsRounding) {
    Build(1.0f);
    Frame();
    // Each value differs from the one before, starting from 1.0, so every SetValue is a real
    // change. The ties 12.5 and 37.5 go to the even neighbours 12 and 38.
    for (const auto& [volume, text] : {std::pair{0.125f, "12%"}, std::pair{0.375f, "38%"}, std::pair{0.0f, "0%"}}) {
        slider.SetValue(volume);
        EXPECT_EQ(label.text, text);
        EXPECT_FLOAT_EQ(MasterVolume::Get(), volume);
        EXPECT_FLOAT_EQ(store->GetFloat("Volume"), volume);
    }
}

} // namespace
