/*
 * Ties a collision primitive's time in the physics world to its component: enabling joins it,
 * disabling or destroying takes it out.
 */
#include "platform/physics/CollisionShape.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

CollisionShape::CollisionShape() = default;

// The world's lists hold plain pointers, so a shape destroyed while joined must leave first.
CollisionShape::~CollisionShape() { PhysicsWorld::Leave(*this); }

void CollisionShape::OnEnable() { PhysicsWorld::Join(*this); }

void CollisionShape::OnDisable() { PhysicsWorld::Leave(*this); }

void CollisionShape::Describe(TypeBuilder<CollisionShape>& type) {
    type.Field("shape", &CollisionShape::shape)
        .Field("size", &CollisionShape::size)
        .Field("radius", &CollisionShape::radius)
        .Field("center", &CollisionShape::center);
}

GARAGE_REGISTER_COMPONENT(CollisionShape)
