/*
 * Passes drag steps and drag ends over a screen area on to the scene's creation camera, and
 * toggles the cursor lock on request. OnDrag finds the camera and keeps it; OnEndDrag uses only
 * what OnDrag found.
 */
#include "Creator/Scripts/CR_UIDrag.h"

#include "Creator/Scripts/CR_Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/CursorLock.h"

void CR_UIDrag::Describe(TypeBuilder<CR_UIDrag>& type) {
    type.Operation("ToggleCursorLock", &CR_UIDrag::ToggleCursorLock);
}
GARAGE_REGISTER_COMPONENT(CR_UIDrag)

void CR_UIDrag::OnDrag(const PointerEventInfo& info) {
    // A kept camera that has since been destroyed fails this test too, so the next drag searches
    // again.
    if (!IsAlive(freeCameraController)) {
        freeCameraController = FindFirstInScene<CR_Camera>(true);
    }
    if (CR_Camera* camera = freeCameraController.Get()) {
        camera->OnDrag(info);
    }
}

void CR_UIDrag::OnEndDrag(const PointerEventInfo& info) {
    if (CR_Camera* camera = freeCameraController.Get()) {
        camera->OnDragEnded(info);
    }
}

void CR_UIDrag::ToggleCursorLock() {
    CursorLockState& state = CursorLock::Current().state;
    state = state == CursorLockState::Locked ? CursorLockState::None : CursorLockState::Locked;
}
