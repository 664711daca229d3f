/*
 * Creates a scene object that carries one collision shape and returns a reference to that shape,
 * so a test can change its fields or compare it with what a query reports. AddBox and AddGround
 * both build on AddShape, which sets the layer and position before the shape is attached. NearVec
 * compares vectors in expectations, and PrintTo lets a failed one show its coordinates.
 */
#pragma once

// Small scenes of known shapes for the physics tests.

#include "platform/core/Scene.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/physics/PhysicsWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

inline CollisionShape& AddShape(const std::string& name, ShapeKind kind, Vec3 position, int layer = 0,
                                SceneNode* parent = nullptr) {
    SceneObject& object = CreateSceneObject(name, parent);
    object.layer = layer;
    object.Node().SetPosition(position);
    CollisionShape& shape = object.AttachComponent<CollisionShape>();
    shape.shape = kind;
    return shape;
}

inline CollisionShape& AddBox(const std::string& name, Vec3 position, Vec3 size = {2.0f, 2.0f, 2.0f}, int layer = 0,
                              SceneNode* parent = nullptr) {
    CollisionShape& shape = AddShape(name, ShapeKind::Box, position, layer, parent);
    shape.size = size;
    return shape;
}

inline CollisionShape& AddGround(float height = 0.0f, int layer = 0) {
    return AddShape("Ground", ShapeKind::Plane, {0.0f, height, 0.0f}, layer);
}

// Vectors compared to within what Bullet's float queries give back.
MATCHER_P(NearVec, expected, "") {
    // The limit is on the length of the difference, not on each axis: 0.0008 off on two axes gives
    // about 0.0011 and fails.
    return glm::length(arg - expected) < 1e-3f;
}

inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
