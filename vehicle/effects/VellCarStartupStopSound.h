#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/SceneComponent.h"
#include "platform/vehicle_package/VehicleController.h"
#include "vehicle/effects/EngineStateEdgeDetector.h"

/// Engine start and stop sounds of a car: the start sound when its engine starts, the stop sound,
/// faded out, when it stops. Sits on the car's object or one of its children, or anywhere when
/// `car` is configured; it only reads the car's `engineRunning`.
///
/// The stop fade begins at `stopEngineVolume` and lowers the volume each frame by
/// (volume before the fade × deltaTime) / `fadeDuration`; after a fade the stop source is left at
/// `stopEngineVolume`, so with the defaults every fade but a first one from a louder source lasts
/// `fadeDuration`. One fade runs at a time: a stop during a fade (or during its silent remainder
/// after a start cut it off) plays nothing.
class VellCarStartupStopSound : public SceneComponent {
    GARAGE_COMPONENT(VellCarStartupStopSound, SceneComponent);

public:
    /// The watched car; when not set, the controller on this object or its nearest ancestor.
    Ref<VehicleController> car;
    Ref<SoundSource> startEngineSound;
    Ref<SoundSource> stopEngineSound;
    /// Seconds; divisor of the fade step. At or below 0 the stop sound is cut at once.
    float fadeDuration = 2.0f;
    /// Volume the stop sound starts at, and to which its source returns after each fade.
    float stopEngineVolume = 0.2f;

    /// The edge detector's own engine flag.
    bool engineRunning() const { return engineState_.engineRunning(); }
    /// True while a stop fade is running.
    bool isFading() const { return isFading_; }

private:
    void OnStart() override;
    void OnFrame() override;

    void StartEngineSound();
    Routine FadeOutStopEngineSound();

    EngineStateEdgeDetector engineState_;
    bool isFading_ = false;
};
