/*
 * Turns stick and drag input into calls on the controller and changes to the lens. OnFrame handles
 * the sticks, while Rotate takes look input whenever it is called. The controller and sticks are
 * this component's own references, but the lens is looked up through DroneManager's instance on
 * each use. Of the zoom, only targetFov is kept here between frames.
 */
#include "Drone/MovementInput.h"

#include "Drone/DragPanel.h"
#include "Drone/DroneController.h"
#include "Drone/DroneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/CameraRig.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>

namespace Ovrin::Drone {

namespace {

/// The lens of the drone mode's camera rig, or null.
RigLens* DroneLens() {
    DroneManager* manager = DroneManager::instance();
    CameraRig* rig = manager != nullptr ? manager->virtualCamera.Get() : nullptr;
    // The pointer leads into the rig, so callers fetch it anew instead of keeping it beyond the
    // rig's life.
    return rig != nullptr ? &rig->lens : nullptr;
}

} // namespace

void MovementInput::Describe(TypeBuilder<MovementInput>& type) {
    type.Field("_controller", &MovementInput::_controller)
        .Field("_dragPanel", &MovementInput::_dragPanel)
        .Field("_movementJoystick", &MovementInput::_movementJoystick)
        .Field("_heightJoystick", &MovementInput::_heightJoystick)
        .Field("_fovJoystick", &MovementInput::_fovJoystick)
        .Field("_fovSensivity", &MovementInput::_fovSensivity)
        .Field("_fovSmoothness", &MovementInput::_fovSmoothness)
        .Field("_minFov", &MovementInput::_minFov)
        .Field("_maxFov", &MovementInput::_maxFov)
        .Operation("Rotate", &MovementInput::Rotate)
        .Operation("SetMoveSpeed", &MovementInput::SetMoveSpeed)
        .Operation("SetLookSensivity", &MovementInput::SetLookSensivity)
        .State("targetFov", &MovementInput::ZoomTarget);
}
GARAGE_REGISTER_COMPONENT_AS(MovementInput, "Ovrin.Drone.MovementInput", OvrinDroneMovementInput)

void MovementInput::OnEnable() {
    if (const RigLens* lens = DroneLens()) {
        // Without a lens the target keeps its last value, at first 0, which OnFrame's clamp then
        // lifts to _minFov.
        targetFov = lens->fieldOfView;
    }
}

void MovementInput::OnFrame() {
    DroneController* controller = _controller.Get();
    const OnScreenJoystick* move = _movementJoystick.Get();
    const OnScreenJoystick* height = _heightJoystick.Get();
    const OnScreenJoystick* zoom = _fovJoystick.Get();
    RigLens* lens = DroneLens();
    // All or nothing: one missing stick, or no lens, stops movement as well as zoom.
    if (controller == nullptr || move == nullptr || height == nullptr || zoom == nullptr || lens == nullptr) {
        return;
    }
    // Full deflection on two axes, such as (1, 0, 1), has length 1.41; Move cuts it back to 1, so
    // diagonals are no faster.
    controller->Move(Vec3(move->horizontal(), height->vertical(), move->vertical()));

    const float dt = Clock().deltaTime;
    // A full push at the default 40 adds 0.8 degrees in a 0.02 s frame. Clamping the stored target
    // means a stick held at the limit builds up no excess to undo.
    targetFov = std::clamp(targetFov + zoom->vertical() * _fovSensivity * dt, _minFov, _maxFov);
    // The share is capped at 1 so a long frame lands on the target instead of passing it. With
    // rate 4 and 0.02 s it is 0.08: a lens at 60 with target 70 moves to 60.8.
    lens->fieldOfView += (targetFov - lens->fieldOfView) * std::clamp(_fovSmoothness * dt, 0.0f, 1.0f);
}

void MovementInput::Rotate(Vec2 rotation) {
    DroneController* controller = _controller.Get();
    const RigLens* lens = DroneLens();
    if (controller == nullptr || lens == nullptr) {
        return;
    }
    // Field of view / 60: a drag at a narrow zoom turns the view less, so it keeps pace on screen.
    const float k = lens->fieldOfView * 0.2f / 12.0f;
    // At 60 degrees k is 1; at 30 it is 0.5, so an input of 10 turns the target by 5 degrees.
    controller->Rotate(rotation * k);
}

void MovementInput::SetMoveSpeed(float value) {
    if (DroneController* controller = _controller.Get()) {
        controller->acceleration = value;
    }
}

void MovementInput::SetLookSensivity(float value) {
    if (DragPanel* panel = _dragPanel.Get()) {
        panel->lookSensivity = value;
    }
}

} // namespace Ovrin::Drone
