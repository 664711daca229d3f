/*
 * Shapes one looping sound from the followed car's throttle and engine speed. The start step picks
 * the source and sets the loop going; each frame then either sets pitch and volume from the speed
 * ratio or lets the volume die away. The volume held by the source is itself the state of that
 * decay, so each released frame continues from the value the last one wrote.
 */
#include "vehicle/effects/SuperchargerSound.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/FrameClock.h"
#include "platform/vehicle_package/VehicleController.h"

#include <glm/common.hpp>

void SuperchargerSound::Describe(TypeBuilder<SuperchargerSound>& type) {
    type.Field("superchargerAudio", &SuperchargerSound::superchargerAudio)
        .Field("minPitch", &SuperchargerSound::minPitch)
        .Field("maxPitch", &SuperchargerSound::maxPitch)
        .Field("minVolume", &SuperchargerSound::minVolume)
        .Field("maxVolume", &SuperchargerSound::maxVolume)
        .Field("fadeSpeed", &SuperchargerSound::fadeSpeed);
}
GARAGE_REGISTER_COMPONENT(SuperchargerSound)

void SuperchargerSound::OnStart() {
    carController_ = Object().FindComponent<VehicleController>();
    if (!IsAlive(superchargerAudio)) {
        superchargerAudio = Object().FindComponent<SoundSource>();
    }
    if (SoundSource* source = superchargerAudio.Get()) {
        source->loop = true;
        // The loop is started by the call below instead, once it has been set to repeat.
        source->playOnStart = false;
        source->Play(); // whatever the throttle: the whine idles along with the car
    }
}

void SuperchargerSound::SwitchCar(VehicleController* newCarController) {
    carController_ = newCarController;
    if (SoundSource* source = superchargerAudio.Get()) {
        if (source->isPlaying()) {
            source->Stop();
        }
        source->Play();
    }
}

void SuperchargerSound::OnFrame() {
    const VehicleController* car = carController_.Get();
    SoundSource* source = superchargerAudio.Get();
    if (car == nullptr || source == nullptr) {
        return;
    }
    // Checked before the throttle, so a pressed throttle on an inactive car cannot restart the
    // loop.
    if (!car->Object().activeInHierarchy()) {
        if (source->isPlaying()) {
            source->Stop();
        }
        return;
    }
    // A car without a positive rev limit has no ratio to speak of; it idles at the minimums.
    const float ratio =
        car->maxEngineRPM > 0.0f ? glm::clamp(car->engineRPM / car->maxEngineRPM, 0.0f, 1.0f) : 0.0f;
    if (car->throttleInput > 0.0f) {
        if (!source->isPlaying()) {
            source->Play();
        }
        // At half the maximum speed the defaults give a pitch of 0.8 + 2.2 × 0.5 = 1.9 and a
        // volume of 0.2 + 1.0 × 0.5 = 0.7. Both are set outright, so pressing the throttle ends a
        // decay in one frame.
        source->pitch = minPitch + (maxPitch - minPitch) * ratio;
        source->volume = minVolume + (maxVolume - minVolume) * ratio;
    } else {
        const float volume = source->volume;
        // A 0.02 s frame at speed 4 takes 8%, so 0.7 becomes 0.644. The clamp keeps a very long
        // frame from pushing the volume below 0.
        source->volume = volume - volume * glm::clamp(Clock().deltaTime * fadeSpeed, 0.0f, 1.0f);
    }
}
