#pragma once

#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Vector.h"

class CR_InputManager;
class CR_SceneManager;
class SceneNode;
class ViewCamera;
struct PointerEventInfo;

/// The object creator's free-flying camera rig.
///
/// While the creator mode is on it steers an invisible target node ("TargetPosition") from the
/// creator's movement input and its look angles, keeps the target out of geometry with six short
/// sphere sweeps and inside a height band, and lets the rig's own node glide after the target
/// every frame (a fraction Δt·smoothing of the gap, the whole gap once that reaches 1). Its view
/// camera, `actualCamera`, is on while the mode is on and off otherwise. Looking is by screen
/// drags (CR_UIDrag) and, during a drag with the cursor locked, by the mouse.
///
/// Angles are Euler degrees: x pitch (positive tilts down), y yaw (positive turns right), z roll.
/// Moving forward follows the pitch, so looking down and moving forward descends. Time scale 0
/// stops the target and the glide; drags still turn the target.
class CR_Camera : public SceneComponent {
    GARAGE_COMPONENT(CR_Camera, SceneComponent);

public:
    /// The sweeps' sphere radius, and how far each sweep looks.
    static constexpr float kSweepRadius = 3.0f;
    /// How far LookAt puts the view from what it looks at.
    static constexpr float kLookAtDistance = 25.0f;

    /// The camera that renders the creator view, a child of the rig; required.
    Ref<ViewCamera> actualCamera;
    /// A screen drag is in progress; reset whenever the component is enabled or disabled.
    bool dragging = true;
    float inputVertical = 0.0f;
    float inputHorizontal = 0.0f;
    float inputElevation = 0.0f;
    /// The view's Euler angles: x pitch, y yaw, z roll.
    Vec3 inputMouse{0.0f, 0.0f, 0.0f};
    /// Yaw degrees per 10 pixels of horizontal drag.
    float orbitXSpeed = 1.0f;
    /// Pitch degrees per 10 pixels of vertical drag.
    float orbitYSpeed = 1.0f;
    /// The target node; made when missing.
    Ref<SceneObject> targetPosition;
    /// Target speed, units per second at full input.
    float speed = 20.0f;
    /// How fast the rig closes on the target (fraction per second).
    float smoothing = 1.0f;
    /// What the six sweeps collide with.
    LayerSet layerMask = LayerSet::All();
    /// Lowest and highest world height of the target.
    float minHeight = 5.0f;
    float maxHeight = 100.0f;

    /// Aims the view at `target` from 25 units away; the rig glides there over the next frames.
    void LookAt(const SceneNode& target);
    /// One drag step: turns the view by the step's pixel movement.
    void OnDrag(const PointerEventInfo& pointerData);
    /// The drag ended.
    void OnDragEnded(const PointerEventInfo& pointerData);

    /// The target's node (made when missing).
    SceneNode& TargetNode();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    CR_SceneManager& SceneManager();
    CR_InputManager& InputManager();
    void CreateTargetPosition();
    void Inputs();
    /// Pushes the target out of geometry along its six axes.
    void KeepTargetClear(SceneNode& target) const;

    Ref<CR_SceneManager> instance;
    Ref<CR_InputManager> inputManager;
};
