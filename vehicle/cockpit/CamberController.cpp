/*
 * Leans the car's wheels with the steering input. Start finds the car controller and, if needed,
 * the wheels; after that each frame computes one camber angle and hands it to the wheels that are
 * still alive.
 */
#include "vehicle/cockpit/CamberController.h"

#include "platform/core/SceneNode.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWheel.h"
#include "platform/vehicle_package/VehicleController.h"

void CamberController::Describe(TypeBuilder<CamberController>& type) {
    type.Field("wheels", &CamberController::wheels)
        .Field("maxCamberAngle", &CamberController::maxCamberAngle);
}
GARAGE_REGISTER_COMPONENT(CamberController)

void CamberController::OnStart() {
    carController_ = Ref<VehicleController>(Object().FindComponent<VehicleController>());
    // A list that was configured is left as it is, even if it names just some wheels.
    if (wheels.empty()) {
        for (PhysicsWheel* wheel : Object().FindComponentsInChildren<PhysicsWheel>()) {
            wheels.emplace_back(wheel);
        }
    }
}

void CamberController::OnFrame() {
    if (!IsAlive(carController_) || wheels.empty()) {
        return;
    }
    const float camber = carController_->steerInput * maxCamberAngle;
    for (const Ref<PhysicsWheel>& wheel : wheels) {
        if (IsAlive(wheel)) {
            ApplyCamberToWheel(*wheel, camber);
        }
    }
}

void CamberController::ApplyCamberToWheel(PhysicsWheel& wheel, float camberAngle) {
    if (!wheel.IsGrounded()) {
        return;
    }
    SceneNode& node = wheel.Node();
    const Vec3 euler = node.localEulerAngles();
    // Replaces z and keeps x and y. Input 0.5 with a maximum of 10 gives z = -5.
    node.SetLocalEulerAngles({euler.x, euler.y, -camberAngle});
}
