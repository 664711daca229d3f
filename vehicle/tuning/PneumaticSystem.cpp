/*
 * Raises and lowers two groups of wheels while commands are held, with a sound running alongside.
 * The setters move nothing themselves: each records a flag and brings the sound into line with the
 * flags. OnFrame then reads those flags and passes each axle through AdjustSuspension, so a
 * command lasts until its setter is called with false.
 */
#include "vehicle/tuning/PneumaticSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/FrameClock.h"

void PneumaticSystem::Describe(TypeBuilder<PneumaticSystem>& type) {
    type.Field("frontWheels", &PneumaticSystem::frontWheels)
        .Field("rearWheels", &PneumaticSystem::rearWheels)
        .Field("liftSpeed", &PneumaticSystem::liftSpeed)
        .Field("maxSuspensionDistance", &PneumaticSystem::maxSuspensionDistance)
        .Field("minSuspensionDistance", &PneumaticSystem::minSuspensionDistance)
        .Field("pneumaticSound", &PneumaticSystem::pneumaticSound)
        .Operation("SetFrontLift", &PneumaticSystem::SetFrontLift)
        .Operation("SetFrontLower", &PneumaticSystem::SetFrontLower)
        .Operation("SetRearLift", &PneumaticSystem::SetRearLift)
        .Operation("SetRearLower", &PneumaticSystem::SetRearLower);
}

GARAGE_REGISTER_COMPONENT(PneumaticSystem)

void PneumaticSystem::SetFrontLift(bool state) {
    frontUp_ = state;
    HandleSound();
}

void PneumaticSystem::SetFrontLower(bool state) {
    frontDown_ = state;
    HandleSound();
}

void PneumaticSystem::SetRearLift(bool state) {
    rearUp_ = state;
    HandleSound();
}

void PneumaticSystem::SetRearLower(bool state) {
    rearDown_ = state;
    HandleSound();
}

void PneumaticSystem::OnStart() {
    SoundSource& source = Object().AttachComponent<SoundSource>();
    source.clip = pneumaticSound;
    source.playOnStart = false;
    // HandleSound returns early while this reference is empty, so a command given before the start
    // step still sets its flag but touches no sound.
    audioSource_ = &source;
}

void PneumaticSystem::OnFrame() {
    AdjustSuspension(frontWheels, frontUp_, frontDown_);
    AdjustSuspension(rearWheels, rearUp_, rearDown_);
}

void PneumaticSystem::AdjustSuspension(const std::vector<Ref<PhysicsWheel>>& wheels, bool up, bool down) const {
    const PhysicsWheel* first = nullptr;
    for (const Ref<PhysicsWheel>& wheel : wheels) {
        if ((first = wheel.Get()) != nullptr) {
            break;
        }
    }
    // An empty list, or one whose slots are all empty, has no wheel to read a height from, so the
    // axle is left alone.
    if (first == nullptr) {
        return;
    }
    float distance = first->suspensionDistance;
    // Scaling by the frame time keeps the speed independent of the frame rate: 0.1 units per
    // second over a 0.02 s frame is a step of 0.002.
    const float step = liftSpeed * Clock().deltaTime;
    // The limit is tested before the step is added. At 0.499 with a step of 0.002 and a maximum of
    // 0.5 the axle goes to 0.501, and the next frame refuses to rise.
    if (up && distance < maxSuspensionDistance) {
        distance += step;
    } else if (down && distance > minSuspensionDistance) {
        distance -= step;
    }
    // This write also happens with no command held, which pulls a wheel that was set differently
    // back to the first wheel's height.
    for (const Ref<PhysicsWheel>& wheel : wheels) {
        if (PhysicsWheel* target = wheel.Get()) {
            target->suspensionDistance = distance;
        }
    }
}

void PneumaticSystem::HandleSound() {
    SoundSource* source = audioSource_.Get();
    if (source == nullptr) {
        return;
    }
    // All four commands share one sound, so releasing one while another is still held leaves it
    // playing.
    const bool anyHeld = frontUp_ || frontDown_ || rearUp_ || rearDown_;
    if (anyHeld && !source->isPlaying()) {
        source->Play();
    } else if (!anyHeld && source->isPlaying()) {
        source->Stop();
    }
}
