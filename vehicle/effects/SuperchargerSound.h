#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

class SoundSource;
class VehicleController;

/// The supercharger's whine, a loop on the car that starts before the car's first frame and
/// follows the car's throttle. While the throttle is pressed its pitch and volume follow the
/// engine speed as a fraction r of `maxEngineRPM` (clamped to 0..1): from `minPitch` and
/// `minVolume` at 0 to `maxPitch` and `maxVolume` at 1, a volume above 1 passed to the source as
/// computed. With the throttle released the volume decays by the fraction deltaTime × `fadeSpeed`
/// (at most all of it) every frame, never quite reaching 0, while the loop plays on at its pitch.
/// Whether the engine runs does not matter, only the throttle and the engine speed.
///
/// It sits on the car's own object and follows the car controller found there before its first
/// frame (or the one given to SwitchCar). While that car's object is inactive the loop is
/// stopped; the next frame with the throttle pressed starts it again. Without a car or a source
/// it does nothing.
class SuperchargerSound : public SceneComponent {
    GARAGE_COMPONENT(SuperchargerSound, SceneComponent);

public:
    /// The whine's source; when not set, the SoundSource on this object.
    Ref<SoundSource> superchargerAudio;
    float minPitch = 0.8f;
    float maxPitch = 3.0f;
    float minVolume = 0.2f;
    float maxVolume = 1.2f;
    /// Per second: the share of the volume lost per second of released throttle (per frame at most all).
    float fadeSpeed = 4.0f;

    /// Follows another car from now on, and restarts the loop from its beginning. Without a source
    /// only the car is switched.
    void SwitchCar(VehicleController* newCarController);
    /// The followed car, if any.
    VehicleController* followedCar() const { return carController_.Get(); }

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<VehicleController> carController_;
};
