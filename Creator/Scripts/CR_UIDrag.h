#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/ui/PointerHandlers.h"

class CR_Camera;

/// The screen area where the player drags to look around in the creator: drags over it turn the
/// creation camera (found on the first drag, inactive ones included).
class CR_UIDrag : public SceneComponent, public DragHandler, public EndDragHandler {
    GARAGE_COMPONENT(CR_UIDrag, SceneComponent);

public:
    void OnDrag(const PointerEventInfo& info) override;
    void OnEndDrag(const PointerEventInfo& info) override;

    /// Locks the cursor, or frees it when it is locked (bound to a control in the scene).
    void ToggleCursorLock();

    /// The camera the drags go to, once found.
    CR_Camera* FreeCameraController() const { return freeCameraController.Get(); }

private:
    Ref<CR_Camera> freeCameraController;
};
