#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class SceneObject;
class CollisionShape;
class PhysicsBody;

/// What a ray cast or a sphere sweep met on its way.
struct RayHit {
    /// Where the ray met the surface; for a sweep, where the sphere first touched it.
    Vec3 point{0.0f, 0.0f, 0.0f};
    /// The unit surface normal at the point, facing back along the cast.
    Vec3 normal{0.0f, 0.0f, 0.0f};
    /// How far along the direction the cast went before the hit; for a sweep, how far the sphere's
    /// centre moved.
    float distance = 0.0f;
    /// The object carrying the shape that was hit.
    Ref<SceneObject> object;
    /// The shape that was hit.
    Ref<CollisionShape> shape;
    /// The body the shape belongs to; empty for a static shape.
    Ref<PhysicsBody> body;
};
