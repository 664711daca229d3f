#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/ui/ListenerEvent.h"

class UiGroup;

namespace Ovrin::Drone {

class DroneManager;

/// A UI group that follows the drone mode: while this component is enabled it listens to the
/// drone mode's state event and shows its group (alpha 1) when the event's state is its own mode,
/// else hides it (alpha 0). Only the alpha changes.
///
/// It listens only while enabled, so a state component on the drone's control canvas hears the
/// entering (the canvas is switched on before the event) but not the leaving, and keeps alpha 1
/// for the next time.
class DroneCanvasState : public SceneComponent {
    GARAGE_COMPONENT(DroneCanvasState, SceneComponent);

public:
    /// True: the group belongs to the drone mode; false: to the driving view.
    bool _isForDrone = false;
    /// The group whose alpha follows the mode; required.
    Ref<UiGroup> _canvasGroup;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStateChanged(bool state);

    Ref<DroneManager> manager_;
    Listener listener_;
};

} // namespace Ovrin::Drone
