#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Axes follow the engine convention: x is right, y is up, z is forward (left-handed, y up).
// Note that glm's vectors are not zeroed by their default constructor; initialise every field.

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr Vec3 WorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 WorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 WorldRight{1.0f, 0.0f, 0.0f};

/// Straight-line distance between two points.
float Distance(Vec3 a, Vec3 b);
