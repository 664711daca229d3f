#include "shell/settings/AudioManager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/data/GameData.h"

#include <utility>

Ref<AudioManager> AudioManager::Instance;

void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
    type.Field("audioMixer", &AudioManager::audioMixer)
        .Field("musicSource", &AudioManager::musicSource)
        .Field("soundSource", &AudioManager::soundSource)
        .Operation("ToggleSound", &AudioManager::ToggleSound)
        .Operation("ToggleMusic", &AudioManager::ToggleMusic)
        .Operation("PlaySound", &AudioManager::PlaySoundNamed);
}
GARAGE_REGISTER_COMPONENT(AudioManager)

void AudioManager::OnCreate() {
    if (IsAlive(Instance)) {
        DestroyObject(Object());
        return;
    }
    Instance = this;
    KeepAcrossScenes(Object());
}

void AudioManager::ToggleSound(bool isOn) {
    soundSource->mute = !isOn;
}

void AudioManager::ToggleMusic(bool isOn) {
    musicSource->mute = !isOn;
}

void AudioManager::PlaySound(std::shared_ptr<const SoundClip> clip) {
    soundSource->PlayOneShot(std::move(clip));
}

void AudioManager::PlaySoundNamed(std::string clipName) {
    PlaySound(LoadResource<SoundClip>(clipName));
}
