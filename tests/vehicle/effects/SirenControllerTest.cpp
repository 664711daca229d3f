/*
 * Feeds key events to a siren controller and checks which clip its single sound source plays. Each
 * Frame call hands over the key changes and then steps the runtime, which lets the controller act
 * on them; Heard then names the playing clip. Keys 1 to 3 start a tone that outlasts the key,
 * while keys 4 and 5 sound until they are released.
 */
#include "vehicle/effects/SirenController.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/input/DeviceInput.h"
#include "platform/time/Runtime.h"
#include "tests/support/SoundClips.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;

class SirenControllerTest : public ::testing::Test {
protected:
    SirenControllerTest() {
        // With automatic start off, only a key can make the source play, and play counts begin at
        // zero.
        source.playOnStart = false;
        siren.audioSource = &source;
        siren.wailClip = wail;
        siren.yelpClip = yelp;
        siren.hiloClip = hilo;
        siren.manualClip = manual;
        siren.airhornClip = airhorn;
    }

    /// Feeds what the keys did since the last frame, then runs one frame.
    void Frame(const std::vector<KeyId>& pressed = {}, const std::vector<KeyId>& released = {}) {
        // Presses go in before releases, so a key in both lists is tapped within one frame. In the
        // opposite order it would end up held, and the tapped manual case would no longer test a
        // tap.
        for (KeyId key : pressed) {
            Input().PressKey(key);
        }
        for (KeyId key : released) {
            Input().ReleaseKey(key);
        }
        runtime.Step(kFrame);
    }
    /// The clip that is heard, or "" when the source is silent.
    std::string Heard() const { return source.isPlaying() && source.clip ? source.clip->name : ""; }

    Runtime runtime;
    std::shared_ptr<const SoundClip> wail = Clip("Wail", 1.0f);
    std::shared_ptr<const SoundClip> yelp = Clip("Yelp", 1.0f);
    std::shared_ptr<const SoundClip> hilo = Clip("HiLo", 1.0f);
    std::shared_ptr<const SoundClip> manual = Clip("Manual", 1.0f);
    std::shared_ptr<const SoundClip> airhorn = Clip("Airhorn", 1.0f);
    SceneObject& object = CreateSceneObject("Siren");
    SoundSource& source = object.AttachComponent<SoundSource>();
    SirenController& siren = object.AttachComponent<SirenController>();
};

struct KeysCase {
    std::string name;
    // Frame by frame: the keys pressed, then those released, before that frame.
    std::vector<std::pair<std::vector<KeyId>, std::vector<KeyId>>> frames;
    // Compared only after the last frame; what sounded in between is not checked.
    std::string heard;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class SirenKeysTest : public SirenControllerTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(SirenKeysTest, KeysSwitchTheOneSource) {
    for (const auto& [pressed, released] : GetParam().frames) {
        Frame(pressed, released);
    }
    EXPECT_EQ(Heard(), GetParam().heard);
}

using K = KeyId;
// In ReleasingManualStopsWhateverPlays, key 4 starts Manual, key 1 replaces it with Wail, and
// letting go of key 4 silences the source although Manual is no longer its clip.
INSTANTIATE_TEST_SUITE_P(
    Keys, SirenKeysTest,
    ::testing::Values(
        KeysCase{"EachToneKey", {{{K::Alpha3}, {}}}, "HiLo"},
        KeysCase{"ToneKeysAreNotStoppedByTheirRelease", {{{K::Alpha1}, {}}, {{}, {K::Alpha1}}}, "Wail"},
        KeysCase{"YelpReplacesWail", {{{K::Alpha1}, {}}, {{K::Alpha2}, {}}}, "Yelp"},
        KeysCase{"TwoTonesInOneFrameLeaveTheHigherKey", {{{K::Alpha1, K::Alpha2}, {}}}, "Yelp"},
        KeysCase{"ManualSoundsWhileHeld", {{{K::Alpha4}, {}}, {{}, {}}}, "Manual"},
        KeysCase{"ReleasingManualStopsWhateverPlays",
                 {{{K::Alpha4}, {}}, {{K::Alpha1}, {}}, {{}, {K::Alpha4}}},
                 ""},
        KeysCase{"ManualPressedAndReleasedInOneFrameIsSilent", {{{K::Alpha4}, {K::Alpha4}}}, ""},
        KeysCase{"AirhornSoundsWhileHeld", {{{K::Alpha2}, {}}, {{K::Alpha5}, {}}}, "Airhorn"},
        KeysCase{"ReleasingAirhornStops", {{{K::Alpha5}, {}}, {{}, {K::Alpha5}}}, ""}),
    [](const ::testing::TestParamInfo<KeysCase>& tested) { return tested.param.name; });

TEST_F(SirenControllerTest, TheKeyOfThePlayingClipChangesNothingButReplaysAnEndedOne) {
    Frame({KeyId::Alpha1});
    // The key has to be let go first, or the later press would not be a new one.
    Frame({}, {KeyId::Alpha1});
    Frame();
    const float position = source.time();
    Frame({KeyId::Alpha1});
    EXPECT_EQ(source.playCount(), 1);
    // A restart would have thrown the position back towards zero, so a growing position shows the
    // clip ran on.
    EXPECT_GT(source.time(), position);

    // 60 frames of 0.02 s make 1.2 s, enough to run past the end.
    runtime.StepFrames(60, kFrame); // the one-second clip ends
    ASSERT_EQ(Heard(), "");
    // The key is still down from the press before the clip ended.
    Frame({}, {KeyId::Alpha1});
    Frame({KeyId::Alpha1});
    EXPECT_EQ(Heard(), "Wail");
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(SirenControllerTest, AnUnsetClipSilencesTheSource) {
    siren.yelpClip = nullptr;
    // Wail plays first, so that there is a sound for the missing clip to cut off.
    Frame({KeyId::Alpha1});
    Frame({KeyId::Alpha2});
    EXPECT_EQ(source.clip, nullptr);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SirenControllerTest, WithoutASourceTheKeysDoNothing) {
    siren.audioSource = nullptr;
    Frame({KeyId::Alpha1});
    // The source is still on the same object, so its untouched clip shows that the siren does not
    // fall back to it.
    EXPECT_EQ(source.clip, nullptr);
    EXPECT_EQ(source.playCount(), 0);
}

} // namespace
