/*
 * Loads effect profiles from JSON written to a temporary folder, and checks the lookup by type,
 * the sharing of a loaded profile and the text of each refusal. Load writes the scene list and the
 * asset before it opens the folder, then fetches the asset through the runtime's game data. A
 * profile built directly in code covers the lookup of an effect that is not there.
 */
#include "platform/render/EffectProfile.h"

#include "platform/data/GameData.h"
#include "platform/render/ColourAdjustments.h"
#include "platform/time/Runtime.h"

#include "tests/support/ErrorText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class EffectProfileTest : public ::testing::Test {
protected:
    /// Loads the asset "Look" from this text; null with the error when refused.
    std::shared_ptr<EffectProfile> Load(const std::string& asset, std::string& error) {
        folder.Write("scenes.json", R"({"scenes": ["Main"]})");
        folder.Write("assets/Look.json", asset);
        GameData& data = runtime.Service<GameData>();
        if (!data.Open(folder.Path(), error)) {
            return nullptr;
        }
        // An asset of another type also comes back as null, because the cast fails.
        return std::dynamic_pointer_cast<EffectProfile>(data.LoadAsset("Look", error));
    }

    Runtime runtime;
    TempFolder folder;
};

TEST_F(EffectProfileTest, EffectsAreFoundByTypeAndChangedInPlaceForEveryUser) {
    std::string error;
    auto profile = Load(R"({"type": "EffectProfile", "effects": [
        {"type": "ColourAdjustments", "postExposure": 0.5, "contrast": 10, "saturation": -20}]})",
                        error);
    ASSERT_NE(profile, nullptr) << error;
    ColourAdjustments* adjustments = nullptr;
    ASSERT_TRUE(profile->TryGet(adjustments));
    EXPECT_FLOAT_EQ(adjustments->postExposure, 0.5f);
    EXPECT_FLOAT_EQ(adjustments->contrast, 10.0f);
    EXPECT_FLOAT_EQ(adjustments->saturation, -20.0f);
    // Not given in the JSON, so this is the default.
    EXPECT_TRUE(adjustments->active);

    adjustments->contrast = 35.0f;
    ColourAdjustments* again = nullptr;
    // Loading by name gives the same profile again, not a fresh copy. That is why both pointers
    // are equal and the contrast of 35 is seen here: a change made by one user reaches the others.
    ASSERT_TRUE(LoadResource<EffectProfile>("Look")->TryGet(again));
    EXPECT_EQ(again, adjustments);
    EXPECT_FLOAT_EQ(again->contrast, 35.0f);
}

TEST_F(EffectProfileTest, AProfileWithoutTheEffectSaysSoAndLeavesTheOutputAlone) {
    EffectProfile empty;
    ColourAdjustments* adjustments = nullptr;
    EXPECT_FALSE(empty.TryGet(adjustments));
    // A failed lookup must not write to the pointer. It starts as null, so it is still null.
    EXPECT_EQ(adjustments, nullptr);
    ColourAdjustments& added = empty.Add<ColourAdjustments>();
    EXPECT_EQ(&empty.Add<ColourAdjustments>(), &added); // one effect of each type
    EXPECT_TRUE(empty.TryGet(adjustments));
    EXPECT_EQ(adjustments, &added);
}

TEST_F(EffectProfileTest, UnknownDuplicateOrBadEffectsAreRefusedNamingTheFileAndField) {
    // Written with forward slashes on every platform, so the comparison with the message does not
    // depend on the system's separator.
    const std::string file = (folder.Path() / "assets/Look.json").generic_string();
    // Each row pairs an asset with the message expected after the file name. Items count from 0,
    // so in the row with two equal effects the second one, item 1, is blamed.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"type": "EffectProfile", "effects": [{"type": "Bloom"}]})",
         "EffectProfile.effects: item 0: unknown effect type \"Bloom\""},
        {R"({"type": "EffectProfile", "effects": [{"type": "ColourAdjustments"}, {"type": "ColourAdjustments"}]})",
         "EffectProfile.effects: item 1: a second ColourAdjustments (a profile holds one effect of each "
         "type)"},
        {R"({"type": "EffectProfile", "effects": [{"type": "ColourAdjustments", "contrast": "high"}]})",
         "EffectProfile.effects: item 0: ColourAdjustments.contrast: expected a number, found string"},
        {R"({"type": "EffectProfile", "effects": [{"type": "ColourAdjustments", "hue": 3}]})",
         "EffectProfile.effects: item 0: ColourAdjustments has no field \"hue\""},
        {R"({"type": "EffectProfile", "effects": [{"contrast": 3}]})",
         "EffectProfile.effects: item 0: an effect needs a \"type\""},
    };
    for (const auto& [asset, problem] : cases) {
        std::string error;
        // The rows share one runtime and folder: each call overwrites Look.json and opens the
        // folder again, so a refused asset must not affect the next row.
        EXPECT_EQ(Load(asset, error), nullptr);
        EXPECT_EQ(WithoutPosition(error), file + ": " + problem);
    }
}

} // namespace
