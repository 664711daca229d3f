#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btRigidBody;
class CollisionShape;
class PhysicsWorld;

/// How AddForce treats its vector.
enum class ForceMode {
    /// Newtons, applied over the next physics step.
    Force = 0,
    /// Metres per second squared over the next physics step, whatever the mass.
    Acceleration = 1,
    /// Newton-seconds, applied at the next physics step.
    Impulse = 2,
    /// Metres per second, added at the next physics step, whatever the mass.
    VelocityChange = 3,
};

/// A rigid body: the node moves as Bullet simulates it.
///
/// The body's shape is made of the CollisionShapes on its object and its descendants (those not
/// under a nearer body); its centre of mass is the node's origin and its inertia that of the box
/// around its shapes. A body without shapes is a point mass that collides with nothing.
///
/// After every physics step a dynamic body writes its world pose to its node. Moving the node from
/// code teleports the body at the next step (its velocity is kept); a kinematic body follows its
/// node at every step and pushes dynamic bodies out of its way. Bodies never fall asleep.
///
/// While the body is out of the world (disabled, or its object inactive) it keeps its velocity and
/// takes it up again when it comes back; forces added meanwhile are dropped.
class PhysicsBody : public SceneComponent {
    GARAGE_COMPONENT(PhysicsBody, SceneComponent);

public:
    PhysicsBody();
    ~PhysicsBody() override;

    /// Kilograms; values below 0.0001 count as 0.0001.
    float mass = 1.0f;
    /// Bullet's linear damping: the fraction of the velocity lost per second (0..1).
    float drag = 0.0f;
    /// Bullet's angular damping, the same for the angular velocity (0..1).
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// A kinematic body is moved by code through its node, not by forces or gravity.
    bool isKinematic = false;
    /// Keeps the body from turning: collisions and forces move it without rotating it.
    bool freezeRotation = false;

    /// Velocity of the centre of mass (metres per second).
    Vec3 velocity() const;
    void SetVelocity(Vec3 value);
    /// The length of the velocity (metres per second); scripts read it as the state "speed".
    float speed() const;
    /// Angular velocity about the centre of mass (degrees per second about each world axis).
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 degreesPerSecond);

    /// The body's world position: the node's, which follows the simulation after each step.
    Vec3 position() const;
    /// Teleports the body and its node.
    void SetPosition(Vec3 worldPosition);
    /// The body's world rotation.
    Rotation rotation() const;
    /// Turns the body and its node at once.
    void SetRotation(Rotation worldRotation);

    /// Adds a force, acceleration, impulse or velocity change at the centre of mass; it takes effect
    /// at the next physics step. Calls between two steps add up.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Same as AddForce(acceleration, ForceMode::Acceleration): mass plays no part.
    void AddAcceleration(Vec3 acceleration) { AddForce(acceleration, ForceMode::Acceleration); }

    /// The shapes that make up the body, in the order they joined it.
    const std::vector<CollisionShape*>& Shapes() const { return shapes_; }
    /// True while the body is simulated.
    bool InWorld() const { return rigid_ != nullptr; }

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> rigid_;
    std::unique_ptr<btCollisionShape> bodyShape_; // a compound of the shapes, or an empty shape
    std::vector<CollisionShape*> shapes_;

    // Velocities kept while the body is out of the world (world axes; angular in radians per second).
    Vec3 savedVelocity_{0.0f, 0.0f, 0.0f};
    Vec3 savedAngularVelocity_{0.0f, 0.0f, 0.0f};

    // Added since the last step, as a force (Newtons) and as a velocity change.
    Vec3 pendingForce_{0.0f, 0.0f, 0.0f};
    Vec3 pendingAcceleration_{0.0f, 0.0f, 0.0f};
    Vec3 pendingImpulse_{0.0f, 0.0f, 0.0f};
    Vec3 pendingVelocityChange_{0.0f, 0.0f, 0.0f};

    // The settings Bullet was last given, to redo only what changed.
    float appliedMass_ = -1.0f;
    bool appliedKinematic_ = false;
    bool appliedFreeze_ = false;
    bool appliedGravity_ = true;

    // The node pose written after the last step (or taken at a sync), to notice code moving the node.
    Vec3 writtenPosition_{0.0f, 0.0f, 0.0f};
    Rotation writtenRotation_ = IdentityRotation();
};
