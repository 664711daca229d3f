/*
 * Keeps a single player alive through scene changes and passes mute and play requests on to its
 * two sources. Creation decides which instance stays; the toggles and the play methods then act on
 * its sources, music apart from effects.
 */
#include "shell/settings/AudioManager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/data/GameData.h"

#include <utility>

Ref<AudioManager> AudioManager::Instance;

void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
    // Callers by name pass a string, so the operation "PlaySound" is bound to PlaySoundNamed, not
    // to the method that takes a loaded clip.
    type.Field("audioMixer", &AudioManager::audioMixer)
        .Field("musicSource", &AudioManager::musicSource)
        .Field("soundSource", &AudioManager::soundSource)
        .Operation("ToggleSound", &AudioManager::ToggleSound)
        .Operation("ToggleMusic", &AudioManager::ToggleMusic)
        .Operation("PlaySound", &AudioManager::PlaySoundNamed);
}
GARAGE_REGISTER_COMPONENT(AudioManager)

void AudioManager::OnCreate() {
    // The return comes before Instance is set, so a duplicate neither replaces the surviving
    // player nor is kept across scenes.
    if (IsAlive(Instance)) {
        DestroyObject(Object());
        return;
    }
    Instance = this;
    KeepAcrossScenes(Object());
}

// The sources are required; a control bound to a player without one does nothing rather than
// take the game down.

void AudioManager::ToggleSound(bool isOn) {
    if (SoundSource* source = soundSource.Get()) {
        source->mute = !isOn;
    }
}

void AudioManager::ToggleMusic(bool isOn) {
    if (SoundSource* source = musicSource.Get()) {
        source->mute = !isOn;
    }
}

void AudioManager::PlaySound(std::shared_ptr<const SoundClip> clip) {
    if (SoundSource* source = soundSource.Get()) {
        source->PlayOneShot(std::move(clip));
    }
}

void AudioManager::PlaySoundNamed(std::string clipName) {
    PlaySound(LoadResource<SoundClip>(clipName));
}
