#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector.h"
#include "platform/routines/Routine.h"

#include <vector>

class PushButton;
class SceneObject;
class ViewCamera;

/// Moves one camera between the scene's preset poses, one button per preset: a press glides the
/// camera there over `moveDuration` seconds of scaled time (smoothstep), then snaps it exactly on.
///
/// An orbit preset also switches the orbit mode on, at the press: every frame the camera turns
/// about the vertical axis through `orbitTarget` and faces it, and a one-finger drag turns it
/// further, sideways and up or down, by pixels (so a drag still turns it during a pause). Any
/// other preset switches the mode off. The frame step runs before routines resume, so while a
/// glide runs its pose wins over the orbit of the same frame.
class CameraSwitch : public SceneComponent {
    GARAGE_COMPONENT(CameraSwitch, SceneComponent);

public:
    /// One preset pose and the button that selects it.
    struct CameraPosition {
        GARAGE_RECORD(CameraPosition);

        /// A preset without a button can never be selected.
        Ref<PushButton> button;
        /// World position of the camera.
        Vec3 position{0.0f, 0.0f, 0.0f};
        /// World rotation as Euler angles in degrees.
        Vec3 rotation{0.0f, 0.0f, 0.0f};
        /// Selecting this preset switches the orbit mode on (true) or off (false).
        bool isOrbitMode = false;
    };

    /// The camera whose node moves; required.
    Ref<ViewCamera> targetCamera;
    /// The object whose node the camera orbits and faces; without it there is no orbit and no drag.
    Ref<SceneObject> orbitTarget;
    /// Automatic orbit turn, degrees per second of scaled time.
    float orbitSpeed = 50.0f;
    /// Drag turn, degrees per pixel.
    float swipeSpeed = 0.2f;
    /// The presets, in the order their buttons are bound.
    std::vector<CameraPosition> positions;
    /// Length of a glide in seconds of scaled time.
    float moveDuration = 1.5f;

    /// True while the orbit mode is on.
    bool IsOrbiting() const { return isOrbiting; }
    /// True while a one-finger drag that began while orbiting goes on.
    bool IsDragging() const { return isDragging; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnButtonPress(const CameraPosition& pos);
    // The two glides are the same; the names say which kind of preset is being reached.
    Routine MoveCamera(CameraPosition pos);
    Routine MoveToOrbitPosition(CameraPosition pos);
    Routine Glide(CameraPosition pos);
    void OrbitTurn();
    void HandleTouchInput();
    /// Turns the camera about `axis` through the target by `degrees`.
    void TurnAroundTarget(Vec3 axis, float degrees);

    bool isOrbiting = false;
    RoutineHandle currentCoroutine;
    Vec2 lastTouchPosition{0.0f, 0.0f};
    bool isDragging = false;
};
