/*
 * Maps five number keys to clips that share a single sound source. Each frame checks the keys one
 * after another, and every check acts on the source directly. What the source holds and whether it
 * is playing is the only state, so the last key handled in a frame decides what is heard.
 */
#include "vehicle/effects/SirenController.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/DeviceInput.h"

void SirenController::Describe(TypeBuilder<SirenController>& type) {
    type.Field("audioSource", &SirenController::audioSource)
        .Field("wailClip", &SirenController::wailClip)
        .Field("yelpClip", &SirenController::yelpClip)
        .Field("hiloClip", &SirenController::hiloClip)
        .Field("manualClip", &SirenController::manualClip)
        .Field("airhornClip", &SirenController::airhornClip);
}
GARAGE_REGISTER_COMPONENT(SirenController)

void SirenController::OnFrame() {
    const DeviceInput& input = Input();
    if (input.KeyPressed(KeyId::Alpha1)) {
        PlaySiren(wailClip);
    }
    if (input.KeyPressed(KeyId::Alpha2)) {
        PlaySiren(yelpClip);
    }
    if (input.KeyPressed(KeyId::Alpha3)) {
        PlaySiren(hiloClip);
    }
    if (input.KeyPressed(KeyId::Alpha4)) {
        PlaySiren(manualClip);
    }
    if (input.KeyReleased(KeyId::Alpha4)) {
        StopSiren();
    }
    if (input.KeyPressed(KeyId::Alpha5)) {
        PlaySiren(airhornClip);
    }
    if (input.KeyReleased(KeyId::Alpha5)) {
        StopSiren();
    }
}

void SirenController::PlaySiren(const std::shared_ptr<const SoundClip>& clip) {
    SoundSource* source = audioSource.Get();
    if (source == nullptr) {
        return;
    }
    // Stopping before the swap makes the playing check below fail, so the new clip starts. For the
    // clip already held, only that check decides.
    if (source->clip != clip) {
        source->Stop();
        source->clip = clip;
    }
    if (!source->isPlaying()) {
        source->Play();
    }
}

// The clip stays on the source, so pressing the same key again goes straight to playing it.
void SirenController::StopSiren() {
    if (SoundSource* source = audioSource.Get()) {
        source->Stop();
    }
}
