#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/render/RigLens.h"

class ViewCamera;

/// A virtual camera: a pose (its own node) and a lens that a real camera takes over.
///
/// Every frame the live rig of a camera puts the camera at the rig's world position and rotation,
/// turned by the lens's roll about the viewing direction, and gives it the lens's field of view.
/// A rig drives `camera` when that is set, else the scene's main camera (ViewCamera::Main). Of the
/// rigs that are enabled on active objects and drive the same camera, the one with the highest
/// `priority` is live (the first in look-up order on a tie); the others leave the camera alone,
/// and a camera with no live rig keeps whatever pose it was given last.
///
/// Rigs run after every behaviour of default execution order in the frame step, so a lens
/// changed by a behaviour in a frame shows on the camera at the end of that frame. Where the rig
/// itself sits (a child of what it follows, or moved by a behaviour) is scene data.
class CameraRig : public SceneComponent {
    GARAGE_COMPONENT(CameraRig, SceneComponent);

public:
    /// Where rigs run within the frame step: after the behaviours that move them or their lens.
    static constexpr int kExecutionOrder = 1000;

    RigLens lens;
    /// Among the rigs of one camera, the highest is live.
    int priority = 10;
    /// The camera this rig drives; none means the main camera.
    Ref<ViewCamera> camera;

    /// The lens's field of view and roll, as scripts read them (states "fieldOfView" and "roll").
    float fieldOfView() const { return lens.fieldOfView; }
    float roll() const { return lens.roll; }

    /// The camera the rig drives now (`camera`, else the main camera), or null.
    ViewCamera* DrivenCamera() const;
    /// True when this rig is the one driving its camera now.
    bool IsLive() const;
    /// Puts the driven camera at the rig's pose and lens at once; nothing when the rig is not live.
    void ApplyToCamera() const;

private:
    void OnFrame() override;
};
