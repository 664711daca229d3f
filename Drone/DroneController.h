#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"

class PhysicsBody;

namespace Ovrin::Drone {

/// The drone's flight model: a physics body pushed by the gathered input acceleration and slowed
/// by velocity damping, whose pitch and yaw glide toward the look targets.
///
/// Input (`Move`) is gathered in world axes between physics steps; each physics step damps the
/// body's velocity by `dampingCoefficient` × step, applies the sum as an acceleration (mass plays
/// no part) and clears it, so every sample counts once whatever the frame rate: a frame without
/// a physics step carries its input over, and two frames before one step add up. With one sample
/// per step at full deflection the speed settles at `acceleration` / `dampingCoefficient`.
///
/// Every frame the node's pitch and yaw move a `rotationSmoothness` × Δt share of the way (the
/// shorter way round) toward `targetX` and `targetY`; the drone never rolls.
class DroneController : public SceneComponent {
    GARAGE_COMPONENT(DroneController, SceneComponent);

public:
    /// The drone's body; required.
    Ref<PhysicsBody> rb;
    /// Acceleration per unit of input (units per second squared).
    float acceleration = 50.0f;
    /// How fast you stop without input.
    float dampingCoefficient = 5.0f;
    /// Rate at which pitch and yaw approach their targets (fraction per second).
    float rotationSmoothness = 4.0f;

    /// World acceleration gathered since the last physics step (run-time state).
    Vec3 movement{0.0f, 0.0f, 0.0f};
    /// Target pitch in degrees, within −88..88 (run-time state).
    float targetX = 0.0f;
    /// Target yaw in degrees, unbounded (run-time state).
    float targetY = 0.0f;

    /// Adds one input sample in the drone's own axes (x right, y up, z forward), each −1..1; a
    /// sample longer than 1 counts as length 1.
    void Move(Vec3 localMovement);
    /// Turns the look targets: a positive y raises the nose (lowers `targetX`), a positive x turns
    /// right; no scaling.
    void Rotate(Vec2 localRotation);

    /// The look targets, as scripts read them (states "targetX" and "targetY").
    float PitchTarget() const { return targetX; }
    float YawTarget() const { return targetY; }

    /// The largest pitch target either way, in degrees.
    static constexpr float kPitchLimit = 88.0f;

private:
    void OnFrame() override;
    void OnPhysicsStep() override;
};

} // namespace Ovrin::Drone
