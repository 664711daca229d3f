#pragma once

#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"

#include <vector>

/// A half-line in world space.
struct Ray {
    Vec3 origin{0.0f, 0.0f, 0.0f};
    /// Unit length.
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its node's forward axis, projecting onto the runtime's
/// screen (pixels, origin bottom-left; see Screen).
///
/// Headless nothing is drawn; the camera still answers where things are on the screen, which the
/// UI, touch steering and the object creator's aiming need. The main camera is the first enabled
/// camera on an active object that is marked `isMainCamera`, in the scene's look-up order.
class ViewCamera : public SceneComponent {
    GARAGE_COMPONENT(ViewCamera, SceneComponent);

public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Distances of the near and far clip planes in front of the camera, world units; nothing
    /// farther than `farClip` is drawn.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMainCamera = false;

    /// The main camera, or null.
    static ViewCamera* Main();
    /// Every enabled camera on an active object, in look-up order.
    static std::vector<ViewCamera*> AllCameras();

    /// Width over height of the screen.
    float aspect() const;
    /// The ray from the camera through a screen point (pixels), starting on the near plane.
    Ray ScreenPointToRay(Vec2 pixel) const;
    /// The screen point (pixels) of a world position, with z its depth in front of the camera in
    /// world units (negative behind the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
};
