/*
 * Runs the post effect component against a real effect profile and reads the numbers it leaves in
 * the colour adjustments. The fixture's profile starts at values far from the base, so a field
 * that matches the base must have been written. The setters are called without stepping a frame,
 * while the start-up work shows only after the runtime steps.
 */
#include "Drone/PostFX/DronePost.h"

#include "platform/core/Scene.h"
#include "platform/render/ColourAdjustments.h"
#include "platform/render/EffectProfile.h"
#include "platform/time/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Ovrin::Drone::PostFX::DronePost;

class DronePostTest : public ::testing::Test {
protected:
    DronePostTest() {
        adjustments.postExposure = 2.0f;
        adjustments.contrast = -50.0f;
        adjustments.saturation = 40.0f;
        // Members are built before this body runs, so the post component and the profile both
        // exist when they are joined here.
        post._profile = profile;
    }

    Runtime runtime;
    std::shared_ptr<EffectProfile> profile = std::make_shared<EffectProfile>();
    ColourAdjustments& adjustments = profile->Add<ColourAdjustments>();
    DronePost& post = CreateSceneObject("Post").AttachComponent<DronePost>();
};

TEST_F(DronePostTest, StartsTheProfileAtTheBaseValuesWhateverItHeld) {
    runtime.Step(0.02f);
    EXPECT_FLOAT_EQ(adjustments.postExposure, 0.15f);
    EXPECT_FLOAT_EQ(adjustments.contrast, 35.0f);
    EXPECT_FLOAT_EQ(adjustments.saturation, 0.0f);
}

TEST_F(DronePostTest, SlidersSetTheEffectAroundTheBase) {
    struct Case {
        std::function<void(float)> set;
        float value;
        const float* field;
        float expected;
    };
    // Exposure moves by a fiftieth of the slider around 0.15, so 50 gives 1.15; contrast is added
    // to 35, so -35 gives 0.
    const Case cases[] = {
        {[this](float v) { post.SetExposure(v); }, 50.0f, &adjustments.postExposure, 1.15f},
        {[this](float v) { post.SetExposure(v); }, -50.0f, &adjustments.postExposure, -0.85f},
        {[this](float v) { post.SetContrast(v); }, -35.0f, &adjustments.contrast, 0.0f},
        {[this](float v) { post.SetContrast(v); }, 20.0f, &adjustments.contrast, 55.0f},
        {[this](float v) { post.SetSaturation(v); }, -100.0f, &adjustments.saturation, -100.0f},
    };
    for (const Case& c : cases) {
        c.set(c.value);
        EXPECT_NEAR(*c.field, c.expected, 1e-5f) << c.value;
    }
}

TEST_F(DronePostTest, AProfileWithoutColourAdjustmentsOrNoneIsLeftAlone) {
    post._profile = std::make_shared<EffectProfile>();
    post.SetExposure(50.0f);
    post.SetContrast(10.0f);
    EXPECT_TRUE(post._profile->effects().empty());
    post._profile = nullptr;
    runtime.Step(0.02f); // the start-up calls find nothing to change either
    // The fixture still owns the first profile, so this reference stays valid after the component
    // drops it.
    EXPECT_FLOAT_EQ(adjustments.postExposure, 2.0f);
}

} // namespace
