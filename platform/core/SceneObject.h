#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/SceneNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class World;
struct TypeInfo;

/// An object of a scene: a name, an active switch, a layer, a node, and its components.
///
/// Objects are created by the World (CreateSceneObject, CloneObject, the scene loader) and belong
/// to the loaded scene, to the kept-across-scenes set, or to the templates, which never run.
class SceneObject {
public:
    SceneObject(World& world, std::string objectName, bool isTemplate);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    /// Layer index 0..31 (see Layers.h).
    int layer = 0;

    SceneNode& Node() { return node_; }
    const SceneNode& Node() const { return node_; }
    World& OwnerWorld() const { return *world_; }

    /// The object's own active switch.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active; only such objects run.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object; components below it get their enable or disable callbacks, and
    /// deactivation ends the routines of every component below it.
    void SetActive(bool active);

    /// True for object templates (they are copied, never run).
    bool IsTemplate() const { return isTemplate_; }
    /// True once DestroyObject was called on it or an ancestor.
    bool IsDestroyed() const { return destroyed_; }
    /// True when the object (or its root) is kept across scene changes.
    bool IsKeptAcrossScenes() const;

    /// The components in the order they were attached.
    const std::vector<std::unique_ptr<SceneComponent>>& Components() const { return components_; }

    /// Adds a component of type T with its default field values; it is created (and enabled) at
    /// once when the object is active.
    template <class T>
    T& AttachComponent() {
        static_assert(std::is_base_of_v<SceneComponent, T>, "AttachComponent needs a SceneComponent type");
        return static_cast<T&>(AttachComponent(T::StaticType()));
    }
    /// Adds a component of a registered type (which must be a concrete component class).
    SceneComponent& AttachComponent(const TypeInfo& type);

    /// The first component of type T (or derived) on this object, active or not, else null.
    template <class T>
    T* FindComponent() const {
        return static_cast<T*>(FindComponent(T::StaticType()));
    }
    /// Every component of type T on this object.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (!component->IsDestroyed() && component->Type().IsA(T::StaticType())) {
                found.push_back(static_cast<T*>(component.get()));
            }
        }
        return found;
    }
    /// The first T on this object or the nearest ancestor; inactive objects are skipped unless asked.
    template <class T>
    T* FindComponentInParents(bool includeInactive = false) const {
        return static_cast<T*>(FindComponentInParents(T::StaticType(), includeInactive));
    }
    /// The first T on this object or a descendant, depth first; inactive objects are skipped unless asked.
    template <class T>
    T* FindComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindComponentInChildren(T::StaticType(), includeInactive));
    }
    /// Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> FindComponentsInChildren(bool includeInactive = false) const {
        std::vector<SceneComponent*> found;
        FindComponentsInChildren(T::StaticType(), includeInactive, found);
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (SceneComponent* component : found) {
            typed.push_back(static_cast<T*>(component));
        }
        return typed;
    }

    SceneComponent* FindComponent(const TypeInfo& type) const;
    SceneComponent* FindComponentInParents(const TypeInfo& type, bool includeInactive) const;
    SceneComponent* FindComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    void FindComponentsInChildren(const TypeInfo& type, bool includeInactive, std::vector<SceneComponent*>& out) const;

    /// Creation sequence number: objects created earlier have smaller numbers.
    std::uint64_t Sequence() const { return sequence_; }
    /// The token that references to this object watch.
    const LifeToken& LifeOf() const { return life_; }

private:
    friend class World;

    World* world_;
    SceneNode node_;
    std::vector<std::unique_ptr<SceneComponent>> components_;
    LifeToken life_;
    std::uint64_t sequence_ = 0;
    std::size_t storeIndex_ = 0; // position in the world's object store
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyed_ = false;
    bool kept_ = false;
    bool doomed_ = false;           // being freed by RemoveDestroyed
    bool childrenFiltered_ = false; // RemoveDestroyed is taking doomed children out of it
};
