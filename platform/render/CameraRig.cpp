/*
 * Picks, for each camera, the one rig that may drive it and copies that rig's pose and lens onto
 * it every frame. Each rig decides for itself by comparing its priority with its rivals', so no
 * shared record of the live rig exists to go stale.
 */
#include "platform/render/CameraRig.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Rotation.h"
#include "platform/render/ViewCamera.h"

void CameraRig::Describe(TypeBuilder<CameraRig>& type) {
    type.Field("lens", &CameraRig::lens)
        .Field("priority", &CameraRig::priority)
        .Field("camera", &CameraRig::camera)
        .State("fieldOfView", &CameraRig::fieldOfView)
        .State("roll", &CameraRig::roll)
        .ExecutionOrder(kExecutionOrder);
}

ViewCamera* CameraRig::DrivenCamera() const {
    if (ViewCamera* configured = camera.Get()) {
        return configured;
    }
    return ViewCamera::Main();
}

bool CameraRig::IsLive() const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    ViewCamera* driven = DrivenCamera();
    if (driven == nullptr) {
        return false;
    }
    bool before = true; // `other` comes earlier in look-up order than this rig
    for (const CameraRig* other : FindAllInScene<CameraRig>()) {
        if (other == this) {
            before = false;
            continue;
        }
        if (!other->enabled() || other->DrivenCamera() != driven) {
            continue;
        }
        // With priorities 10, 10 and 5 in look-up order, the first rig wins: the second meets an
        // equal while `before` is still true, the first only after it turned false.
        if (other->priority > priority || (other->priority == priority && before)) {
            return false;
        }
    }
    return true;
}

void CameraRig::ApplyToCamera() const {
    if (!IsLive()) {
        return;
    }
    // IsLive has already ruled out a null camera.
    ViewCamera& driven = *DrivenCamera();
    driven.Node().SetPositionAndRotation(Node().position(),
                                         Node().rotation() * RotationFromEuler(0.0f, 0.0f, lens.roll));
    driven.fieldOfView = lens.fieldOfView;
}

void CameraRig::OnFrame() {
    ApplyToCamera();
}

GARAGE_REGISTER_COMPONENT(CameraRig)
