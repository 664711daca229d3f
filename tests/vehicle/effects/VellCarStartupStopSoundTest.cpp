/*
 * Drives the engine start and stop sounds frame by frame by flipping a car's engine flag, then
 * reads what the two sources do. The fixture hangs the component below the car and both sources
 * below the component. A change of the flag is acted on in the next runtime step, so the tests set
 * it, step, and only then check. A stop plays the stop sound from the stop volume and lowers it
 * frame by frame; parameterised cases measure how long that takes. The rest covers overlapping
 * edges, disabling, deactivation and a destroyed car.
 */
#include "vehicle/effects/VellCarStartupStopSound.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"
#include "platform/vehicle_package/VehicleController.h"
#include "tests/support/SoundClips.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A hundred frames make one second, so frame counts in these tests read as hundredths of a second.
constexpr float kFrame = 0.01f;

// A car with the component on a child object, as the car templates carry it, and its two sources
// on objects of their own.
class VellCarStartupStopSoundTest : public ::testing::Test {
protected:
    VellCarStartupStopSoundTest() {
        car.SetEnabled(false); // the test sets the engine flag itself
        startSource.clip = Clip("EngineStart", 1.5f);
        stopSource.clip = Clip("EngineStop", 5.0f);
        stopSource.volume = 1.0f;
        sounds.startEngineSound = &startSource;
        sounds.stopEngineSound = &stopSource;
    }

    SoundSource& AddSource(const std::string& name) {
        return CreateSceneObject(name, &soundsObject.Node()).AttachComponent<SoundSource>();
    }

    /// Stops the engine and runs frames until the fade is over; gives its length in seconds.
    float FadeSeconds() {
        car.engineRunning = false;
        runtime.Step(kFrame);
        EXPECT_TRUE(stopSource.isPlaying());
        // The step above has already lowered the volume once, so it counts as the first frame of
        // the fade.
        int frames = 1;
        // The cap of 10000 frames, 100 seconds here, ends the loop if a fade never finishes; the
        // caller's length check then fails instead of the test hanging.
        while (sounds.isFading() && frames < 10000) {
            runtime.Step(kFrame);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    void StartEngine() {
        car.engineRunning = true;
        runtime.Step(kFrame);
    }

    // Members are initialised in declaration order, and the order matters: the runtime comes
    // before the scene objects, the car before its child, and soundsObject before the sources,
    // because AddSource reads it.
    Runtime runtime;
    VehicleController& car = CreateSceneObject("Car").AttachComponent<VehicleController>();
    SceneObject& soundsObject = CreateSceneObject("EngineSounds", &car.Node());
    VellCarStartupStopSound& sounds = soundsObject.AttachComponent<VellCarStartupStopSound>();
    SoundSource& startSource = AddSource("Start");
    SoundSource& stopSource = AddSource("Stop");
};

TEST_F(VellCarStartupStopSoundTest, ACarSpawnedRunningPlaysTheStartSoundInTheFirstFrame) {
    // The component starts out taking the engine as off, so a car that already runs counts as a
    // switch-on in its first frame.
    car.engineRunning = true;
    runtime.Step(kFrame);
    EXPECT_EQ(sounds.car, &car); // found in the parents
    EXPECT_TRUE(sounds.engineRunning());
    EXPECT_TRUE(startSource.isPlaying());
    EXPECT_FALSE(stopSource.isPlaying());
}

TEST_F(VellCarStartupStopSoundTest, StartStepSilencesSourcesThatPlayOnStart) {
    // Both sources were enabled before their clips were set; re-enabling them with playOnStart
    // starts them, as a scene's sources would be at load.
    for (SoundSource* source : {&startSource, &stopSource}) {
        source->playOnStart = true;
        source->SetEnabled(false);
        source->SetEnabled(true);
        // Without this precondition the checks after the step would pass even if nothing had been
        // silenced.
        ASSERT_TRUE(source->isPlaying());
    }
    runtime.Step(kFrame);
    EXPECT_FALSE(startSource.isPlaying());
    EXPECT_FALSE(stopSource.isPlaying());
}

TEST_F(VellCarStartupStopSoundTest, AnEngineThatNeverRunsPlaysNothing) {
    runtime.StepFrames(200, kFrame);
    EXPECT_FALSE(sounds.engineRunning());
    EXPECT_FALSE(startSource.isPlaying());
    EXPECT_FALSE(stopSource.isPlaying());
}

TEST_F(VellCarStartupStopSoundTest, AConfiguredCarIsWatchedWherever) {
    VehicleController& other = CreateSceneObject("OtherCar").AttachComponent<VehicleController>();
    other.SetEnabled(false);
    sounds.car = &other;
    car.engineRunning = true;
    // The parent car is running all this time but is ignored, because a reference set before the
    // first step wins over the look-up in the parents.
    runtime.StepFrames(2, kFrame);
    EXPECT_FALSE(startSource.isPlaying());
    other.engineRunning = true;
    runtime.Step(kFrame);
    EXPECT_TRUE(startSource.isPlaying());
}

TEST_F(VellCarStartupStopSoundTest, StartNeitherRestartsAPlayingStartSoundNorLetsTheStopSoundOn) {
    StartEngine();
    // This takes the start sound to about 0.5 s of its 1.5 s clip, so it is still sounding when
    // the engine stops.
    runtime.StepFrames(50, kFrame);
    car.engineRunning = false;
    runtime.Step(kFrame);
    ASSERT_TRUE(stopSource.isPlaying());
    // Switch-off leaves the start sound playing on, over the stop sound.
    EXPECT_TRUE(startSource.isPlaying());
    const float startPosition = startSource.time();

    StartEngine();
    EXPECT_FALSE(stopSource.isPlaying());
    EXPECT_TRUE(startSource.isPlaying());
    // A restart would have put the position back near zero, so a later position shows that the
    // same playback went on.
    EXPECT_GT(startSource.time(), startPosition);
}

struct FadeCase {
    // Also used as the suffix of the generated test name, so it must be unique and hold only
    // letters, digits and underscores.
    std::string name;
    float configuredVolume;
    float fadeDuration;
    float stopEngineVolume;
    // The volume starts at stopEngineVolume and falls at (volume before the fade / fadeDuration)
    // per second. With a source at 1.0, a duration of 2 and a stop volume of 0.2, that is 0.2 /
    // (1.0 / 2.0) = 0.4 s.
    float firstFade;  // seconds
    // After one fade the source is left at stopEngineVolume, which then sets the rate of the next:
    // 0.2 / (0.2 / 2.0) = 2.0 s, the whole fadeDuration.
    float laterFade;  // seconds
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class VellCarStopFadeTest : public VellCarStartupStopSoundTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(VellCarStopFadeTest, FadeStepFollowsTheVolumeBeforeTheFade) {
    const FadeCase& c = GetParam();
    stopSource.volume = c.configuredVolume;
    sounds.fadeDuration = c.fadeDuration;
    sounds.stopEngineVolume = c.stopEngineVolume;

    StartEngine();
    // The slack of two and a half frames covers rounding to whole frames and the float error that
    // builds up over as many as 200 steps.
    EXPECT_NEAR(FadeSeconds(), c.firstFade, 2.5f * kFrame);
    EXPECT_FALSE(stopSource.isPlaying());
    EXPECT_EQ(stopSource.volume, c.stopEngineVolume);

    StartEngine();
    EXPECT_NEAR(FadeSeconds(), c.laterFade, 2.5f * kFrame);
    EXPECT_EQ(stopSource.volume, c.stopEngineVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Fades, VellCarStopFadeTest,
    ::testing::Values(FadeCase{"LoudSourceFirstFadeIsShort", 1.0f, 2.0f, 0.2f, 0.4f, 2.0f},
                      FadeCase{"SourceAtTheStopVolume", 0.2f, 2.0f, 0.2f, 2.0f, 2.0f},
                      FadeCase{"OtherSettings", 0.5f, 1.0f, 0.25f, 0.5f, 1.0f},
                      // A silent source would never fade; it fades from the stop volume instead.
                      FadeCase{"SilentSourceFadesFromTheStopVolume", 0.0f, 2.0f, 0.2f, 2.0f, 2.0f}),
    [](const ::testing::TestParamInfo<FadeCase>& tested) { return tested.param.name; });

TEST_F(VellCarStartupStopSoundTest, FadeLowersTheVolumeEveryFrame) {
    StartEngine();
    car.engineRunning = false;
    runtime.Step(kFrame);
    // Started at 0.2 and lowered at once by 1 × 0.01 / 2.
    EXPECT_NEAR(stopSource.volume, 0.195f, 1e-6f);
    runtime.Step(kFrame);
    EXPECT_NEAR(stopSource.volume, 0.19f, 1e-6f);
}

struct InstantCase {
    std::string name;
    float fadeDuration;
    float stopEngineVolume;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const InstantCase& c, std::ostream* out) { *out << c.name; }

class VellCarInstantStopTest : public VellCarStartupStopSoundTest,
                               public ::testing::WithParamInterface<InstantCase> {};

TEST_P(VellCarInstantStopTest, StopSoundStartsAndStopsInTheSameStep) {
    const InstantCase& c = GetParam();
    // Either there is no volume to lower or the duration is not positive, so the fade is over in
    // the step that begins it and the volume is set back at once.
    sounds.fadeDuration = c.fadeDuration;
    sounds.stopEngineVolume = c.stopEngineVolume;
    StartEngine();
    car.engineRunning = false;
    runtime.Step(kFrame);
    EXPECT_FALSE(stopSource.isPlaying());
    EXPECT_FALSE(sounds.isFading());
    EXPECT_EQ(stopSource.volume, c.stopEngineVolume);
}

INSTANTIATE_TEST_SUITE_P(Cases, VellCarInstantStopTest,
                         ::testing::Values(InstantCase{"StopVolumeZero", 2.0f, 0.0f},
                                           InstantCase{"NoFadeDuration", 0.0f, 0.2f},
                                           InstantCase{"NegativeFadeDuration", -1.0f, 0.2f}),
                         [](const ::testing::TestParamInfo<InstantCase>& tested) { return tested.param.name; });

TEST_F(VellCarStartupStopSoundTest, StopStartStopWithinOneFadePlaysTheStopSoundOnce) {
    StartEngine();
    car.engineRunning = false;
    runtime.Step(kFrame);
    ASSERT_TRUE(stopSource.isPlaying());
    // Six frames of fade at 0.005 each leave the volume near 0.17, well short of the end.
    runtime.StepFrames(5, kFrame);

    StartEngine(); // cuts the stop sound off; the fade goes on with the silent source
    EXPECT_FALSE(stopSource.isPlaying());
    EXPECT_TRUE(sounds.isFading());

    car.engineRunning = false;
    // The engine stops again while the old fade still runs, and that second stop must stay
    // unheard.
    for (int frame = 0; frame < 10; ++frame) {
        runtime.Step(kFrame);
        EXPECT_FALSE(stopSource.isPlaying()) << "frame " << frame;
    }
    // The fade needs about 40 frames in all; with these the count since the first stop is 117, so
    // it is certainly over.
    runtime.StepFrames(100, kFrame);
    EXPECT_FALSE(sounds.isFading());
    EXPECT_EQ(stopSource.volume, sounds.stopEngineVolume);
    EXPECT_FALSE(stopSource.isPlaying());
    EXPECT_EQ(stopSource.playCount(), 1);

    // Once the silent remainder is over, the next stop is heard again.
    StartEngine();
    car.engineRunning = false;
    runtime.Step(kFrame);
    EXPECT_TRUE(stopSource.isPlaying());
}

TEST_F(VellCarStartupStopSoundTest, AChangeWhileDisabledIsActedOnOnceEnabled) {
    // The switch-on happens while the component does not run. It compares the car's flag with its
    // own last state, so the difference is still there when it is enabled again.
    sounds.SetEnabled(false);
    car.engineRunning = true;
    runtime.StepFrames(3, kFrame);
    EXPECT_FALSE(startSource.isPlaying());
    sounds.SetEnabled(true);
    runtime.Step(kFrame);
    EXPECT_TRUE(startSource.isPlaying());
}

TEST_F(VellCarStartupStopSoundTest, ADestroyedCarStartsAndStopsNothing) {
    VellCarStartupStopSound& detached = CreateSceneObject("DetachedSounds").AttachComponent<VellCarStartupStopSound>();
    SoundSource& stop = CreateSceneObject("DetachedStop").AttachComponent<SoundSource>();
    stop.clip = Clip("EngineStop", 5.0f);
    // This component and its source are not below the car, so they outlive it. The start sound is
    // left unset, and StartEngine still has to work.
    detached.car = &car;
    detached.stopEngineSound = &stop;
    StartEngine();

    DestroyObject(car.Object()); // takes the first component and its sources along
    // The fixture's references to the car and everything below it must not be used from here on;
    // only the detached pair is still there to check.
    runtime.StepFrames(50, kFrame);
    EXPECT_FALSE(stop.isPlaying());
    // The last known state is kept, so losing the car does not count as a switch-off.
    EXPECT_TRUE(detached.engineRunning());
}

TEST_F(VellCarStartupStopSoundTest, AFadeCutShortByDeactivationDoesNotSilenceLaterStops) {
    StartEngine();
    car.engineRunning = false;
    runtime.Step(kFrame);
    ASSERT_TRUE(sounds.isFading());
    soundsObject.SetActive(false);
    runtime.Step(kFrame);
    soundsObject.SetActive(true);
    // Checked before any further step: the deactivation itself must have ended the fade. A fade
    // still marked as running would mute the next stop.
    EXPECT_FALSE(sounds.isFading());

    StartEngine();
    car.engineRunning = false;
    runtime.Step(kFrame);
    EXPECT_TRUE(stopSource.isPlaying());
}

} // namespace
