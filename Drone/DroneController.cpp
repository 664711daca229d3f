/*
 * Runs the drone on two clocks that meet only in the fields between them. Move adds to a sum that
 * OnPhysicsStep spends, and Rotate shifts targets that OnFrame follows. Travel goes through the
 * body's velocity and acceleration, while rotation is written to the body directly. Both callbacks
 * do nothing while no body is set.
 */
#include "Drone/DroneController.h"

#include "platform/core/SceneNode.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Ovrin::Drone {

namespace {

/// The new angle a share `s` of the way from `current` toward `target`, the shorter way round.
float GlideAngle(float current, float target, float s) {
    // fmod keeps the sign of the difference, so two corrections bring it into −180..180. From 350
    // to 10: −340 becomes 20, and the angle rises through 360 instead of falling back.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return current + d * s;
}

} // namespace

void DroneController::Describe(TypeBuilder<DroneController>& type) {
    type.Field("rb", &DroneController::rb)
        .Field("acceleration", &DroneController::acceleration)
        .Field("dampingCoefficient", &DroneController::dampingCoefficient)
        .Field("rotationSmoothness", &DroneController::rotationSmoothness)
        .Operation("Rotate", &DroneController::Rotate)
        .State("targetX", &DroneController::PitchTarget)
        .State("targetY", &DroneController::YawTarget);
}
GARAGE_REGISTER_COMPONENT_AS(DroneController, "Ovrin.Drone.DroneController", OvrinDroneController)

void DroneController::Move(Vec3 localMovement) {
    // Only longer vectors are shortened, so a half-pushed stick keeps its half strength and a zero
    // vector is never normalised, which would divide by zero.
    if (glm::length(localMovement) > 1.0f) {
        localMovement = glm::normalize(localMovement);
    }
    movement += Node().TransformVector(localMovement) * acceleration;
}

void DroneController::Rotate(Vec2 localRotation) {
    targetX = std::clamp(targetX - localRotation.y, -kPitchLimit, kPitchLimit);
    // Needs no wrapping: GlideAngle works modulo 360, so targets of 370 and 10 lead to the same
    // heading.
    targetY = targetY + localRotation.x;
}

void DroneController::OnPhysicsStep() {
    PhysicsBody* body = rb.Get();
    if (body == nullptr) {
        return;
    }
    const Vec3 v = body->velocity();
    // The cap at 1 makes a large product stop the body rather than reverse it. Damping 5 with a
    // step of 0.02 s gives 0.1, a tenth of the velocity per step.
    const float t = std::clamp(dampingCoefficient * Clock().physicsStep, 0.0f, 1.0f);
    body->SetVelocity(v + (Vec3(0.0f) - v) * t);
    body->AddAcceleration(movement);
    movement = Vec3(0.0f);
}

void DroneController::OnFrame() {
    PhysicsBody* body = rb.Get();
    if (body == nullptr) {
        return;
    }
    const Vec3 angles = Node().eulerAngles();
    const float s = std::clamp(rotationSmoothness * Clock().deltaTime, 0.0f, 1.0f);
    const float pitch = GlideAngle(angles.x, targetX, s);
    const float yaw = GlideAngle(angles.y, targetY, s);
    body->SetRotation(RotationFromEuler(pitch, yaw, 0.0f));
}

} // namespace Ovrin::Drone
