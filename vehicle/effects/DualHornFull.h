#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/ui/PointerHandlers.h"

class SoundSource;

/// The car's two-tone horn, sounded from an on-screen element it sits on: a pointer going down on
/// the element starts a tone in the next frame step, and the release fades out whatever sounds.
/// A short press (released within `shortPressDuration`, that long included) adds the other tone at
/// the release, so both sound together as they fade.
///
/// The tones alternate between presses: each tone started flips which one comes next, so after a
/// long press the next press starts with the other tone, and after a short one (two tones) with
/// the same. The first press starts with `fiSound`. A press cuts a fade short at once: both tones
/// stop and get back the volumes they had when the horn was created, which is also where every
/// fade leaves them.
///
/// Time is scaled time: with the time scale at 0 a press still starts its tone, every release is
/// short, and a fade stands still.
///
/// The element's object carries a SoundSource (attaching the horn adds one when it has none); the
/// two tone sources are set explicitly and may be that one or any other. Without both the horn
/// logs "AudioSources not assigned!" when created and stays disabled.
class DualHornFull : public SceneComponent, public PointerDownHandler, public PointerUpHandler {
    GARAGE_COMPONENT(DualHornFull, SceneComponent);

public:
    void OnPointerDown(const PointerEventInfo& info) override;
    void OnPointerUp(const PointerEventInfo& info) override;

    /// True while the pointer is down on the element.
    bool isHolding() const { return isHolding_; }
    /// Which tone the next tone started is: true `fiSound`, false `faSound`.
    bool isFiNext() const { return isFiNext_; }
    /// True while a fade runs.
    bool isFading() const;

private:
    void OnCreate() override;
    void OnFrame() override;

    void ResetState();
    void HandleShortPress();
    void HandleLongPressRelease();
    void PlayNextTone();
    void StopAllSounds();
    void ResetVolumes();
    void FadeOutSounds();
    Routine FadeOutSoundsRoutine();

    // Configured.
    Ref<SoundSource> fiSound;
    Ref<SoundSource> faSound;
    /// Seconds; the hold timer's reload once the hold's tone has started (0.1 to 2).
    float switchInterval = 0.3f;
    /// Seconds of the fade after a release (0.1 to 2).
    float fadeDuration = 1.0f;
    /// Seconds; the longest hold that still counts as short (0.1 to 1).
    float shortPressDuration = 0.4f;

    float timer_ = 0.0f;
    bool isFiNext_ = true;
    bool isHolding_ = false;
    bool isShortPress_ = false;
    float pressTime_ = 0.0f;
    bool isPressedOnce_ = false;
    float fiOriginalVolume_ = 1.0f;
    float faOriginalVolume_ = 1.0f;
    RoutineHandle activeFadeCoroutine_;
};
