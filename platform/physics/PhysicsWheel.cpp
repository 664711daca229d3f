/*
 * Holds a wheel's settings and its last ground contact, while the physics world does the work.
 * Before each step the world copies the settings of wheels on a dynamic body into Bullet's
 * vehicle; after it, the world writes the contact that GetGroundHit hands out.
 */
#include "platform/physics/PhysicsWheel.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"

PhysicsWheel::PhysicsWheel() = default;

PhysicsWheel::~PhysicsWheel() { PhysicsWorld::Leave(*this); }

void PhysicsWheel::OnEnable() { PhysicsWorld::Join(*this); }

void PhysicsWheel::OnDisable() { PhysicsWorld::Leave(*this); }

bool PhysicsWheel::GetGroundHit(RayHit& hit) const {
    // The world resets groundHit_ whenever it clears grounded_, so there is no older contact to
    // fall back on.
    if (!grounded_) {
        return false;
    }
    hit = groundHit_;
    return true;
}

void PhysicsWheel::Describe(TypeBuilder<PhysicsWheel>& type) {
    type.Field("radius", &PhysicsWheel::radius)
        .Field("suspensionDistance", &PhysicsWheel::suspensionDistance)
        .Field("suspensionStiffness", &PhysicsWheel::suspensionStiffness)
        .Field("suspensionDamping", &PhysicsWheel::suspensionDamping)
        .Field("suspensionCompression", &PhysicsWheel::suspensionCompression)
        .Field("maxSuspensionForce", &PhysicsWheel::maxSuspensionForce)
        .Field("frictionSlip", &PhysicsWheel::frictionSlip)
        .Field("rollInfluence", &PhysicsWheel::rollInfluence)
        .Field("steerAngle", &PhysicsWheel::steerAngle)
        .Field("motorTorque", &PhysicsWheel::motorTorque)
        .Field("brakeTorque", &PhysicsWheel::brakeTorque);
}

GARAGE_REGISTER_COMPONENT(PhysicsWheel)
