#pragma once

// Conversions between our math types and Bullet's, for the physics sources only. Bullet is built
// with single-precision scalars here, so nothing is lost either way.

#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// glm stores (w, x, y, z) but constructs from (w, x, y, z) too; Bullet takes (x, y, z, w).
inline btQuaternion ToBullet(const Rotation& q) { return {q.x, q.y, q.z, q.w}; }

inline Rotation FromBullet(const btQuaternion& q) { return Rotation(q.w(), q.x(), q.y(), q.z()); }

inline btTransform ToBullet(const Rotation& rotation, Vec3 position) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
