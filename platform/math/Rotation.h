#pragma once

#include "platform/math/Vector.h"

#include <glm/ext/quaternion_float.hpp>

/// A unit quaternion. Angles in this interface are degrees.
///
/// The product `a * b` is the rotation b applied in the frame of a: (a * b) * v == a * (b * v).
/// A default-constructed glm quaternion is not initialised; start from IdentityRotation().
using Rotation = glm::quat;

/// The rotation that leaves every vector as it is.
Rotation IdentityRotation();

/// Rotation from Euler angles in degrees, applied about z first, then x, then y (Ry * Rx * Rz).
/// A positive x angle pitches forward down, a positive y angle turns forward to the right and a
/// positive z angle rolls right towards up.
Rotation RotationFromEuler(Vec3 degrees);

/// Same as RotationFromEuler({x, y, z}).
Rotation RotationFromEuler(float x, float y, float z);

/// Euler angles (degrees, each in [0, 360)) that RotationFromEuler turns back into the same rotation;
/// when pitched straight up or down the roll is reported as 0 and folded into the yaw.
Vec3 EulerFromRotation(const Rotation& r);

/// Rotation by an angle in degrees about an axis of any non-zero length; identity for a zero axis.
Rotation RotationAngleAxis(float degrees, Vec3 axis);

/// Normalised linear interpolation from a to b along the shorter arc, with t clamped to 0..1.
Rotation RotationLerp(const Rotation& a, const Rotation& b, float t);

/// Rotation whose +z axis points along forward and whose +y axis is as close to up as possible.
/// A zero forward gives identity; a forward parallel to up gives the shortest turn from +z to it.
Rotation LookRotation(Vec3 forward, Vec3 up = WorldUp);

/// Shortest rotation that turns the direction from into the direction to; identity if either is zero.
Rotation RotationBetween(Vec3 from, Vec3 to);

/// Angle in degrees (0..180) of the rotation that takes a to b.
float AngleBetween(const Rotation& a, const Rotation& b);

/// The vector v rotated by r.
Vec3 Rotate(const Rotation& r, Vec3 v);
