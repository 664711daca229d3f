/*
 * Follows a volume between the slider, the percent label, the master volume and the preferences
 * store, with saving on and off. The fixture creates the objects, and Start fills in the
 * controller's fields and then steps one frame so that it starts with them. A test that needs a
 * stored value must write it before calling Start.
 */
#include "shell/settings/GameVolumeController.h"

#include "platform/audio/MasterVolume.h"
#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/ui/SliderControl.h"
#include "platform/ui/TextBlock.h"
#include "shell/settings/SettingsEntries.h"
#include "tests/support/ConfiguredField.h"
#include "tests/support/CurrentMemoryStore.h"

#include <gtest/gtest.h>

namespace {

class GameVolumeControllerTest : public ::testing::Test {
protected:
    void Start(bool saveVolume, float sliderValue) {
        slider.SetValue(sliderValue);
        SetConfiguredField(controller, "volumeSlider", Ref<SliderControl>(&slider));
        SetConfiguredField(controller, "volumePercentText", Ref<TextBlock>(&label));
        SetConfiguredField(controller, "saveVolume", saveVolume);
        runtime.Step(0.02f);
    }

    // Members are built in this order and destroyed in reverse, so the store is current before the
    // runtime exists and outlives it.
    CurrentMemoryStore store;
    Runtime runtime;
    SliderControl& slider = CreateSceneObject("Volume").AttachComponent<SliderControl>();
    TextBlock& label = CreateSceneObject("VolumeText").AttachComponent<TextBlock>();
    GameVolumeController& controller = CreateSceneObject("GameVolume").AttachComponent<GameVolumeController>();
};

TEST_F(GameVolumeControllerTest, TheFirstRunAppliesAndStoresTheDefault) {
    Start(true, 1.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_EQ(label.text, "70%");
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.7f);
    EXPECT_FLOAT_EQ(store->GetFloat("GameVolume"), 0.7f);
}

TEST_F(GameVolumeControllerTest, AStoredVolumeIsAppliedAndStoredAgainEvenWhenTheSliderShowsIt) {
    store->SetFloat("GameVolume", 0.4f);
    // The slider already stands at 0.4, so start-up has to apply the volume without relying on a
    // slider change.
    Start(true, 0.4f);
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.4f);
    EXPECT_EQ(label.text, "40%");
}

TEST_F(GameVolumeControllerTest, WithoutSavingTheSceneValueIsAppliedButNeverStored) {
    store->SetFloat("GameVolume", 0.2f);
    Start(false, 0.9f);
    EXPECT_FLOAT_EQ(slider.value(), 0.9f);
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.9f);
    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.5f);
    controller.ResetToDefault();
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.7f);
    // The stored 0.2 was neither read at start nor overwritten by 0.9, 0.5 or the reset to 0.7.
    EXPECT_FLOAT_EQ(store->GetFloat("GameVolume"), 0.2f);
}

TEST_F(GameVolumeControllerTest, ResetToDefaultOnASliderAtTheDefaultDoesNothing) {
    Start(true, 1.0f);
    // Start left the slider at 0.7; upsetting the volume and the key by hand would expose any work
    // the reset did.
    MasterVolume::Set(0.1f);
    store->Remove("GameVolume");
    controller.ResetToDefault();
    EXPECT_FLOAT_EQ(MasterVolume::Get(), 0.1f);
    EXPECT_FALSE(store->Contains("GameVolume"));
}

TEST(VolumePercentTextTest, HalvesGoToTheEvenNeighbour) {
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and round to 12 and 38.
    for (const auto& [volume, text] : {std::pair{0.125f, "12%"}, std::pair{0.375f, "38%"}, std::pair{0.7f, "70%"},
                                       std::pair{1.0f, "100%"}, std::pair{0.0f, "0%"}}) {
        EXPECT_EQ(VolumePercentText(volume), text) << volume;
    }
}

} // namespace
