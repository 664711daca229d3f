/*
 * Checks that a single AudioManager holds the static Instance through duplicates, a scene change
 * and destruction, and that muting leaves playback running. Each test makes a Runtime first and
 * then a Player, whose constructor builds a scene object with two child sources and hands them to
 * the manager. Instance and the current World are shared, so the order in which players are built
 * decides which one is kept.
 */
#include "shell/settings/AudioManager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/time/Runtime.h"

#include "tests/support/ConfiguredField.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<SoundClip> Clip(float length) {
    auto clip = std::make_shared<SoundClip>();
    clip->length = length;
    return clip;
}

// An AudioManager object with a music and an effects source, configured as a scene would
// (the fields are private).
struct Player {
    explicit Player(const char* name) : object(CreateSceneObject(name)) {
        music = &CreateSceneObject("Music", &object.Node()).AttachComponent<SoundSource>();
        music->clip = Clip(60.0f);
        music->loop = true;
        music->Play(); // the clip came after the source was enabled
        effects = &CreateSceneObject("Effects", &object.Node()).AttachComponent<SoundSource>();
        effects->playOnStart = false;
        manager = &object.AttachComponent<AudioManager>();
        // The explicit Ref makes the deduced type match the field exactly; a bare pointer would be
        // written through the wrong type.
        SetConfiguredField(*manager, "musicSource", Ref<SoundSource>(music));
        SetConfiguredField(*manager, "soundSource", Ref<SoundSource>(effects));
    }

    SceneObject& object;
    SoundSource* music = nullptr;
    SoundSource* effects = nullptr;
    AudioManager* manager = nullptr;
};

TEST(AudioManagerTest, TheFirstPlayerIsKeptAndALaterOneRemovesItselfWhileTheMusicPlaysOn) {
    Runtime runtime;
    Player first("AudioManager");
    EXPECT_EQ(AudioManager::Instance.Get(), first.manager);
    EXPECT_TRUE(first.object.IsKeptAcrossScenes());
    runtime.StepFrames(10, 0.1f);
    const float playedSoFar = first.music->time();
    // Ten steps of 0.1 s advance about 1 s of a 60 s clip, so time() has not looped and the later
    // greater-than check is meaningful.
    ASSERT_GT(playedSoFar, 0.5f);

    Player second("AudioManager (again)");
    // The duplicate is marked destroyed as soon as it is built, but the path lookup waits for a
    // step.
    EXPECT_TRUE(second.object.IsDestroyed());
    EXPECT_EQ(AudioManager::Instance.Get(), first.manager);
    runtime.Step(0.1f);
    EXPECT_EQ(World::Current().FindObjectByPath("AudioManager (again)", true), nullptr);
    EXPECT_TRUE(first.music->isPlaying());
    EXPECT_GT(first.music->time(), playedSoFar);
    // The one start is the Play() in the constructor, so the duplicate did not restart the music.
    EXPECT_EQ(first.music->playCount(), 1);

    // A scene change keeps the player and its sources.
    World::Current().DestroySceneObjects();
    runtime.Step(0.1f);
    EXPECT_TRUE(IsAlive(AudioManager::Instance));
    EXPECT_TRUE(first.music->isPlaying());
}

TEST(AudioManagerTest, OnceTheFirstIsGoneTheNextOneTakesOver) {
    Runtime runtime;
    Player first("AudioManager");
    DestroyObject(first.object);
    runtime.Step(0.1f);
    Player next("AudioManager");
    EXPECT_FALSE(next.object.IsDestroyed());
    EXPECT_EQ(AudioManager::Instance.Get(), next.manager);
}

TEST(AudioManagerTest, TogglesMuteWithoutStoppingAndOneShotsPlayOverEachOther) {
    Runtime runtime;
    Player player("AudioManager");
    runtime.Step(0.1f);
    player.manager->ToggleMusic(false);
    EXPECT_TRUE(player.music->mute);
    EXPECT_TRUE(player.music->isPlaying());
    player.manager->ToggleMusic(true);
    EXPECT_FALSE(player.music->mute);

    player.manager->PlaySound(Clip(1.0f));
    player.manager->PlaySound(Clip(1.0f));
    // No step separates the two 1 s clips, so both are still sounding.
    EXPECT_EQ(player.effects->playingOneShots(), 2);
    player.manager->ToggleSound(false);
    EXPECT_TRUE(player.effects->mute);
    player.manager->ToggleSound(true);
    EXPECT_FALSE(player.effects->mute);
}

} // namespace
