/*
 * Drives an object's node from its stored poses and shows whether the creator holds it. The
 * setters change only the target and offset members; the node follows at the next OnFrame, or at
 * once through ApplyPose. OnCreate records the slot's normal colour and gathers the collision
 * shapes. OnFrame then compares the object with the manager's held one and derives colour and
 * shapes from the answer, so picking up and letting go need no call here.
 */
#include "Creator/Scripts/CR_Object.h"

#include "Creator/Scripts/CR_SceneManager.h"
#include "Creator/Scripts/CR_Settings.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CollisionShape.h"
#include "platform/render/SurfaceRenderer.h"

void CR_Object::Describe(TypeBuilder<CR_Object>& type) {
    type.Field("owner", &CR_Object::owner)
        .Field("objectName", &CR_Object::objectName)
        .Field("meshRenderer", &CR_Object::meshRenderer)
        .Field("materialIndex", &CR_Object::materialIndex)
        .Field("editable", &CR_Object::editable)
        .Field("selected", &CR_Object::selected)
        .Field("diffuseColorShaderID", &CR_Object::diffuseColorShaderID)
        .Field("highlightedColor", &CR_Object::highlightedColor)
        .Field("targetPosition", &CR_Object::targetPosition)
        .Field("targetRotation", &CR_Object::targetRotation)
        .Field("offsetPosition", &CR_Object::offsetPosition)
        .Field("offsetRotation", &CR_Object::offsetRotation)
        .Field("colliders", &CR_Object::colliders)
        .Operation("ResetPositionAndRotation", &CR_Object::ResetPositionAndRotation);
}
GARAGE_REGISTER_COMPONENT(CR_Object)

void CR_Object::SetPosition(Vec3 moveTo) { targetPosition = moveTo; }

void CR_Object::SetRotation(Rotation rotateTo) { targetRotation = rotateTo; }

// Calls add up: two raises of 0.5 on y leave an offset of 1.0, and with a target y of 2.0 the node
// stands at 3.0.
void CR_Object::SetOffsetPosition(Vec3 moveTo) { offsetPosition += moveTo; }

void CR_Object::SetOffsetRotation(Rotation rotateTo) { offsetRotation = offsetRotation * rotateTo; }

// Target and offset are cleared together because the node shows their combination; a leftover
// raise would keep it off the origin.
void CR_Object::ResetPositionAndRotation() {
    targetPosition = Vec3(0.0f);
    offsetPosition = Vec3(0.0f);
    targetRotation = IdentityRotation();
    offsetRotation = IdentityRotation();
    ApplyPose();
}

void CR_Object::ApplyPose() {
    // The position offset is added without being turned by targetRotation, so a raise stays on the
    // world's y axis however the object is rotated.
    Node().SetPositionAndRotation(targetPosition + offsetPosition, targetRotation * offsetRotation);
}

void CR_Object::FillTemplateData() {
    objectName = Object().name;
    // A renderer that is already set and alive is kept; the search only fills a gap.
    if (!IsAlive(meshRenderer)) {
        meshRenderer = Object().FindComponentInChildren<SurfaceRenderer>();
    }
    colliders.clear();
    for (CollisionShape* shape : Object().FindComponentsInChildren<CollisionShape>()) {
        colliders.emplace_back(shape);
    }
    const std::shared_ptr<CR_Settings> settings = CR_Settings::Instance();
    const int layer = LayerByName(settings != nullptr ? settings->objectLayer : "CR_Object");
    // A negative number means the layer name is unknown; the object then stays on the layer it
    // has.
    if (layer >= 0) {
        Object().layer = layer;
    }
}

void CR_Object::OnCreate() {
    if (!IsAlive(meshRenderer)) {
        meshRenderer = Object().FindComponentInChildren<SurfaceRenderer>();
    }
    SurfaceRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    if (materialIndex != -1) {
        const auto& slots = renderer->materials();
        // A slot outside the renderer is a data fault; the highlight then has nothing to show on.
        if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < slots.size() &&
            slots[static_cast<std::size_t>(materialIndex)] != nullptr) {
            // Read before OnFrame starts painting the slot; read during a hold, it would take the
            // highlight for the normal colour.
            defaultColor = slots[static_cast<std::size_t>(materialIndex)]->GetColour(ColourProperty());
        }
    }
    colliders.clear();
    for (CollisionShape* shape : Object().FindComponentsInChildren<CollisionShape>()) {
        colliders.emplace_back(shape);
    }
}

void CR_Object::OnFrame() {
    ApplyPose();

    CR_SceneManager& manager = SceneManager();
    const CR_Object* held = manager.currentCreationObject.Get();
    // Compares the scene objects that carry the components, and is false when nothing is held.
    selected = held != nullptr && &held->Object() == &Object();

    if (SurfaceRenderer* renderer = meshRenderer.Get(); renderer != nullptr && materialIndex != -1) {
        const auto& slots = renderer->materials();
        if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < slots.size()) {
            if (SurfaceMaterial* material = slots[static_cast<std::size_t>(materialIndex)].get()) {
                const MaterialProperty property = ColourProperty();
                // The normal colour goes on first every frame and the highlight over it, so
                // letting go restores the slot without remembering the previous state.
                material->SetColour(property, defaultColor);
                if (selected) {
                    material->SetColour(property, highlightedColor);
                }
            }
        }
    }

    for (const Ref<CollisionShape>& collider : colliders) {
        if (CollisionShape* shape = collider.Get()) {
            // Equal values mean the shape is in the wrong state: enabled while held, or disabled
            // while not held. SetEnabled is therefore called only on a mismatch, and a shape
            // switched off elsewhere comes back on while the object is not held.
            if (shape->enabled() == selected) {
                shape->SetEnabled(!selected);
            }
        }
    }
}

CR_SceneManager& CR_Object::SceneManager() {
    if (!IsAlive(instance)) {
        instance = &CR_SceneManager::Instance();
    }
    return *instance.Get();
}

MaterialProperty CR_Object::ColourProperty() {
    if (propertyName_ != diffuseColorShaderID) {
        propertyName_ = diffuseColorShaderID;
        property_ = MaterialProperty(propertyName_);
    }
    return property_;
}
