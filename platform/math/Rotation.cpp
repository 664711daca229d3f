#include "platform/math/Rotation.h"

// glm::rotation and glm::quat_identity are in glm's experimental extensions.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Directions shorter than this carry no usable direction.
constexpr float TinyLength = 1e-6f;

// Below this cosine of the pitch the rotation counts as looking straight up or down: a float
// quaternion holds about seven digits, so closer to the pole yaw and roll can no longer be told
// apart and only their sum (or difference) is meaningful.
constexpr double GimbalCosine = 1e-6;

float WrapDegrees(double degrees) {
    float wrapped = static_cast<float>(degrees);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle rounds up to exactly 360 above.
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    // Adding +0 turns -0 into +0, so a level rotation reads back as plain zeros.
    return wrapped + 0.0f;
}

} // namespace

Rotation IdentityRotation() {
    return glm::quat_identity<float, glm::defaultp>();
}

Rotation RotationFromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, WorldUp) * glm::angleAxis(radians.x, WorldRight) *
           glm::angleAxis(radians.z, WorldForward);
}

Rotation RotationFromEuler(float x, float y, float z) {
    return RotationFromEuler(Vec3{x, y, z});
}

Vec3 EulerFromRotation(const Rotation& r) {
    // Worked in double so that the pole test and the angles only carry the input's own rounding.
    // glm matrices are column-major: m[column][row]. For M = Ry * Rx * Rz:
    //   row 1 = (cos x sin z, cos x cos z, -sin x), column 2 = (sin y cos x, -sin x, cos y cos x).
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(r)));
    const double cosPitch = std::hypot(m[0][1], m[1][1]);
    if (cosPitch < GimbalCosine) {
        // At the pole only yaw minus roll (pitched down) or yaw plus roll (pitched up) is defined;
        // with roll 0, row 0 and row 2 of M give the yaw alone either way.
        const double pitch = m[2][1] < 0.0 ? 90.0 : -90.0;
        const double yaw = std::atan2(-m[0][2], m[0][0]);
        return Vec3{WrapDegrees(pitch), WrapDegrees(glm::degrees(yaw)), 0.0f};
    }
    const double pitch = std::atan2(-m[2][1], cosPitch);
    const double yaw = std::atan2(m[2][0], m[2][2]);
    const double roll = std::atan2(m[0][1], m[1][1]);
    return Vec3{WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
                WrapDegrees(glm::degrees(roll))};
}

Rotation RotationAngleAxis(float degrees, Vec3 axis) {
    const float length = glm::length(axis);
    if (!(length > TinyLength)) {
        return IdentityRotation();
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Rotation RotationLerp(const Rotation& a, const Rotation& b, float t) {
    // q and -q are the same rotation; blending towards the nearer of the two keeps the path short
    // and keeps the sum away from zero, so the normalisation is always defined.
    const Rotation target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::lerp(a, target, glm::clamp(t, 0.0f, 1.0f)));
}

Rotation LookRotation(Vec3 forward, Vec3 up) {
    const float forwardLength = glm::length(forward);
    if (!(forwardLength > TinyLength)) {
        return IdentityRotation();
    }
    const Vec3 direction = forward / forwardLength;

    // Only the part of up across the forward direction matters. Taking it out here keeps glm's
    // frame orthonormal when up is nearly parallel to forward: glm clamps the length it divides
    // the right axis by, which would otherwise leave a skewed, shortened frame.
    const float upLength = glm::length(up);
    const Vec3 across = upLength > TinyLength ? up / upLength - direction * glm::dot(up / upLength, direction)
                                              : Vec3{0.0f, 0.0f, 0.0f};
    const float acrossLength = glm::length(across);
    if (!(acrossLength > TinyLength)) {
        return RotationBetween(WorldForward, direction);
    }
    return glm::normalize(glm::quatLookAtLH(direction, across / acrossLength));
}

Rotation RotationBetween(Vec3 from, Vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (!(fromLength > TinyLength) || !(toLength > TinyLength)) {
        return IdentityRotation();
    }
    // glm::rotation picks a perpendicular axis itself for opposite directions.
    return glm::normalize(glm::rotation(from / fromLength, to / toLength));
}

float AngleBetween(const Rotation& a, const Rotation& b) {
    Rotation difference = glm::normalize(glm::conjugate(a) * b);
    // The half of the double cover with w >= 0 holds the short way round (at most 180 degrees).
    if (difference.w < 0.0f) {
        difference = -difference;
    }
    return std::min(glm::degrees(glm::angle(difference)), 180.0f);
}

Vec3 Rotate(const Rotation& r, Vec3 v) {
    return r * v;
}
