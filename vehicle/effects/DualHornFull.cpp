/*
 * Plays two sound sources as a horn driven by pointer events and frame steps. A press resets
 * everything and only marks the hold; the next frame step starts the tone and measures how long
 * the hold lasts. The release uses that measured time to choose between adding a tone and fading
 * at once. Both ways end in one fade routine, whose handle is kept so that a new press or release
 * can stop it before touching the volumes.
 */
#include "vehicle/effects/DualHornFull.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/time/FrameClock.h"

#include <glm/common.hpp>

void DualHornFull::Describe(TypeBuilder<DualHornFull>& type) {
    type.RequireComponent<SoundSource>()
        .Field("fiSound", &DualHornFull::fiSound)
        .Field("faSound", &DualHornFull::faSound)
        .Field("switchInterval", &DualHornFull::switchInterval)
        .Field("fadeDuration", &DualHornFull::fadeDuration)
        .Field("shortPressDuration", &DualHornFull::shortPressDuration)
        .State("isHolding", &DualHornFull::isHolding)
        .State("isFiNext", &DualHornFull::isFiNext)
        .State("isFading", &DualHornFull::isFading);
}
GARAGE_REGISTER_COMPONENT(DualHornFull)

void DualHornFull::OnCreate() {
    // Returns before the volumes are read, because reading them goes through both sources.
    if (!IsAlive(fiSound) || !IsAlive(faSound)) {
        DiagnosticLog::Error("AudioSources not assigned!", this);
        SetEnabled(false);
        return;
    }
    // The volumes the scene gave the sources are the ones every tone starts at.
    fiOriginalVolume_ = fiSound->volume;
    faOriginalVolume_ = faSound->volume;
}

bool DualHornFull::isFading() const { return Object().OwnerWorld().Routines().IsRunning(activeFadeCoroutine_); }

void DualHornFull::OnPointerDown(const PointerEventInfo&) {
    ResetState();
    isHolding_ = true;
}

void DualHornFull::OnPointerUp(const PointerEventInfo&) {
    isHolding_ = false;
    // The time counts whole frame steps since the press. With a limit of 0.4, a measured 0.3 s is
    // short and 0.5 s is long. A release before any frame step has a time of 0 and is short too;
    // the tone added then is the only one of that press.
    if (isShortPress_ && pressTime_ <= shortPressDuration) {
        HandleShortPress();
    } else {
        HandleLongPressRelease();
    }
}

void DualHornFull::OnFrame() {
    if (!isHolding_) {
        return;
    }
    const float dt = Clock().deltaTime;
    pressTime_ += dt;
    isShortPress_ = pressTime_ <= shortPressDuration;
    timer_ -= dt;
    // A press zeroes the timer, so the hold's tone starts in its first frame step; no second tone
    // starts however long the hold lasts.
    if (timer_ <= 0.0f && !isPressedOnce_) {
        PlayNextTone();
        isPressedOnce_ = true;
        timer_ = switchInterval;
    }
}

// The fade is stopped before anything else: left running, it would keep lowering the volumes of
// the new press and finally stop its tone.
void DualHornFull::ResetState() {
    if (activeFadeCoroutine_.IsSet()) {
        StopRoutine(activeFadeCoroutine_);
        activeFadeCoroutine_ = {};
    }
    StopAllSounds();
    ResetVolumes();
    pressTime_ = 0.0f;
    isPressedOnce_ = false;
    isHolding_ = true;
    isShortPress_ = true;
    timer_ = 0.0f;
}

void DualHornFull::HandleShortPress() {
    // The tone starts before the fade, so the fade's first step already lowers it along with the
    // hold's tone.
    PlayNextTone();
    FadeOutSounds();
}

void DualHornFull::HandleLongPressRelease() { FadeOutSounds(); }

void DualHornFull::PlayNextTone() {
    SoundSource* tone = isFiNext_ ? fiSound.Get() : faSound.Get();
    if (tone != nullptr && !tone->isPlaying()) {
        // Set before playing, so the tone starts at full volume whatever was last written to the
        // source.
        tone->volume = isFiNext_ ? fiOriginalVolume_ : faOriginalVolume_;
        tone->Play();
    }
    // Flipped for a tone already sounding too: the order counts tones asked for, not heard.
    isFiNext_ = !isFiNext_;
}

void DualHornFull::StopAllSounds() {
    for (SoundSource* tone : {fiSound.Get(), faSound.Get()}) {
        if (tone != nullptr && tone->isPlaying()) {
            tone->Stop();
        }
    }
}

void DualHornFull::ResetVolumes() {
    if (SoundSource* fi = fiSound.Get()) {
        fi->volume = fiOriginalVolume_;
    }
    if (SoundSource* fa = faSound.Get()) {
        fa->volume = faOriginalVolume_;
    }
}

void DualHornFull::FadeOutSounds() {
    // Two fades at once would both write the same volumes. The new one starts from the volumes the
    // stopped one left.
    if (activeFadeCoroutine_.IsSet()) {
        StopRoutine(activeFadeCoroutine_);
    }
    activeFadeCoroutine_ = StartRoutine(FadeOutSoundsRoutine());
}

// Lowers each sounding tone linearly from the volume it had when the fade began. With a start of
// 0.8 and a duration of 1 s, the volume is 0.6 after 0.25 s. Time is added before the first write,
// so the first step already lowers the sound.
Routine DualHornFull::FadeOutSoundsRoutine() {
    float elapsed = 0.0f;
    const float fiStart = fiSound ? fiSound->volume : 0.0f;
    const float faStart = faSound ? faSound->volume : 0.0f;
    while (elapsed < fadeDuration) {
        elapsed += Clock().deltaTime;
        const float k = glm::clamp(elapsed / fadeDuration, 0.0f, 1.0f);
        if (SoundSource* fi = fiSound.Get(); fi != nullptr && fi->isPlaying()) {
            fi->volume = fiStart * (1.0f - k);
        }
        if (SoundSource* fa = faSound.Get(); fa != nullptr && fa->isPlaying()) {
            fa->volume = faStart * (1.0f - k);
        }
        co_await WaitNextFrame();
    }
    // Silence comes first, so the restored volumes are not heard on a tone that has just faded
    // out.
    StopAllSounds();
    ResetVolumes();
    // Clears the handle so the next press or release does not try to stop a routine that has
    // ended.
    activeFadeCoroutine_ = {};
}
