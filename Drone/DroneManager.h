#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"
#include "platform/ui/ListenerEvent.h"

class CameraRig;
class UiCanvas;

namespace Ovrin::Drone {

class DroneController;

/// The drone mode's single instance: entering and leaving the mode, the state event, and the
/// lens and speed setters of its sliders.
///
/// Each manager makes itself the instance when it is created (the last one created wins); it runs
/// before the other components of the drone mode (execution order −50), so the instance exists
/// when their enable callbacks run in the same scene. Entering switches the drone on, puts it at
/// the start point, switches the control canvas on and raises `OnStateChanged(true)`; leaving
/// switches the drone and the canvas off and raises `OnStateChanged(false)`. Neither state is
/// remembered, and nothing is raised at scene start.
class DroneManager : public SceneComponent {
    GARAGE_COMPONENT(DroneManager, SceneComponent);

public:
    static constexpr int kExecutionOrder = -50;

    /// The mode's instance, or null when none exists.
    static DroneManager* instance();

    /// Raised with true on entering and false on leaving the mode; listeners run in the order
    /// they were added.
    ListenerEventOf<bool> OnStateChanged;

    /// The drone; required.
    DroneController* drone() const { return drone_.Get(); }
    /// The drone's control canvas; required.
    Ref<UiCanvas> canvas;
    /// The rig that shows the drone's view; its lens carries the field of view and roll; required.
    Ref<CameraRig> virtualCamera;

    /// Enters the mode with the drone at `startPosition` (again while on: moves the drone and
    /// raises the event again). Nothing happens without an instance.
    static void Enable(Vec3 startPosition);
    /// Leaves the mode. Nothing happens without an instance.
    static void Disable();

    /// The lens's field of view, at once and unlimited.
    void SetFoV(float fov);
    /// The drone's acceleration per unit of input.
    void SetSpeed(float value);
    /// Rolls the view by −value degrees.
    void SetTilt(float value);

private:
    void OnCreate() override;
    void Enter(Vec3 startPosition);
    void Leave();

    Ref<DroneController> drone_;
};

} // namespace Ovrin::Drone
