/*
 * Computes the straight-line distance through glm, in single precision.
 */
#include "platform/math/Vector.h"

float Distance(Vec3 a, Vec3 b) {
    return glm::distance(a, b);
}
