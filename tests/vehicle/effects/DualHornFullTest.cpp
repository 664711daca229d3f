#include "vehicle/effects/DualHornFull.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "tests/support/ComponentFields.h"
#include "tests/support/SoundClips.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

/// The object, switched off so that what is attached to it is created only once it is configured.
SceneObject& Inactive(SceneObject& object) {
    object.SetActive(false);
    return object;
}

// A binary fraction, so that held times and fades add up exactly.
constexpr float kFrame = 0.125f;
constexpr float kFiVolume = 0.8f;
constexpr float kFaVolume = 0.6f;
constexpr int kShortHold = 1; // frames: 0.125 s
constexpr int kLongHold = 4;  // frames: 0.5 s, past the default 0.4 s
constexpr int kFadeFrames = 9; // the 1 s fade and the frame that stops it

// The horn on its element, the element's own source as the first tone and a child's as the
// second, both configured before the element first becomes active, as a scene file does it.
class DualHornFullTest : public ::testing::Test {
protected:
    DualHornFullTest() {
        fi.clip = Clip("HornFi", 10.0f);
        fa.clip = Clip("HornFa", 10.0f);
        for (SoundSource* source : {&fi, &fa}) {
            source->playOnStart = false;
        }
        fi.volume = kFiVolume;
        fa.volume = kFaVolume;
        FieldOf<Ref<SoundSource>>(horn, "fiSound") = &fi;
        FieldOf<Ref<SoundSource>>(horn, "faSound") = &fa;
    }

    void Activate() { element.SetActive(true); }
    void Frame(int count = 1) { runtime.StepFrames(count, kFrame); }
    void Press() { horn.OnPointerDown(PointerEventInfo{}); }
    void Release() { horn.OnPointerUp(PointerEventInfo{}); }
    /// Presses, holds for `frames` frame steps and releases.
    void Hold(int frames) {
        Press();
        Frame(frames);
        Release();
    }
    /// "fi", "fa", "both" or "none": what sounds now.
    std::string Sounding() const {
        if (fi.isPlaying() && fa.isPlaying()) {
            return "both";
        }
        return fi.isPlaying() ? "fi" : fa.isPlaying() ? "fa" : "none";
    }

    Runtime runtime;
    LogCapture log;
    SceneObject& element = Inactive(CreateSceneObject("Horn"));
    DualHornFull& horn = element.AttachComponent<DualHornFull>();
    SoundSource& fi = *element.FindComponent<SoundSource>(); // added with the horn
    SoundSource& fa = CreateSceneObject("SecondTone", &element.Node()).AttachComponent<SoundSource>();
};

TEST_F(DualHornFullTest, TheHornBringsASoundSourceToItsObject) {
    EXPECT_EQ(element.FindComponents<SoundSource>().size(), 1u);
    SceneObject& withSource = CreateSceneObject("WithSource");
    withSource.AttachComponent<SoundSource>();
    withSource.AttachComponent<DualHornFull>();
    EXPECT_EQ(withSource.FindComponents<SoundSource>().size(), 1u);
}

TEST_F(DualHornFullTest, ATapSoundsBothTonesAndFadesThemOut) {
    Activate();
    Press();
    EXPECT_EQ(Sounding(), "none"); // the tone waits for the frame step
    Frame();
    EXPECT_EQ(Sounding(), "fi");

    Release();
    EXPECT_EQ(Sounding(), "both");
    // The fade's first step runs at once, a frame's worth of it.
    EXPECT_FLOAT_EQ(fi.volume, kFiVolume * 0.875f);
    EXPECT_FLOAT_EQ(fa.volume, kFaVolume * 0.875f);
    Frame(6);
    EXPECT_FLOAT_EQ(fi.volume, kFiVolume * 0.125f);
    Frame();
    EXPECT_EQ(fi.volume, 0.0f);
    EXPECT_EQ(Sounding(), "both");
    EXPECT_TRUE(horn.isFading());

    Frame();
    EXPECT_EQ(Sounding(), "none");
    EXPECT_FALSE(horn.isFading());
    EXPECT_EQ(fi.volume, kFiVolume);
    EXPECT_EQ(fa.volume, kFaVolume);
}

TEST_F(DualHornFullTest, ALongHoldSoundsOneToneThenFadesIt) {
    Activate();
    Press();
    Frame(24); // 3 s
    EXPECT_EQ(Sounding(), "fi");
    EXPECT_EQ(fi.playCount(), 1);
    EXPECT_EQ(fa.playCount(), 0);

    Release();
    EXPECT_EQ(Sounding(), "fi");
    EXPECT_FLOAT_EQ(fi.volume, kFiVolume * 0.875f);
    Frame(kFadeFrames);
    EXPECT_EQ(Sounding(), "none");
    EXPECT_EQ(fi.volume, kFiVolume);
}

struct ToneOrderCase {
    std::string name;
    std::vector<int> holds;          // frames held, press by press
    std::vector<std::string> starts; // the tone each press starts with
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ToneOrderCase& c, std::ostream* out) { *out << c.name; }

class DualHornToneOrderTest : public DualHornFullTest, public ::testing::WithParamInterface<ToneOrderCase> {};

TEST_P(DualHornToneOrderTest, EachStartedToneFlipsWhichComesNext) {
    const ToneOrderCase& c = GetParam();
    Activate();
    std::vector<std::string> starts;
    for (int held : c.holds) {
        Press();
        Frame();
        starts.push_back(Sounding());
        Frame(held - 1);
        Release();
        Frame(kFadeFrames);
    }
    EXPECT_EQ(starts, c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, DualHornToneOrderTest,
    ::testing::Values(ToneOrderCase{"TwoShortTapsStartAlike", {kShortHold, kShortHold}, {"fi", "fi"}},
                      ToneOrderCase{"TwoLongPressesAlternate", {kLongHold, kLongHold}, {"fi", "fa"}},
                      ToneOrderCase{"LongShortLong", {kLongHold, kShortHold, kLongHold}, {"fi", "fa", "fa"}},
                      ToneOrderCase{"ShortLongShort", {kShortHold, kLongHold, kShortHold}, {"fi", "fi", "fa"}}),
    [](const ::testing::TestParamInfo<ToneOrderCase>& tested) { return tested.param.name; });

struct HoldLengthCase {
    std::string name;
    int frames;
    std::string atRelease;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const HoldLengthCase& c, std::ostream* out) { *out << c.name; }

class DualHornHoldLengthTest : public DualHornFullTest, public ::testing::WithParamInterface<HoldLengthCase> {};

TEST_P(DualHornHoldLengthTest, AHoldUpToShortPressDurationCountsAsShort) {
    FieldOf<float>(horn, "shortPressDuration") = 0.5f; // four frames exactly
    Activate();
    Hold(GetParam().frames);
    EXPECT_EQ(Sounding(), GetParam().atRelease);
}

INSTANTIATE_TEST_SUITE_P(Lengths, DualHornHoldLengthTest,
                         ::testing::Values(HoldLengthCase{"Shorter", 3, "both"}, HoldLengthCase{"Exactly", 4, "both"},
                                           HoldLengthCase{"Longer", 5, "fi"}),
                         [](const ::testing::TestParamInfo<HoldLengthCase>& tested) { return tested.param.name; });

TEST_F(DualHornFullTest, APressAndReleaseBeforeAFrameStepSoundOnlyTheReleasesTone) {
    Activate();
    Press();
    Release();
    EXPECT_EQ(Sounding(), "fi");
    EXPECT_FALSE(horn.isFiNext());
    Frame(kFadeFrames);
    EXPECT_EQ(Sounding(), "none");
    EXPECT_EQ(fi.playCount(), 1);
    EXPECT_EQ(fa.playCount(), 0);
}

TEST_F(DualHornFullTest, APressDuringAFadeCutsItAndStartsAToneInTheNextFrameStep) {
    Activate();
    Hold(kShortHold);
    Frame(2);
    ASSERT_TRUE(horn.isFading());

    Press();
    EXPECT_EQ(Sounding(), "none");
    EXPECT_FALSE(horn.isFading());
    EXPECT_EQ(fi.volume, kFiVolume);
    EXPECT_EQ(fa.volume, kFaVolume);
    Frame();
    EXPECT_EQ(Sounding(), "fi");
    EXPECT_EQ(fi.volume, kFiVolume);
}

TEST_F(DualHornFullTest, WithTimeStoppedAPressSoundsEveryReleaseIsShortAndTheFadeStandsStill) {
    Activate();
    runtime.Clock().timeScale = 0.0f;
    Hold(10);
    EXPECT_EQ(Sounding(), "both");
    Frame(20);
    EXPECT_EQ(Sounding(), "both");
    EXPECT_EQ(fi.volume, kFiVolume);
    EXPECT_EQ(fa.volume, kFaVolume);
    EXPECT_TRUE(horn.isFading());
}

struct MissingSourceCase {
    std::string name;
    bool fiSet;
    bool faSet;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const MissingSourceCase& c, std::ostream* out) { *out << c.name; }

class DualHornMissingSourceTest : public DualHornFullTest, public ::testing::WithParamInterface<MissingSourceCase> {};

TEST_P(DualHornMissingSourceTest, AMissingToneSourceIsReportedAndTheHornStaysDisabled) {
    if (!GetParam().fiSet) {
        FieldOf<Ref<SoundSource>>(horn, "fiSound") = nullptr;
    }
    if (!GetParam().faSet) {
        DestroyObject(fa.Object());
        Frame(); // removed at the end of the frame
    }
    Activate();
    EXPECT_FALSE(horn.enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioSources not assigned!"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].context, "Horn");
}

INSTANTIATE_TEST_SUITE_P(Sources, DualHornMissingSourceTest,
                         ::testing::Values(MissingSourceCase{"FirstUnset", false, true},
                                           MissingSourceCase{"SecondDestroyed", true, false},
                                           MissingSourceCase{"Neither", false, false}),
                         [](const ::testing::TestParamInfo<MissingSourceCase>& tested) { return tested.param.name; });

} // namespace
