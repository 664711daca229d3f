#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/physics/RayHit.h"

class PhysicsBody;
class PhysicsWorld;

/// The suspension and tyre of one car wheel, on its own object below the car's PhysicsBody.
///
/// The wheels of one body make a Bullet raycast vehicle (btRaycastVehicle) on that body. At every
/// physics step each wheel casts a ray from its node's position along the body's down axis,
/// `suspensionDistance + radius` long, against the default ray-cast layers (the car's own shapes
/// left out). A hit makes the wheel grounded and Bullet's spring and damper push the body up at the
/// wheel, so the car stands higher when `suspensionDistance` grows; Bullet's tyre model drives,
/// brakes and grips along the wheel's heading (the body's forward turned by `steerAngle`).
///
/// A wheel on no dynamic body (none above it, or a kinematic one) only reports its ground contact,
/// from a ray along its body's down axis, or straight down without a body, after each step; a tyre
/// that just touches the ground at full extension (within a millimetre) counts as grounded, so a
/// kinematic car that sets its wheels radius plus suspension above the ground stands on them. The
/// ground contact is the one found at the last physics step; the wheel's node is never moved or
/// turned (camber and visuals are the game's), and turning the node does not change the ray.
class PhysicsWheel : public SceneComponent {
    GARAGE_COMPONENT(PhysicsWheel, SceneComponent);

public:
    PhysicsWheel();
    ~PhysicsWheel() override;

    /// Metres.
    float radius = 0.35f;
    /// Rest length of the suspension (metres); may be changed at any time.
    float suspensionDistance = 0.3f;
    /// Spring stiffness per kilogram of the body (Bullet's suspension stiffness): at rest a wheel
    /// carrying its share of the body is compressed by about gravity / (wheels × stiffness).
    float suspensionStiffness = 20.0f;
    /// Damping of the spring while it extends, per kilogram (Bullet's suspension damping).
    float suspensionDamping = 2.3f;
    /// Damping of the spring while it compresses, per kilogram (Bullet's suspension compression).
    float suspensionCompression = 4.4f;
    /// The largest force the spring gives (Newtons).
    float maxSuspensionForce = 20000.0f;
    /// Tyre grip (Bullet's friction slip): larger values slide later.
    float frictionSlip = 10.5f;
    /// How much sideways tyre forces roll the body: 0 none, 1 all (Bullet's roll influence).
    float rollInfluence = 0.1f;
    /// Degrees about the body's up axis; positive turns the wheel to the right.
    float steerAngle = 0.0f;
    /// Newton-metres driving the wheel forward (negative: backward).
    float motorTorque = 0.0f;
    /// Newton-metres of braking, always against the rolling direction.
    float brakeTorque = 0.0f;

    /// True when the wheel touched the ground at the last physics step.
    bool IsGrounded() const { return grounded_; }
    /// Fills `hit` with the ground contact of the last physics step (the ray's hit: distance from
    /// the wheel's node); false, with `hit` untouched, when airborne.
    bool GetGroundHit(RayHit& hit) const;
    /// The body the wheel pushes, or null.
    PhysicsBody* attachedBody() const { return body_; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    RayHit groundHit_;
    bool grounded_ = false;
};
