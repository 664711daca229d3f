#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Colour.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"
#include "platform/render/MaterialProperty.h"

#include <string>
#include <vector>

class CollisionShape;
class CR_SceneManager;
class SurfaceRenderer;

/// The component of every placeable object and every catalogue template of the object creator:
/// who owns the object, its catalogue name, and the pose the creator drives (a target pose plus
/// an offset pose).
///
/// Every frame the object's world position is `targetPosition + offsetPosition` and its world
/// rotation `targetRotation * offsetRotation` (the offset turns inside the target's frame); nothing
/// else moves its node. While it is the scene manager's held object it shows `highlightedColor` on
/// material slot `materialIndex` of its renderer's own copies, and its collision shapes are off, so
/// aim rays pass through it and it pushes nothing; both come back the frame after it is let go.
class CR_Object : public SceneComponent {
    GARAGE_COMPONENT(CR_Object, SceneComponent);

public:
    /// The creator that owns the object; "" for templates and objects the scene places itself.
    std::string owner;
    /// The catalogue name, written into save records and looked up on load.
    std::string objectName;
    /// The renderer whose material shows the highlight; found at creation when not set.
    Ref<SurfaceRenderer> meshRenderer;
    /// The material slot that shows the highlight; -1 switches the highlight off.
    int materialIndex = 0;
    /// The slot's colour as read at creation.
    Colour defaultColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The object may be picked up again after it was placed.
    bool editable = true;
    /// The object is the creator's held object (set every frame).
    bool selected = false;
    /// The material colour property that the highlight reads and writes.
    std::string diffuseColorShaderID = "_Color";
    /// The slot's colour while the object is held: opaque yellow.
    Colour highlightedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Vec3 targetPosition{0.0f, 0.0f, 0.0f};
    Rotation targetRotation = IdentityRotation();
    /// Added to targetPosition; holds the object's raise.
    Vec3 offsetPosition{0.0f, 0.0f, 0.0f};
    /// Applied after targetRotation.
    Rotation offsetRotation = IdentityRotation();
    /// The object's collision shapes, switched off while it is held.
    std::vector<Ref<CollisionShape>> colliders;

    /// Sets `targetPosition`.
    void SetPosition(Vec3 moveTo);
    /// Sets `targetRotation`.
    void SetRotation(Rotation rotateTo);
    /// Adds `moveTo` to `offsetPosition` (it does not replace it).
    void SetOffsetPosition(Vec3 moveTo);
    /// Turns `offsetRotation` further by `rotateTo`, in the offset's own frame.
    void SetOffsetRotation(Rotation rotateTo);
    /// Clears target and offset poses and puts the node at the origin, unrotated, at once.
    void ResetPositionAndRotation();
    /// Puts the node at target plus offset now.
    void ApplyPose();

    /// What the editor does when the component is added to a template or reset: takes the
    /// object's name as the catalogue name, finds the renderer and the collision shapes, and puts
    /// the object on the creator's object layer.
    void FillTemplateData();

private:
    void OnCreate() override;
    void OnFrame() override;

    /// The scene manager, found or made whenever the kept one is gone.
    CR_SceneManager& SceneManager();
    /// The highlight colour property, turned into its number again only when its name changes.
    MaterialProperty ColourProperty();

    Ref<CR_SceneManager> instance;
    std::string propertyName_;
    MaterialProperty property_{"_Color"};
};
