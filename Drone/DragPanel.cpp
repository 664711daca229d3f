/*
 * Scales each drag step and raises OnDragged with the result, keeping nothing between steps: at a
 * factor of 0.6, (10, -5) becomes (6, -3).
 */
#include "Drone/DragPanel.h"

#include "platform/core/TypeBuilder.h"

namespace Ovrin::Drone {

void DragPanel::Describe(TypeBuilder<DragPanel>& type) {
    type.Field("lookSensivity", &DragPanel::lookSensivity).Field("OnDragged", &DragPanel::OnDragged);
}
GARAGE_REGISTER_COMPONENT_AS(DragPanel, "Ovrin.Drone.DragPanel", OvrinDroneDragPanel)

void DragPanel::OnDrag(const PointerEventInfo& info) {
    OnDragged.Invoke(Vec2(lookSensivity * info.delta.x, lookSensivity * info.delta.y));
}

} // namespace Ovrin::Drone
