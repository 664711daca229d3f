/*
 * Starts the settings components with no buttons, sliders, labels or sound sources assigned, then
 * calls their operations directly. Effects that need no control, such as the master volume and the
 * quality level, must still happen, while the remaining calls just have to return.
 */
#include "shell/settings/AudioManager.h"
#include "shell/settings/GameVolumeController.h"
#include "shell/settings/GraphicsQualityButtons.h"
#include "shell/settings/GraphicsSettings.h"
#include "shell/settings/QualitySettingsManager.h"

#include "platform/audio/MasterVolume.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/render/QualityLevels.h"
#include "platform/time/Runtime.h"
#include "tests/support/CurrentMemoryStore.h"

#include <gtest/gtest.h>

namespace {

// A scene that leaves out the controls these components require loses those controls; the
// components start, and their operations run, without taking the game down.
TEST(MissingControlsTest, SettingsComponentsWithoutTheirControlsStillStartAndWork) {
    CurrentMemoryStore store;
    Runtime runtime;
    SceneObject& object = CreateSceneObject("Settings");
    GraphicsSettings& settings = object.AttachComponent<GraphicsSettings>();
    object.AttachComponent<GraphicsQualityButtons>();
    QualitySettingsManager& manager = object.AttachComponent<QualitySettingsManager>();
    GameVolumeController& volume = object.AttachComponent<GameVolumeController>();
    AudioManager& player = CreateSceneObject("Audio").AttachComponent<AudioManager>();
    LogCapture log;
    // Two steps cover both the start of the components and an ordinary frame after it.
    runtime.StepFrames(2, 0.02f);

    settings.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.4f);
    EXPECT_TRUE(log.Contains("Громкость установлена на: 40%"));
    manager.SetUltraQuality();
    EXPECT_EQ(QualityLevels::current(), 5);
    volume.ResetToDefault();
    player.ToggleMusic(false);
    player.ToggleSound(false);
    // Both the effects source and the clip are missing here.
    player.PlaySound(nullptr);
    // Without a slider, neither the controller's start nor its reset may write the volume key.
    EXPECT_FALSE(store->Contains("GameVolume"));
}

} // namespace
