/*
 * Keeps one registered manager and routes the static Enable and Disable to its Enter and Leave.
 * OnCreate registers it, so calls made before then find no instance and do nothing. The setters
 * write straight through to the rig's lens or the controller and store nothing here. Each
 * reference is checked on its own, so a missing canvas does not keep the drone from switching on.
 */
#include "Drone/DroneManager.h"

#include "Drone/DroneController.h"
#include "platform/core/SceneNode.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/CameraRig.h"
#include "platform/ui/UiCanvas.h"

namespace Ovrin::Drone {

namespace {

// A reference rather than a pointer: a manager that goes with its scene reads as none.
Ref<DroneManager>& CurrentInstance() {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different files are initialised.
    static Ref<DroneManager> current;
    return current;
}

} // namespace

void DroneManager::Describe(TypeBuilder<DroneManager>& type) {
    type.Field("drone", &DroneManager::drone_)
        .Field("canvas", &DroneManager::canvas)
        .Field("virtualCamera", &DroneManager::virtualCamera)
        .Operation("SetFoV", &DroneManager::SetFoV)
        .Operation("SetSpeed", &DroneManager::SetSpeed)
        .Operation("SetTilt", &DroneManager::SetTilt)
        .ExecutionOrder(kExecutionOrder);
}
GARAGE_REGISTER_COMPONENT_AS(DroneManager, "Ovrin.Drone.DroneManager", OvrinDroneManager)

DroneManager* DroneManager::instance() {
    return CurrentInstance().Get();
}

void DroneManager::OnCreate() {
    CurrentInstance() = this;
}

void DroneManager::Enable(Vec3 startPosition) {
    if (DroneManager* manager = instance()) {
        manager->Enter(startPosition);
    }
}

void DroneManager::Disable() {
    if (DroneManager* manager = instance()) {
        manager->Leave();
    }
}

void DroneManager::Enter(Vec3 startPosition) {
    if (DroneController* controller = drone_.Get()) {
        controller->Object().SetActive(true);
        controller->Node().SetPosition(startPosition);
        // The body gets the start point as well as the node, so the two agree on where the drone
        // is. Only the position is set here, not the velocity or the look targets.
        if (PhysicsBody* body = controller->rb.Get()) {
            body->SetPosition(startPosition);
        }
    }
    if (UiCanvas* controls = canvas.Get()) {
        controls->Object().SetActive(true);
    }
    // Raised last, so listeners find the drone placed and the canvas on. It is raised even when
    // either reference is empty.
    OnStateChanged.Invoke(true);
}

void DroneManager::Leave() {
    if (DroneController* controller = drone_.Get()) {
        controller->Object().SetActive(false);
    }
    if (UiCanvas* controls = canvas.Get()) {
        controls->Object().SetActive(false);
    }
    OnStateChanged.Invoke(false);
}

void DroneManager::SetFoV(float fov) {
    if (CameraRig* rig = virtualCamera.Get()) {
        // An enabled MovementInput eases this same value toward its own target, so a setting made
        // here holds only while that component is not running.
        rig->lens.fieldOfView = fov;
    }
}

void DroneManager::SetSpeed(float value) {
    if (DroneController* controller = drone_.Get()) {
        // Move multiplies by the acceleration as each sample arrives, so input already gathered
        // for the next physics step keeps the old value.
        controller->acceleration = value;
    }
}

void DroneManager::SetTilt(float value) {
    if (CameraRig* rig = virtualCamera.Get()) {
        rig->lens.roll = -value;
    }
}

} // namespace Ovrin::Drone
