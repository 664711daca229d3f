#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"

class OnScreenJoystick;

namespace Ovrin::Drone {

class DragPanel;
class DroneController;

/// The drone's controls: the three sticks feed the flight model and the zoom every frame, and the
/// look input is scaled by the field of view so that a drag turns the view as far on screen
/// whatever the zoom.
///
/// Every frame: the movement stick strafes (horizontal) and moves forward and back (vertical), the
/// height stick climbs; the zoom stick moves the zoom target by `_fovSensivity` degrees per second
/// at full deflection, within `_minFov`..`_maxFov`, and the lens of the drone mode's camera rig
/// moves a `_fovSmoothness` × Δt share of the way toward it. A field of view set by other means is
/// therefore pulled back toward the zoom target. The zoom target starts at the lens's field of
/// view each time the component is enabled.
class MovementInput : public SceneComponent {
    GARAGE_COMPONENT(MovementInput, SceneComponent);

public:
    /// The drone it steers; required.
    Ref<DroneController> _controller;
    /// The look surface whose sensitivity SetLookSensivity sets.
    Ref<DragPanel> _dragPanel;
    /// Horizontal movement; required.
    Ref<OnScreenJoystick> _movementJoystick;
    /// Climb (its vertical axis); required.
    Ref<OnScreenJoystick> _heightJoystick;
    /// Zoom (its vertical axis: up widens); required.
    Ref<OnScreenJoystick> _fovJoystick;
    /// Degrees of field of view per second at full deflection.
    float _fovSensivity = 40.0f;
    /// Rate at which the lens follows the zoom target (fraction per second).
    float _fovSmoothness = 4.0f;
    float _minFov = 20.0f;
    float _maxFov = 100.0f;

    /// The zoom target in degrees (run-time state; script state "targetFov").
    float targetFov = 0.0f;
    float ZoomTarget() const { return targetFov; }

    /// The look input of the drag panel: both components scaled by field of view / 60, then
    /// handed to the drone's Rotate.
    void Rotate(Vec2 rotation);
    /// The drone's acceleration per unit of input.
    void SetMoveSpeed(float value);
    /// The drag panel's factor from pixels to look input.
    void SetLookSensivity(float value);

private:
    void OnEnable() override;
    void OnFrame() override;
};

} // namespace Ovrin::Drone
