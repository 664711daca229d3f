#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/math/Colour.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <string>
#include <vector>

class CollisionShape;

/// The component of every placeable object and every catalogue template of the object creator:
/// who owns the object, its catalogue name, and the pose the creator drives (a target pose plus
/// an offset pose).
///
/// For now it carries its fields only; the creator's scene manager and the held-object highlight
/// come with the creator's placing mode.
class CR_Object : public SceneComponent {
    GARAGE_COMPONENT(CR_Object, SceneComponent);

public:
    /// The creator that owns the object; "" for templates and objects the scene places itself.
    std::string owner;
    /// The catalogue name, written into save records and looked up on load.
    std::string objectName;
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
};
