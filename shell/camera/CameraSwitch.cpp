/*
 * Drives one camera's node from two sides: a routine that glides it to a preset, and a frame step
 * that orbits it about a target. Each preset button leads to OnButtonPress, which replaces the
 * running glide and sets isOrbiting. OnFrame then applies the automatic turn first and the finger
 * drag second, and both do nothing unless isOrbiting is set and the camera and target are alive.
 * The drag keeps its own state, isDragging and lastTouchPosition, between frames.
 */
#include "shell/camera/CameraSwitch.h"

#include "platform/core/SceneObject.h"
#include "platform/input/DeviceInput.h"
#include "platform/math/Rotation.h"
#include "platform/render/ViewCamera.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/PushButton.h"

#include <algorithm>

void CameraSwitch::CameraPosition::Describe(TypeBuilder<CameraPosition>& type) {
    type.Field("button", &CameraPosition::button)
        .Field("position", &CameraPosition::position)
        .Field("rotation", &CameraPosition::rotation)
        .Field("isOrbitMode", &CameraPosition::isOrbitMode);
}
GARAGE_REGISTER_RECORD_AS(CameraSwitch::CameraPosition, "CameraPosition", CameraPosition)

void CameraSwitch::Describe(TypeBuilder<CameraSwitch>& type) {
    type.Field("targetCamera", &CameraSwitch::targetCamera)
        .Field("orbitTarget", &CameraSwitch::orbitTarget)
        .Field("orbitSpeed", &CameraSwitch::orbitSpeed)
        .Field("swipeSpeed", &CameraSwitch::swipeSpeed)
        .Field("positions", &CameraSwitch::positions)
        .Field("moveDuration", &CameraSwitch::moveDuration)
        .State("isOrbiting", &CameraSwitch::IsOrbiting)
        .State("isDragging", &CameraSwitch::IsDragging);
}
GARAGE_REGISTER_COMPONENT(CameraSwitch)

void CameraSwitch::OnStart() {
    for (const CameraPosition& preset : positions) {
        if (PushButton* button = preset.button.Get()) {
            // The listener holds its own copy of the preset, so changing `positions` after the
            // start does not alter what a bound button does.
            button->clicked.AddListener([this, preset] { OnButtonPress(preset); });
        }
    }
}

void CameraSwitch::OnButtonPress(const CameraPosition& pos) {
    // The previous glide has to stop first, or two routines would write the same node's pose in
    // every frame. Glide reads its start pose from the node, so a press in mid-glide continues
    // from where the camera is.
    if (currentCoroutine.IsSet()) {
        StopRoutine(currentCoroutine);
    }
    isOrbiting = pos.isOrbitMode;
    currentCoroutine = StartRoutine(pos.isOrbitMode ? MoveToOrbitPosition(pos) : MoveCamera(pos));
}

Routine CameraSwitch::MoveCamera(CameraPosition pos) {
    return Glide(pos);
}

Routine CameraSwitch::MoveToOrbitPosition(CameraPosition pos) {
    return Glide(pos);
}

// The preset is taken by value because the routine outlives the call that creates it; a reference
// could dangle by the time it resumes.
Routine CameraSwitch::Glide(CameraPosition pos) {
    // A scene without its camera has nothing to move.
    ViewCamera* camera = targetCamera.Get();
    if (camera == nullptr) {
        co_return;
    }
    SceneNode& node = camera->Node();
    const Vec3 startPosition = node.position();
    const Rotation startRotation = node.rotation();
    const Vec3 targetPosition = pos.position;
    const Rotation targetRotation = RotationFromEuler(pos.rotation);
    // A moveDuration of 0 or less skips the loop: the camera jumps to the target and the division
    // below never meets a zero.
    float elapsed = 0.0f;
    // The elapsed time grows after the pose is set, so the first step shows the start pose and the
    // snap below always follows the last interpolated frame.
    while (elapsed < moveDuration) {
        const float t = std::clamp(elapsed / moveDuration, 0.0f, 1.0f);
        // Smoothstep eases in and out. With a duration of 1.5, an elapsed time of 0.375 gives t =
        // 0.25 and s = 0.0625 * 2.5 = 0.15625, while half the time gives exactly half the way.
        const float s = t * t * (3.0f - 2.0f * t);
        node.SetPositionAndRotation(startPosition + (targetPosition - startPosition) * s,
                                    RotationLerp(startRotation, targetRotation, s));
        elapsed += Clock().deltaTime;
        co_await WaitNextFrame();
        // The camera may be destroyed during the wait, which would leave `node` dangling, so this
        // check must come before the node is used again.
        if (!IsAlive(targetCamera)) {
            co_return;
        }
    }
    node.SetPositionAndRotation(targetPosition, targetRotation);
}

void CameraSwitch::OnFrame() {
    OrbitTurn();
    HandleTouchInput();
}

// Dereferences both references unchecked, so callers must have tested them with IsAlive. The axis
// passes through the target, so a turn keeps the camera's distance from it.
void CameraSwitch::TurnAroundTarget(Vec3 axis, float degrees) {
    SceneNode& node = targetCamera->Node();
    node.RotateAround(orbitTarget->Node().position(), axis, degrees);
}

void CameraSwitch::OrbitTurn() {
    if (!isOrbiting || !IsAlive(orbitTarget) || !IsAlive(targetCamera)) {
        return;
    }
    // At a speed of 50 and a frame of 0.02 seconds this is a turn of 1 degree.
    TurnAroundTarget(WorldUp, orbitSpeed * Clock().deltaTime);
    targetCamera->Node().LookAt(orbitTarget->Node().position());
}

void CameraSwitch::HandleTouchInput() {
    if (!isOrbiting || !IsAlive(orbitTarget) || !IsAlive(targetCamera) || Input().touchCount() != 1) {
        return;
    }
    const TouchPoint& touch = Input().GetTouch(0);
    switch (touch.phase) {
    case TouchPhase::Began:
        isDragging = true;
        // The first move is measured from this point; without it the delta would start from an
        // older touch and the camera would leap.
        lastTouchPosition = touch.position;
        break;
    case TouchPhase::Moved:
        if (isDragging) {
            const Vec2 delta = touch.position - lastTouchPosition;
            lastTouchPosition = touch.position;
            // A sideways move of 100 pixels at a swipeSpeed of 0.2 turns the camera 20 degrees.
            TurnAroundTarget(WorldUp, delta.x * swipeSpeed);
            // The right axis is read after the sideways turn, so the two turns compose.
            TurnAroundTarget(targetCamera->Node().right(), -delta.y * swipeSpeed);
            targetCamera->Node().LookAt(orbitTarget->Node().position());
        }
        break;
    case TouchPhase::Stationary:
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        isDragging = false;
        break;
    }
}
