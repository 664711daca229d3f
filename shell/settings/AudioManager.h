#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <memory>
#include <string>

class SoundSource;

/// The application's one music and sound player: a music source and an effects source that
/// outlive every scene change.
///
/// The first AudioManager created wins and is kept across scenes; a later one (the copy in a scene
/// loaded again) removes its own object as it is created, so the first one's music plays on
/// without a break. Mute states last for the run only.
class AudioManager : public SceneComponent {
    GARAGE_COMPONENT(AudioManager, SceneComponent);

public:
    /// The surviving player; check it with IsAlive. Never cleared: once its object is gone, the
    /// next AudioManager created takes over.
    static Ref<AudioManager> Instance;

    /// Unmutes (true) or mutes (false) the effects source.
    void ToggleSound(bool isOn);
    /// Unmutes (true) or mutes (false) the music source; it keeps playing while muted.
    void ToggleMusic(bool isOn);
    /// Plays the clip once on the effects source, over whatever it plays.
    void PlaySound(std::shared_ptr<const SoundClip> clip);
    /// PlaySound with the clip of this resource name (how scene buttons name their clip).
    void PlaySoundNamed(std::string clipName);

private:
    void OnCreate() override;

    std::shared_ptr<const SoundMixer> audioMixer;
    Ref<SoundSource> musicSource;
    Ref<SoundSource> soundSource;
};
