#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/SceneComponent.h"
#include "platform/physics/PhysicsWheel.h"

#include <memory>
#include <vector>

/// Air suspension of a car, on the car's root object beside its VehicleController.
///
/// Four held commands (raise and lower, front and rear) move the axles' suspension distance at
/// `liftSpeed` units per second in every frame step. A rise goes on while the axle is below
/// `maxSuspensionDistance` and a fall while it is above `minSuspensionDistance`; there is no
/// clamp, so the step that crosses a limit ends beyond it by less than one step. With both
/// commands of an axle held, raising wins below the maximum, so the value dithers around it.
///
/// The first wheel of a list carries the axle's value, and every frame step gives it to all the
/// axle's wheels. Empty slots of a list are passed over: the first wheel that exists is the first.
/// A pump sound plays while any command is held; it does not loop and is not restarted while it
/// plays. The ride height is not stored.
class PneumaticSystem : public SceneComponent {
    GARAGE_COMPONENT(PneumaticSystem, SceneComponent);

public:
    std::vector<Ref<PhysicsWheel>> frontWheels;
    std::vector<Ref<PhysicsWheel>> rearWheels;
    /// Units per second.
    float liftSpeed = 0.1f;
    float maxSuspensionDistance = 0.5f;
    float minSuspensionDistance = 0.1f;
    std::shared_ptr<const SoundClip> pneumaticSound;

    /// Raise-front command held (true) or released (false).
    void SetFrontLift(bool state);
    void SetFrontLower(bool state);
    void SetRearLift(bool state);
    void SetRearLower(bool state);

    /// The pump's sound source, attached to this object in the start step (none before).
    const Ref<SoundSource>& audioSource() const { return audioSource_; }
    bool frontUp() const { return frontUp_; }
    bool frontDown() const { return frontDown_; }
    bool rearUp() const { return rearUp_; }
    bool rearDown() const { return rearDown_; }

private:
    void OnStart() override;
    void OnFrame() override;

    void AdjustSuspension(const std::vector<Ref<PhysicsWheel>>& wheels, bool up, bool down) const;
    void HandleSound();

    Ref<SoundSource> audioSource_;
    bool frontUp_ = false;
    bool frontDown_ = false;
    bool rearUp_ = false;
    bool rearDown_ = false;
};
