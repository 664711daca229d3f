/*
 * Gives a body one interface whether or not Bullet is simulating it. While a rigid body exists,
 * velocities and pose are read from it; otherwise velocities come from the saved fields and the
 * pose from the node. Forces are only summed here: the world's step applies the sums and clears
 * them.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/SceneNode.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

PhysicsBody::PhysicsBody() = default;

// Members are destroyed after this runs, so rigid_ can still be taken out of Bullet before it is
// freed.
PhysicsBody::~PhysicsBody() { PhysicsWorld::Leave(*this); }

void PhysicsBody::OnEnable() { PhysicsWorld::Join(*this); }

void PhysicsBody::OnDisable() { PhysicsWorld::Leave(*this); }

Vec3 PhysicsBody::velocity() const { return rigid_ ? FromBullet(rigid_->getLinearVelocity()) : savedVelocity_; }

void PhysicsBody::SetVelocity(Vec3 value) {
    if (rigid_) {
        rigid_->setLinearVelocity(ToBullet(value));
    } else {
        // Also reached just after joining, since rigid_ is made when the world next resolves
        // membership; the new rigid body starts with this value.
        savedVelocity_ = value;
    }
}

float PhysicsBody::speed() const { return glm::length(velocity()); }

Vec3 PhysicsBody::angularVelocity() const {
    // Both sources hold radians per second, so one conversion serves either.
    return glm::degrees(rigid_ ? FromBullet(rigid_->getAngularVelocity()) : savedAngularVelocity_);
}

void PhysicsBody::SetAngularVelocity(Vec3 degreesPerSecond) {
    const Vec3 radians = glm::radians(degreesPerSecond);
    if (rigid_) {
        rigid_->setAngularVelocity(ToBullet(radians));
    } else {
        savedAngularVelocity_ = radians;
    }
}

Vec3 PhysicsBody::position() const {
    return rigid_ ? FromBullet(rigid_->getWorldTransform().getOrigin()) : Node().position();
}

Rotation PhysicsBody::rotation() const {
    return rigid_ ? FromBullet(rigid_->getWorldTransform().getRotation()) : Node().rotation();
}

void PhysicsBody::SetPosition(Vec3 worldPosition) {
    // Tests world_, not rigid_: Teleport copes with a missing rigid body, and records the node's
    // pose so the next step does not take it for a move by code.
    if (world_ != nullptr) {
        world_->Teleport(*this, worldPosition, rotation());
    } else {
        Node().SetPosition(worldPosition);
    }
}

void PhysicsBody::SetRotation(Rotation worldRotation) {
    if (world_ != nullptr) {
        world_->Teleport(*this, position(), worldRotation);
    } else {
        Node().SetRotation(worldRotation);
    }
}

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
    if (world_ == nullptr) {
        return; // out of the world: nothing to push
    }
    // Kept as separate sums because mass enters only at the step: at 2 kg, an acceleration of 3
    // becomes 6 N. For a kinematic body the step drops them all.
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += force;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        pendingImpulse_ += force;
        break;
    case ForceMode::VelocityChange:
        pendingVelocityChange_ += force;
        break;
    }
}

void PhysicsBody::Describe(TypeBuilder<PhysicsBody>& type) {
    type.Field("mass", &PhysicsBody::mass)
        .Field("drag", &PhysicsBody::drag)
        .Field("angularDrag", &PhysicsBody::angularDrag)
        .Field("useGravity", &PhysicsBody::useGravity)
        .Field("isKinematic", &PhysicsBody::isKinematic)
        .Field("freezeRotation", &PhysicsBody::freezeRotation)
        .State("speed", &PhysicsBody::speed);
}

GARAGE_REGISTER_COMPONENT(PhysicsBody)
