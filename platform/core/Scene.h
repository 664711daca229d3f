#pragma once

// The scene-wide operations of the current runtime, named as behaviour code uses them.

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <vector>

/// A new, active, empty object in the current scene.
inline SceneObject& CreateSceneObject(std::string name, SceneNode* parent = nullptr) {
    return World::Current().CreateObject(std::move(name), parent);
}

/// A copy of an object or template, keeping its local pose, under `parent` (null: at the root).
inline SceneObject& CloneObject(const SceneObject& original, SceneNode* parent = nullptr) {
    return World::Current().Clone(original, ClonePlacement{parent, {}, {}});
}

/// A copy of an object or template at a world pose, under `parent` (null: at the root).
inline SceneObject& CloneObject(const SceneObject& original, Vec3 position, Rotation rotation,
                                SceneNode* parent = nullptr) {
    return World::Current().Clone(original, ClonePlacement{parent, position, rotation});
}

/// A copy of the object carrying `component`; gives the copy's matching component.
template <class T>
T& CloneObject(const T& component, const ClonePlacement& placement = {}) {
    CloneMap map;
    World::Current().Clone(component.Object(), placement, &map);
    return *static_cast<T*>(map.components.at(&component));
}

/// Removes the object and its descendants at the end of the frame.
inline void DestroyObject(SceneObject& object) { World::Current().Destroy(object); }
/// Removes one component at the end of the frame.
inline void DestroyObject(SceneComponent& component) { World::Current().Destroy(component); }
/// Removes the referenced object or component; a dead reference is ignored.
template <class T>
void DestroyObject(const Ref<T>& ref) {
    if (T* target = ref.Get()) {
        DestroyObject(*target);
    }
}

/// Keeps the object's hierarchy alive across scene changes.
inline void KeepAcrossScenes(SceneObject& object) { World::Current().KeepAcrossScenes(object); }

/// The first T in the loaded scenes, in look-up order (see World), or null.
template <class T>
T* FindFirstInScene(bool includeInactive = false) {
    return static_cast<T*>(World::Current().FindFirst(T::StaticType(), includeInactive));
}

/// Every T in the loaded scenes, in look-up order (see World).
template <class T>
std::vector<T*> FindAllInScene(bool includeInactive = false) {
    std::vector<T*> typed;
    FindAllInScene(typed, includeInactive);
    return typed;
}

/// Every T in the loaded scenes into the caller's buffer (cleared first); a kept buffer makes
/// repeated look-ups allocation-free.
template <class T>
void FindAllInScene(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    World::Current().FindFirstWhere(T::StaticType(), includeInactive, [&out](SceneComponent& component) {
        out.push_back(static_cast<T*>(&component));
        return false;
    });
}

/// The first T in the loaded scenes, in look-up order, for which `accept(T&)` is true, or null;
/// nothing is copied or allocated.
template <class T, class Accept>
T* FindFirstInSceneWhere(Accept&& accept, bool includeInactive = false) {
    return static_cast<T*>(World::Current().FindFirstWhere(
        T::StaticType(), includeInactive,
        [&accept](SceneComponent& component) { return accept(static_cast<T&>(component)); }));
}

/// Calls `visit(T&)` on every T in the loaded scenes, in look-up order, in place.
template <class T, class Visit>
void ForEachInScene(Visit&& visit, bool includeInactive = false) {
    FindFirstInSceneWhere<T>(
        [&visit](T& component) {
            visit(component);
            return false;
        },
        includeInactive);
}
