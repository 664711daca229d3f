#include "vehicle/effects/VellCarStartupStopSound.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/FrameClock.h"

void VellCarStartupStopSound::Describe(TypeBuilder<VellCarStartupStopSound>& type) {
    type.Field("car", &VellCarStartupStopSound::car)
        .Field("startEngineSound", &VellCarStartupStopSound::startEngineSound)
        .Field("stopEngineSound", &VellCarStartupStopSound::stopEngineSound)
        .Field("fadeDuration", &VellCarStartupStopSound::fadeDuration)
        .Field("stopEngineVolume", &VellCarStartupStopSound::stopEngineVolume);
}

GARAGE_REGISTER_COMPONENT(VellCarStartupStopSound)

void VellCarStartupStopSound::OnStart() {
    // The only look-up: a car that appears later is not watched.
    if (!IsAlive(car)) {
        car = Object().FindComponentInParents<VehicleController>();
    }
    if (SoundSource* start = startEngineSound.Get()) {
        start->Stop();
    }
    if (SoundSource* stop = stopEngineSound.Get()) {
        stop->Stop();
    }
}

void VellCarStartupStopSound::OnFrame() {
    switch (engineState_.Sample(car)) {
    case EngineStateEdgeDetector::Edge::SwitchedOn:
        StartEngineSound();
        break;
    case EngineStateEdgeDetector::Edge::SwitchedOff:
        StartRoutine(FadeOutStopEngineSound());
        break;
    case EngineStateEdgeDetector::Edge::None:
        break;
    }
}

void VellCarStartupStopSound::StartEngineSound() {
    if (SoundSource* start = startEngineSound.Get(); start != nullptr && !start->isPlaying()) {
        start->Play();
    }
    if (SoundSource* stop = stopEngineSound.Get()) {
        stop->Stop();
    }
}

Routine VellCarStartupStopSound::FadeOutStopEngineSound() {
    if (!IsAlive(stopEngineSound) || isFading_) {
        co_return;
    }
    isFading_ = true;
    // Every way out lowers the guard, a fade cut short by the object's deactivation or destruction
    // included: left up, no stop sound would ever play again once the object is back.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clearOnExit{isFading_};

    const float startVolume = stopEngineSound->volume;
    stopEngineSound->volume = stopEngineVolume;
    stopEngineSound->Play();
    // The step is proportional to the volume before the fade; a source configured silent (or
    // below) would never fade out, so its fade runs from the stop volume instead.
    const float stepBase = startVolume > 0.0f ? startVolume : stopEngineVolume;

    while (SoundSource* stop = stopEngineSound.Get()) {
        const float volume = stop->volume;
        if (!(volume > 0.0f) || !(fadeDuration > 0.0f)) {
            stop->Stop();
            stop->volume = stopEngineVolume;
            co_return;
        }
        stop->volume = volume - stepBase * Clock().deltaTime / fadeDuration;
        co_await WaitNextFrame();
    }
}
