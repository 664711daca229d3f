/*
 * Looks up components by type on an object, its ancestors or its descendants, and passes
 * activation and attaching on to the owning world. The searches accept derived types and skip
 * destroyed components. Templates are searched whatever their active state.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/World.h"
#include "platform/core/TypeInfo.h"

// The node only stores the address of the object still being built, which stays valid because
// objects can't be copied.
SceneObject::SceneObject(World& world, std::string objectName, bool isTemplate)
    : name(std::move(objectName)), world_(&world), node_(*this), life_(std::make_shared<const bool>(true)),
      isTemplate_(isTemplate) {}

// Members go in reverse order of declaration: the life token is released first, then the
// components, and the node outlives both.
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) { world_->SetActive(*this, active); }

// Only the root's flag counts; one set on a child has no effect here.
bool SceneObject::IsKeptAcrossScenes() const { return node_.Root().Object().kept_; }

SceneComponent& SceneObject::AttachComponent(const TypeInfo& type) { return world_->Attach(*this, type); }

SceneComponent* SceneObject::FindComponent(const TypeInfo& type) const {
    for (const auto& component : components_) {
        if (!component->IsDestroyed() && component->Type().IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

SceneComponent* SceneObject::FindComponentInParents(const TypeInfo& type, bool includeInactive) const {
    for (const SceneNode* node = &node_; node != nullptr; node = node->parent()) {
        const SceneObject& object = node->Object();
        if (!includeInactive && !object.isTemplate_ && !object.activeInHierarchy_) {
            // Skips this object but keeps climbing, since an ancestor can be active while this one
            // is switched off.
            continue;
        }
        if (SceneComponent* found = object.FindComponent(type)) {
            return found;
        }
    }
    return nullptr;
}

SceneComponent* SceneObject::FindComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // Cuts off the whole subtree, because nothing below an inactive object is active in the
    // hierarchy.
    if (!includeInactive && !isTemplate_ && !activeInHierarchy_) {
        return nullptr;
    }
    if (SceneComponent* found = FindComponent(type)) {
        return found;
    }
    // Finishes one child's subtree before the next, so a match deep under the first child beats
    // one on the second child itself.
    for (const SceneNode* child : node_.children()) {
        if (SceneComponent* found = child->Object().FindComponentInChildren(type, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::FindComponentsInChildren(const TypeInfo& type, bool includeInactive,
                                           std::vector<SceneComponent*>& out) const {
    if (!includeInactive && !isTemplate_ && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (!component->IsDestroyed() && component->Type().IsA(type)) {
            // Appends without clearing, which lets the recursion share one list.
            out.push_back(component.get());
        }
    }
    for (const SceneNode* child : node_.children()) {
        child->Object().FindComponentsInChildren(type, includeInactive, out);
    }
}
