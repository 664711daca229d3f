#pragma once

#include "platform/core/SceneObject.h"
#include "platform/math/Rotation.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoutineScheduler;
struct CloneMap;

/// Where a copy made by CloneObject goes and how it is posed.
struct ClonePlacement {
    /// Parent of the copy (null: a root of the scene).
    SceneNode* parent = nullptr;
    /// World pose of the copy; when unset the copy keeps the original's local pose relative to
    /// its new parent.
    std::optional<Vec3> position;
    std::optional<Rotation> rotation;
    /// Make the copy a template (it never runs) rather than a scene object.
    bool asTemplate = false;
    /// Keep the original's name instead of adding "(Clone)".
    bool keepName = false;
};

/// The objects in memory: the loaded scene, the objects kept across scenes and the templates,
/// with their lifecycle and the look-ups by type.
///
/// Look-up order: every component is indexed by its class and the classes it derives from, in
/// creation order. Objects of a loaded scene are created depth first in file order and kept objects
/// were created by an earlier scene, so creation order is scene load order, then the order within
/// the scene. Destroyed objects are not found; inactive ones only when asked for.
class World {
public:
    /// The newest world still alive becomes the current one (what the free functions of Scene.h
    /// use), until it is destroyed; a runtime owns exactly one.
    explicit World(RoutineScheduler& routines);
    ~World();

    /// The current world; aborts with a message when there is none.
    static World& Current();
    static bool HasCurrent();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    RoutineScheduler& Routines() { return routines_; }

    /// A new, active, empty object at the origin, under `parent` or at the scene's root.
    SceneObject& CreateObject(std::string name, SceneNode* parent = nullptr);
    /// A new object template (a copyable hierarchy that never runs), under a template parent or at
    /// the templates' root.
    SceneObject& CreateTemplate(std::string name, SceneNode* parent = nullptr);
    /// A deep copy of the original and its descendants as running scene objects: every component
    /// with its configured fields, references into the copied hierarchy pointing at the copy. The
    /// copy of the root gets "(Clone)" after its name. `map`, when given, receives what became what.
    SceneObject& Clone(const SceneObject& original, const ClonePlacement& placement = {}, CloneMap* map = nullptr);
    /// Copies several hierarchies at once as scene roots with their names, so that references
    /// between them point at the copies too (how a prepared scene becomes the running one). Their
    /// callbacks run after all are copied.
    std::vector<SceneObject*> InstantiateRoots(const std::vector<SceneObject*>& originals);
    /// Turns template hierarchies built for the purpose into scene roots in place, in the order
    /// given: how a prepared scene becomes the running one without being copied. They take part as
    /// InstantiateRoots' copies would, and their callbacks run after all are placed.
    void ActivateTemplateRoots(const std::vector<SceneObject*>& roots);

    /// Marks the object and its descendants for removal at the end of the frame; their routines end
    /// now, and they take no further part in the frame.
    void Destroy(SceneObject& object);
    /// Marks one component for removal at the end of the frame.
    void Destroy(SceneComponent& component);
    /// Keeps the object's whole hierarchy when the scene is replaced.
    void KeepAcrossScenes(SceneObject& object);
    /// Destroys every scene object that is not kept across scenes (a scene change).
    void DestroySceneObjects();
    /// Removes every object at once, with callbacks (shut-down).
    void DestroyEverything();

    /// The first component of the type (or derived) in the scene, or null.
    SceneComponent* FindFirst(const TypeInfo& type, bool includeInactive = false) const;
    /// Every component of the type (or derived) in the scene, in look-up order.
    std::vector<SceneComponent*> FindAll(const TypeInfo& type, bool includeInactive = false) const;
    /// The same into the caller's buffer (cleared first), so a caller that keeps it allocates nothing.
    void FindAll(const TypeInfo& type, bool includeInactive, std::vector<SceneComponent*>& out) const;
    /// Calls `visit` on every component of the type in look-up order until it returns true; gives
    /// that component, or null. Components attached during the walk are not visited.
    template <class Visit>
    SceneComponent* FindFirstWhere(const TypeInfo& type, bool includeInactive, Visit&& visit) const {
        if (type.slot >= byType_.size()) {
            return nullptr;
        }
        // byType_ is a deque: its lists stay in place when a new type is indexed during the walk.
        const std::vector<SceneComponent*>& list = byType_[type.slot].items;
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            SceneComponent* component = list[i];
            if (IsFound(*component, includeInactive) && visit(*component)) {
                return component;
            }
        }
        return nullptr;
    }
    /// The active object at this path of names from a scene root ("Canvas/Panel/Button"), or null.
    SceneObject* FindObjectByPath(std::string_view path, bool includeInactive = false) const;

    /// The roots of the scene (kept objects included), in order.
    const std::vector<SceneNode*>& RootNodes() const { return roots_; }
    /// The roots of the templates.
    const std::vector<SceneNode*>& TemplateRoots() const { return templateRoots_; }
    /// Changes whenever an object is attached to or detached from the hierarchy, a component is
    /// attached or a component or object is freed: what was found by walking the hierarchy is
    /// still right while it stays the same.
    std::uint64_t StructureVersion() const { return structureVersion_; }
    /// Number of objects in memory, templates included.
    std::size_t ObjectCount() const { return store_.size(); }

    // Frame phases (called by the Runtime).
    void RunStarts();
    void RunFrameSteps();
    void RunPhysicsSteps();
    void RemoveDestroyed();

    // Used by SceneObject, SceneComponent and SceneNode.
    SceneComponent& Attach(SceneObject& object, const TypeInfo& type);
    void SetActive(SceneObject& object, bool active);
    void SetEnabled(SceneComponent& component, bool enabled);
    bool Reparent(SceneObject& object, SceneNode* newParent, bool keepWorldPose);
    /// Called by a watched node that moved (see SceneNode).
    void ListMovedNode(SceneNode& node);
    /// Hands over the watched nodes that moved since the last call (their subtrees moved with them)
    /// and starts a new list; `out` is overwritten.
    void TakeMovedNodes(std::vector<SceneNode*>& out);

private:
    static bool IsFound(const SceneComponent& component, bool includeInactive) {
        return !component.destroyed_ && (includeInactive || component.objectActive_);
    }
    void ForgetActiveHints(const SceneComponent& component);
    static void CollectDoomed(SceneObject& object, std::vector<SceneObject*>& out);
    void DetachDoomed(const std::vector<SceneObject*>& doomed);
    SceneObject& NewObject(std::string name, bool isTemplate);
    SceneObject& CopyStructure(const SceneObject& original, SceneNode* parent, bool asTemplate, CloneMap& map);
    static void CopyFields(const CloneMap& map);
    void AttachNode(SceneObject& object, SceneNode* parent);
    void DetachNode(SceneObject& object);
    void Index(SceneComponent& component);
    void UpdateActive(SceneObject& object, bool parentActive);
    void RunActivationCallbacks(std::vector<SceneComponent*>& changed);
    /// OnCreate unless it has run, then OnEnable when the component now takes part.
    static void RunEnableCallbacks(SceneComponent& component);
    /// OnDisable when OnEnable is in effect.
    static void RunDisableCallback(SceneComponent& component);
    void CollectActivationChanges(SceneObject& object, bool parentActive, std::vector<SceneComponent*>& changed);
    void RunDestroyCallbacks(SceneComponent& component);
    void EndComponent(SceneComponent& component);
    void EndForRemoval(SceneObject& object);
    void CountEnded(const SceneComponent& component);
    void DropEndedComponents();
    void FreeDoomed(const std::vector<SceneObject*>& doomed);
    static void PrefetchAhead(const std::vector<SceneObject*>& objects, std::size_t index);

    // A list the World keeps of components, with how many in it have been destroyed since the
    // last removal: removal filters only the lists that hold some, and empties without looking at
    // each entry a list that holds nothing else (a scene change).
    struct ComponentList {
        std::vector<SceneComponent*> items;
        std::size_t ended = 0;
        void DropEnded();
    };
    // Buffers for one removal, kept so that removing objects allocates (and frees) nothing large.
    struct RemovalScratch {
        std::vector<SceneObject*> objectRoots;
        std::vector<SceneComponent*> loneComponents;
        std::vector<SceneObject*> doomed;
        std::vector<SceneObject*> roundObjects;
        std::vector<SceneComponent*> roundComponents;
        std::vector<SceneObject*> subtree;
    };

    // Components with a per-frame or per-physics-step callback, by execution order.
    using Steppers = std::map<int, ComponentList>;
    template <class Call>
    static void RunSteps(const Steppers& steppers, Call call);

    RoutineScheduler& routines_;
    World* previous_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> store_;
    std::vector<SceneNode*> roots_;
    std::vector<SceneNode*> templateRoots_;
    std::deque<ComponentList> byType_;
    // Per type: every entry before this index is inactive or destroyed (so FindFirst starts there).
    mutable std::deque<std::size_t> firstActiveHint_;
    Steppers frameSteppers_;
    Steppers physicsSteppers_;
    std::vector<SceneComponent*> startQueue_;
    // Scratch for RunStarts, kept to reuse its memory.
    std::vector<SceneComponent*> startReady_;
    std::vector<SceneComponent*> startWaiting_;
    std::size_t startQueueEnded_ = 0; // destroyed components still in startQueue_
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<SceneComponent*> destroyedComponents_;
    std::vector<SceneNode*> movedNodes_;
    // Scratch kept between calls (a nested call finds them moved out and uses its own).
    std::vector<SceneObject*> destroyWalk_;
    std::vector<SceneNode*> rootsWalk_;
    RemovalScratch removal_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t structureVersion_ = 1;
};
