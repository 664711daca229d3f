/*
 * Makes its changes in a single pass in OnStart and keeps no state, so entries added to the lists
 * afterwards have no effect.
 */
#include "Drone/Model/DroneLogic.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/DetailLevelGroup.h"
#include "platform/render/SurfaceRenderer.h"

namespace Ovrin::Drone::Model {

void DroneLogic::Describe(TypeBuilder<DroneLogic>& type) {
    type.Field("_lodGroup", &DroneLogic::_lodGroup)
        .Field("_renderers", &DroneLogic::_renderers)
        .Field("_disableObjects", &DroneLogic::_disableObjects);
}
GARAGE_REGISTER_COMPONENT_AS(DroneLogic, "Ovrin.Drone.Model.DroneLogic", OvrinDroneModelDroneLogic)

void DroneLogic::OnStart() {
    // Missing entries are skipped: the rest of the model is still made shadow-only.
    if (DetailLevelGroup* group = _lodGroup.Get()) {
        // Left on, the group would go on choosing by detail level which of the model's renderers
        // are drawn.
        group->SetEnabled(false);
    }
    for (const Ref<SceneObject>& object : _disableObjects) {
        if (SceneObject* target = object.Get()) {
            target->SetActive(false);
        }
    }
    for (const Ref<SurfaceRenderer>& renderer : _renderers) {
        if (SurfaceRenderer* target = renderer.Get()) {
            // The renderer itself stays enabled, because switching it off would take the shadow
            // away too.
            target->shadowMode = ShadowMode::ShadowsOnly;
        }
    }
}

} // namespace Ovrin::Drone::Model
