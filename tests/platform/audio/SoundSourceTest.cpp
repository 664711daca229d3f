/*
 * Drives SoundSource through simulated frames and compares its playing state, position and
 * loudness with values worked out by hand. The fixture's tests attach sources to fresh objects,
 * start them and step the Runtime, so playback advances by frame time and no real time has to
 * pass. One-shots are tracked beside the main clip, and both count towards whether a source is
 * playing. The master volume is reached through static calls rather than through a source, so the
 * test that changes it puts it back. The last test stands apart from the fixture and loads a clip
 * from a temporary data folder.
 */
#include "platform/audio/MasterVolume.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "tests/support/SoundClips.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Quarter-second frames add up exactly in floats.
constexpr float kFrame = 0.25f;

class SoundSourceTest : public ::testing::Test {
protected:
    // The fields are set after the component is attached to an active object, so the source has
    // already been enabled without a clip. Passing playOnStart as true therefore starts nothing
    // until the source is next enabled.
    SoundSource& AddSource(std::shared_ptr<const SoundClip> clip, bool playOnStart = false) {
        SceneObject& object = CreateSceneObject("Speaker");
        SoundSource& source = object.AttachComponent<SoundSource>();
        source.playOnStart = playOnStart;
        source.clip = std::move(clip);
        return source;
    }

    Runtime runtime;
    // One second long, so at pitch 1 four frames of 0.25 s play it out exactly.
    std::shared_ptr<const SoundClip> second = Clip("Second", 1.0f);
};

// A clip lasts length / pitch seconds. At pitch 2 the one-second clip needs 0.5 s, which is two
// frames: it still plays after the first and ends on the second. At pitch 4 a single frame uses it
// up, hence zero playing frames.
TEST_F(SoundSourceTest, NonLoopingClipPlaysOutInItsLengthOverPitch) {
    struct Case {
        float pitch;
        int framesPlaying; // frames of 0.25 s after which it still plays; the next one ends it
    } const cases[] = {{1.0f, 3}, {2.0f, 1}, {0.5f, 7}, {4.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        SoundSource& source = AddSource(second);
        source.pitch = c.pitch;
        source.Play();
        runtime.StepFrames(c.framesPlaying, kFrame);
        EXPECT_TRUE(source.isPlaying());
        // The position counts seconds of the clip, not of the clock: seven frames at pitch 0.5
        // give 7 * 0.25 * 0.5 = 0.875.
        EXPECT_FLOAT_EQ(source.time(), static_cast<float>(c.framesPlaying) * kFrame * c.pitch);
        runtime.Step(kFrame);
        EXPECT_FALSE(source.isPlaying());
        // Playing out resets the position to zero instead of leaving it at the clip's length.
        EXPECT_EQ(source.time(), 0.0f);
        source.Object().SetActive(false);
    }
}

TEST_F(SoundSourceTest, PlaybackRunsOnUnscaledTime) {
    SoundSource& source = AddSource(second);
    // Scaled time stands still from here, yet two frames must still move the clip by 0.5 s.
    runtime.Clock().timeScale = 0.0f;
    source.Play();
    runtime.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(source.time(), 0.5f) << "a pause does not hold sounds";
}

TEST_F(SoundSourceTest, LoopingClipWrapsAround) {
    SoundSource& source = AddSource(second);
    source.loop = true;
    source.Play();
    // Five frames make 1.25 s, so the one-second clip wraps once and stands at 0.25.
    runtime.StepFrames(5, kFrame);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    // Looping can be switched off during playback: from 0.25, three more frames reach 1.0, which
    // now ends the clip.
    source.loop = false;
    runtime.StepFrames(3, kFrame);
    EXPECT_FALSE(source.isPlaying()) << "played out once looping was switched off";
}

TEST_F(SoundSourceTest, PlayRestartsAndStopEndsEverything) {
    SoundSource& source = AddSource(second);
    source.Play();
    runtime.StepFrames(2, kFrame);
    // Calling Play on a playing source starts it over and counts as another play.
    source.Play();
    EXPECT_EQ(source.time(), 0.0f) << "from the start";
    EXPECT_EQ(source.playCount(), 2);

    const auto horn = Clip("Horn", 0.5f);
    source.PlayOneShot(horn, 0.5f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playingOneShots(), 0);

    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip plays nothing";
    // Playing without a clip is not counted either, so the count stays at the two real starts.
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(SoundSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    // With no clip of its own, the source can only report playing because of its one-shots.
    SoundSource& source = AddSource(nullptr);
    const auto horn = Clip("Horn", 0.5f);
    const auto beep = Clip("Beep", 1.0f);
    source.PlayOneShot(horn);
    source.PlayOneShot(beep, 0.3f);
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(source.isPlaying()) << "one-shots count as playing";
    EXPECT_EQ(source.oneShotCount(), 2) << "a missing clip is ignored";
    EXPECT_EQ(source.lastOneShotClip(), beep);
    EXPECT_EQ(source.playingOneShots(), 2);

    // Half a second ends the 0.5 s horn but leaves the 1.0 s beep halfway; two more frames end
    // that too.
    runtime.StepFrames(2, kFrame);
    EXPECT_EQ(source.playingOneShots(), 1) << "the horn has played out";
    runtime.StepFrames(2, kFrame);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, PlaysOnlyWhileEnabled) {
    SoundSource& autoplay = AddSource(second, true);
    SoundSource& quiet = AddSource(second, false);
    EXPECT_FALSE(quiet.isPlaying());
    // Set after creation, as a behaviour configures a source it attaches: playOnStart acts at enable.
    ASSERT_FALSE(autoplay.isPlaying()) << "the clip was set after the source was enabled";
    autoplay.SetEnabled(false);
    autoplay.SetEnabled(true);
    EXPECT_TRUE(autoplay.isPlaying()) << "playOnStart starts the clip when enabled";

    autoplay.Object().SetActive(false);
    EXPECT_FALSE(autoplay.isPlaying()) << "deactivating stops it";
    quiet.SetEnabled(false);
    // Both ways of starting a sound are ignored while the source is disabled.
    quiet.Play();
    quiet.PlayOneShot(second);
    EXPECT_FALSE(quiet.isPlaying()) << "a disabled source does not play";
}

TEST_F(SoundSourceTest, MuteAndMasterVolumeSetWhatIsHeard) {
    SoundSource& source = AddSource(second);
    source.volume = 0.5f;
    source.Play();
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.5f);
    EXPECT_EQ(MasterVolume::Get(), 1.0f);

    // The audible volume is the source's volume times the master volume: 0.5 * 0.5 = 0.25.
    MasterVolume::Set(0.5f);
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.25f);
    // The master volume is limited to 0..1 when set, unlike a source's volume, which keeps the
    // value given.
    MasterVolume::Set(1.5f);
    EXPECT_EQ(MasterVolume::Get(), 1.0f);
    MasterVolume::Set(-1.0f);
    EXPECT_EQ(MasterVolume::Get(), 0.0f);
    // Back to full volume, so the checks below depend on the source alone and later tests find the
    // usual level.
    MasterVolume::Set(1.0f);

    source.volume = 1.2f;
    EXPECT_EQ(source.volume, 1.2f) << "kept as given";
    EXPECT_EQ(source.AudibleVolume(), 1.0f) << "the output is clamped";

    source.mute = true;
    // A muted source keeps moving through its clip, so unmuting would pick it up further on, not
    // where it was muted.
    runtime.Step(kFrame);
    EXPECT_EQ(source.AudibleVolume(), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted, not stopped";
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

TEST(SoundClipTest, LoadsFromTheGameData) {
    Runtime runtime;
    TempFolder folder;
    folder.Write("scenes.json", R"({"scenes": ["Main"]})");
    folder.Write("assets/Sounds/Pump.json", R"({"type": "SoundClip", "length": 2.5})");
    std::string error;
    // The data must be open before the load below, which names a resource but no folder.
    ASSERT_TRUE(runtime.Service<GameData>().Open(folder.Path(), error)) << error;
    // A resource is named by its path below assets without the extension, and that same path
    // becomes the clip's name.
    const std::shared_ptr<SoundClip> clip = LoadResource<SoundClip>("Sounds/Pump");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Sounds/Pump");
    EXPECT_EQ(clip->length, 2.5f);
}

} // namespace
