/*
 * Ties the life of one clone to the enabled state: OnEnable makes it and stores it in _drone,
 * OnFrame moves it, and OnDisable destroys it and clears the reference. The later callbacks reach
 * it through LiveCopy, so they cope with an empty or dying copy.
 */
#include "Drone/Model/DroneModel.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SurfaceRenderer.h"

namespace Ovrin::Drone::Model {

namespace {

/// The copy, unless it is gone or on its way out.
SceneObject* LiveCopy(const Ref<SceneObject>& copy) {
    SceneObject* object = copy.Get();
    // A reference can still resolve while its object is being destroyed; the second test keeps
    // such a copy from being moved or destroyed again.
    return object != nullptr && !object->IsDestroyed() ? object : nullptr;
}

} // namespace

void DroneModel::Describe(TypeBuilder<DroneModel>& type) {
    type.Field("_dronePrefab", &DroneModel::_dronePrefab);
}
GARAGE_REGISTER_COMPONENT_AS(DroneModel, "Ovrin.Drone.Model.DroneModel", OvrinDroneModelDroneModel)

void DroneModel::OnEnable() {
    const SceneObject* prefab = _dronePrefab.Get();
    if (prefab == nullptr) {
        return;
    }
    SceneObject& copy = CloneObject(*prefab, Node().position(), Node().rotation());
    _drone = &copy;
    for (SurfaceRenderer* renderer :
         copy.FindComponentsInChildren<SurfaceRenderer>(/*includeInactive=*/false)) {
        renderer->shadowMode = ShadowMode::ShadowsOnly;
    }
}

void DroneModel::OnFrame() {
    if (SceneObject* copy = LiveCopy(_drone)) {
        SceneNode& node = copy->Node();
        node.SetPosition(Node().position());
        // Pitch and roll are dropped: (30, 90, 0) becomes (0, 90, 0). The clone starts with the
        // full rotation and is levelled by the first of these calls.
        node.SetEulerAngles(Vec3(0.0f, Node().eulerAngles().y, 0.0f));
    }
}

void DroneModel::OnDisable() {
    if (SceneObject* copy = LiveCopy(_drone)) {
        DestroyObject(*copy);
    }
    _drone.Reset();
}

} // namespace Ovrin::Drone::Model
