/*
 * Steers a separate target node from movement input and look angles, then eases the rig's own node
 * after it. OnFrame reads the input first, then turns, moves, unblocks and height-limits the
 * target before the rig follows. Drags, locked mouse movement and LookAt meet in inputMouse, which
 * OnFrame turns into the target's rotation, so a direct change to that rotation lasts only until
 * the next active frame.
 */
#include "Creator/Scripts/CR_Camera.h"

#include "Creator/Scripts/CR_InputManager.h"
#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/CursorLock.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ViewCamera.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/PointerEventInfo.h"

#include <algorithm>
#include <array>

void CR_Camera::Describe(TypeBuilder<CR_Camera>& type) {
    type.Field("actualCamera", &CR_Camera::actualCamera)
        .Field("dragging", &CR_Camera::dragging)
        .Field("inputVertical", &CR_Camera::inputVertical)
        .Field("inputHorizontal", &CR_Camera::inputHorizontal)
        .Field("inputElevation", &CR_Camera::inputElevation)
        .Field("inputMouse", &CR_Camera::inputMouse)
        .Field("orbitXSpeed", &CR_Camera::orbitXSpeed)
        .Field("orbitYSpeed", &CR_Camera::orbitYSpeed)
        .Field("targetPosition", &CR_Camera::targetPosition)
        .Field("speed", &CR_Camera::speed)
        .Field("smoothing", &CR_Camera::smoothing)
        .Field("layerMask", &CR_Camera::layerMask)
        .Field("minHeight", &CR_Camera::minHeight)
        .Field("maxHeight", &CR_Camera::maxHeight);
}
GARAGE_REGISTER_COMPONENT(CR_Camera)

CR_SceneManager& CR_Camera::SceneManager() {
    if (!IsAlive(instance)) {
        instance = &CR_SceneManager::Instance();
    }
    return *instance.Get();
}

CR_InputManager& CR_Camera::InputManager() {
    if (!IsAlive(inputManager)) {
        inputManager = &CR_InputManager::Instance();
    }
    return *inputManager.Get();
}

void CR_Camera::CreateTargetPosition() {
    if (IsAlive(targetPosition)) {
        return;
    }
    SceneObject& target = CreateSceneObject("TargetPosition", &Node());
    target.Node().localPosition = Vec3(0.0f);
    target.Node().localRotation = IdentityRotation();
    targetPosition = &target;
}

SceneNode& CR_Camera::TargetNode() {
    CreateTargetPosition();
    return targetPosition->Node();
}

void CR_Camera::OnEnable() {
    SceneNode& target = TargetNode();
    // Detached with its world pose kept, because a target that stayed the rig's child would move
    // along with the rig and the gap would never close.
    target.SetParent(nullptr, true);
    target.SetPositionAndRotation(Node().position(), Node().rotation());
    // The angles start from the rig's present view, otherwise the first frame would turn the
    // target to stale angles.
    inputMouse = Node().eulerAngles();
    dragging = false;
}

void CR_Camera::OnDisable() { dragging = false; }

void CR_Camera::OnDestroy() {
    // The target is the rig's own, even though it stands at the scene's root.
    DestroyObject(targetPosition);
}

void CR_Camera::Inputs() {
    const CR_Inputs& inputs = InputManager().inputs;
    inputVertical = inputs.verticalInput;
    inputHorizontal = inputs.horizontalInput;
    inputElevation = inputs.elevationInput;
    if (dragging && CursorLock::Current().state != CursorLockState::None) {
        inputMouse.x -= inputs.mouseInput.x;
        inputMouse.y += inputs.mouseInput.y;
    }
}

void CR_Camera::OnFrame() {
    SceneObject* view = actualCamera.Get() != nullptr ? &actualCamera->Object() : nullptr;
    if (!SceneManager().creatorActiveNow) {
        if (view != nullptr) {
            view->SetActive(false);
        }
        return;
    }
    if (view != nullptr) {
        view->SetActive(true);
    }
    Inputs();

    SceneNode& target = TargetNode();
    target.SetRotation(RotationFromEuler(inputMouse));
    const float deltaTime = Clock().deltaTime;
    // The turn comes first, so this frame's movement already follows the new view direction.
    target.Translate(Vec3(inputHorizontal, inputElevation, inputVertical) * (speed * deltaTime));
    KeepTargetClear(target);

    Vec3 position = target.position();
    // The height band is applied after the sweeps and therefore wins over a push that would leave
    // it.
    if (position.y > maxHeight) {
        position.y = maxHeight;
    }
    if (position.y < minHeight) {
        position.y = minHeight;
    }
    target.SetPosition(position);

    // With a frame of 0.02 s and smoothing 1, t is 0.02, so a gap of 10 units shrinks by 0.2.
    const float t = std::clamp(deltaTime * smoothing, 0.0f, 1.0f);
    const Vec3 rigPosition = Node().position();
    Node().SetPositionAndRotation(rigPosition + (position - rigPosition) * t,
                                  RotationLerp(Node().rotation(), target.rotation(), deltaTime * smoothing));
}

void CR_Camera::KeepTargetClear(SceneNode& target) const {
    const std::array<Vec3, 6> directions{target.forward(), target.right(), -target.right(),
                                         -target.forward(), -target.up(), target.up()};
    for (const Vec3& direction : directions) {
        RayHit hit;
        if (SweepSphere(target.position(), kSweepRadius, direction, hit, kSweepRadius, layerMask)) {
            // A hit at distance 1 moves the target 2 units along the surface normal, back to the
            // full radius of 3. The next sweep starts from the pushed position, so the order of
            // directions matters.
            target.SetPosition(target.position() + hit.normal * (kSweepRadius - hit.distance));
        }
    }
}

void CR_Camera::OnDrag(const PointerEventInfo& pointerData) {
    dragging = true;
    // At speed 1, a 50 pixel drag adds 5 degrees of yaw. Pitch is subtracted, so a positive
    // delta.y tilts the view up.
    inputMouse.y += pointerData.delta.x * orbitXSpeed / 10.0f;
    inputMouse.x -= pointerData.delta.y * orbitYSpeed / 10.0f;
}

void CR_Camera::OnDragEnded(const PointerEventInfo&) { dragging = false; }

void CR_Camera::LookAt(const SceneNode& target) {
    SceneNode& node = TargetNode();
    const Vec3 looked = target.position();
    node.LookAt(looked);
    node.SetPosition(looked - node.forward() * kLookAtDistance);
    // Without this copy the next frame would turn the target back to the old angles.
    inputMouse = node.eulerAngles();
}
