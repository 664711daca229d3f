#include "platform/core/World.h"

#include "platform/core/TypeInfo.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/core/DiagnosticLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace {

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneNode* child : object.Node().children()) {
        CollectSubtree(child->Object(), out);
    }
}

bool ByExecutionOrder(const SceneComponent* a, const SceneComponent* b) {
    return a->Type().executionOrder < b->Type().executionOrder;
}

} // namespace

namespace {
World* g_currentWorld = nullptr;
}

World::World(RoutineScheduler& routines) : routines_(routines), previous_(g_currentWorld) { g_currentWorld = this; }

World::~World() {
    DestroyEverything();
    g_currentWorld = previous_;
}

World& World::Current() {
    if (g_currentWorld == nullptr) {
        std::fputs("[error] no world exists; construct a Runtime first\n", stderr);
        std::abort();
    }
    return *g_currentWorld;
}

bool World::HasCurrent() { return g_currentWorld != nullptr; }

// ---------------------------------------------------------------------------------------------
// Creation

SceneObject& World::NewObject(std::string name, bool isTemplate) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name), isTemplate);
    object->sequence_ = nextSequence_++;
    object->storeIndex_ = store_.size();
    SceneObject& created = *object;
    store_.push_back(std::move(object));
    return created;
}

SceneObject& World::CreateObject(std::string name, SceneNode* parent) {
    if (parent != nullptr && parent->Object().IsTemplate()) {
        DiagnosticLog::Error("A scene object cannot be created under a template; created at the root instead");
        parent = nullptr;
    }
    SceneObject& object = NewObject(std::move(name), false);
    AttachNode(object, parent);
    UpdateActive(object, parent == nullptr || parent->Object().activeInHierarchy());
    return object;
}

SceneObject& World::CreateTemplate(std::string name, SceneNode* parent) {
    if (parent != nullptr && !parent->Object().IsTemplate()) {
        DiagnosticLog::Error("A template cannot be created under a scene object; created at the root instead");
        parent = nullptr;
    }
    SceneObject& object = NewObject(std::move(name), true);
    AttachNode(object, parent);
    return object;
}

SceneComponent& World::Attach(SceneObject& object, const TypeInfo& type) {
    if (!type.isComponent || !type.createComponent) {
        // A programming error: code asked for a class that cannot be instantiated.
        std::fprintf(stderr, "[error] %s is not a concrete component class\n", type.name.c_str());
        std::abort();
    }
    for (const auto required : type.requiredComponents) {
        if (object.FindComponent(required()) == nullptr) {
            Attach(object, required());
        }
    }
    std::unique_ptr<SceneComponent> owned = type.createComponent();
    SceneComponent& component = *owned;
    ++structureVersion_;
    component.object_ = &object;
    component.life_ = std::make_shared<const bool>(true);
    component.sequence_ = nextSequence_++;
    object.components_.push_back(std::move(owned));
    if (object.isTemplate_) {
        return component;
    }
    if (object.destroyed_) {
        component.destroyed_ = true;
        component.RefreshRunnable();
        return component;
    }
    Index(component);
    if (object.activeInHierarchy_) {
        component.objectActive_ = true;
        component.RefreshRunnable();
        RunEnableCallbacks(component);
    }
    return component;
}

void World::Index(SceneComponent& component) {
    const TypeInfo& type = component.Type();
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        if (t->slot >= byType_.size()) {
            byType_.resize(t->slot + 1);
            firstActiveHint_.resize(t->slot + 1, 0);
        }
        byType_[t->slot].items.push_back(&component);
    }
    if (type.hasFrameStep) {
        frameSteppers_[type.executionOrder].items.push_back(&component);
    }
    if (type.hasPhysicsStep) {
        physicsSteppers_[type.executionOrder].items.push_back(&component);
    }
    startQueue_.push_back(&component);
    component.indexed_ = true;
    component.inStartQueue_ = true;
}

SceneObject& World::CopyStructure(const SceneObject& original, SceneNode* parent, bool asTemplate, CloneMap& map) {
    SceneObject& copy = NewObject(original.name, asTemplate);
    map.objects[&original] = &copy;
    copy.layer = original.layer;
    copy.activeSelf_ = original.activeSelf_;
    copy.node_.localPosition = original.node_.localPosition;
    copy.node_.localRotation = original.node_.localRotation;
    if (parent != nullptr) {
        AttachNode(copy, parent); // the copied root is placed by the caller
    }
    // The copy is not active in the hierarchy yet, so attaching runs no callbacks; they run once
    // the whole copy is built and its fields are set.
    for (const auto& component : original.components_) {
        if (component->destroyed_) {
            continue;
        }
        SceneComponent& copied = Attach(copy, component->Type());
        copied.enabled_ = component->enabled_;
        copied.RefreshRunnable();
        map.components[component.get()] = &copied;
    }
    for (const SceneNode* child : original.node_.children_) {
        if (!child->Object().destroyed_) {
            CopyStructure(child->Object(), &copy.node_, asTemplate, map);
        }
    }
    return copy;
}

void World::CopyFields(const CloneMap& map) {
    for (const auto& [source, target] : map.components) {
        const void* from = static_cast<const void*>(source);
        void* to = static_cast<void*>(target);
        for (const FieldInfo* field : source->Type().AllFields()) {
            field->ops->Copy(field->In(to), field->In(from), map);
        }
    }
}

SceneObject& World::Clone(const SceneObject& original, const ClonePlacement& placement, CloneMap* mapOut) {
    SceneNode* parent = placement.parent;
    if (parent != nullptr && parent->Object().IsTemplate() != placement.asTemplate) {
        DiagnosticLog::Error("Templates and scene objects cannot be parented to each other; copy placed at the root");
        parent = nullptr;
    }
    CloneMap localMap;
    CloneMap& map = mapOut != nullptr ? *mapOut : localMap;
    SceneObject& copy = CopyStructure(original, nullptr, placement.asTemplate, map);
    if (!placement.keepName) {
        copy.name += "(Clone)";
    }
    CopyFields(map);
    AttachNode(copy, parent);
    if (placement.position) {
        copy.node_.SetPosition(*placement.position);
    }
    if (placement.rotation) {
        copy.node_.SetRotation(*placement.rotation);
    }
    if (!placement.asTemplate) {
        UpdateActive(copy, parent == nullptr || parent->Object().activeInHierarchy());
    }
    return copy;
}

std::vector<SceneObject*> World::InstantiateRoots(const std::vector<SceneObject*>& originals) {
    CloneMap map;
    std::vector<SceneObject*> copies;
    copies.reserve(originals.size());
    for (const SceneObject* original : originals) {
        copies.push_back(&CopyStructure(*original, nullptr, false, map));
    }
    CopyFields(map);
    for (SceneObject* copy : copies) {
        AttachNode(*copy, nullptr);
    }
    // Activation of all roots as one batch, so execution order holds across the whole scene.
    std::vector<SceneComponent*> changed;
    for (SceneObject* copy : copies) {
        CollectActivationChanges(*copy, true, changed);
    }
    RunActivationCallbacks(changed);
    return copies;
}

void World::ActivateTemplateRoots(const std::vector<SceneObject*>& roots) {
    std::unordered_set<const SceneNode*> leaving;
    for (const SceneObject* root : roots) {
        if (root->isTemplate_ && root->node_.parent_ == nullptr) {
            leaving.insert(&root->node_);
        }
    }
    std::erase_if(templateRoots_, [&leaving](const SceneNode* node) { return leaving.contains(node); });
    std::vector<SceneObject*> subtree;
    for (SceneObject* root : roots) {
        if (!leaving.contains(&root->node_)) {
            continue;
        }
        subtree.clear();
        CollectSubtree(*root, subtree); // depth first, as the copies would be made
        for (SceneObject* member : subtree) {
            member->isTemplate_ = false;
            for (const auto& component : member->components_) {
                if (!component->destroyed_) {
                    Index(*component);
                }
            }
        }
        roots_.push_back(&root->node_);
    }
    std::vector<SceneComponent*> changed;
    for (SceneObject* root : roots) {
        if (leaving.contains(&root->node_)) {
            CollectActivationChanges(*root, true, changed);
        }
    }
    RunActivationCallbacks(changed);
}

// ---------------------------------------------------------------------------------------------
// Hierarchy and active state

void World::AttachNode(SceneObject& object, SceneNode* parent) {
    ++structureVersion_;
    SceneNode& node = object.node_;
    node.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(&node);
        if (node.watchedBelow_ != 0) {
            parent->AddWatchesToAncestors(node.watchedBelow_);
        }
    } else if (object.isTemplate_) {
        templateRoots_.push_back(&object.node_);
    } else {
        roots_.push_back(&object.node_);
    }
}

void World::DetachNode(SceneObject& object) {
    ++structureVersion_;
    SceneNode& node = object.node_;
    std::vector<SceneNode*>& siblings =
        node.parent_ != nullptr ? node.parent_->children_ : (object.isTemplate_ ? templateRoots_ : roots_);
    std::erase(siblings, &node);
    if (node.parent_ != nullptr && node.watchedBelow_ != 0) {
        node.parent_->AddWatchesToAncestors(-static_cast<std::int64_t>(node.watchedBelow_));
    }
    node.parent_ = nullptr;
}

void World::ListMovedNode(SceneNode& node) { movedNodes_.push_back(&node); }

void World::TakeMovedNodes(std::vector<SceneNode*>& out) {
    out.swap(movedNodes_);
    movedNodes_.clear();
    for (SceneNode* node : out) {
        node->moveListed_ = false;
    }
}

bool World::Reparent(SceneObject& object, SceneNode* newParent, bool keepWorldPose) {
    if (newParent != nullptr && newParent->Object().IsTemplate() != object.isTemplate_) {
        DiagnosticLog::Error("Scene objects and templates cannot be parented to each other", &object);
        return false;
    }
    if (newParent == object.node_.parent_) {
        return true;
    }
    const Vec3 worldPosition = object.node_.position();
    const Rotation worldRotation = object.node_.rotation();
    DetachNode(object);
    AttachNode(object, newParent);
    if (keepWorldPose) {
        object.node_.SetPositionAndRotation(worldPosition, worldRotation);
    }
    object.node_.MarkMoved();
    if (!object.isTemplate_) {
        UpdateActive(object, newParent == nullptr || newParent->Object().activeInHierarchy());
    }
    return true;
}

void World::SetActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    if (object.isTemplate_) {
        return;
    }
    const SceneNode* parent = object.node_.parent_;
    UpdateActive(object, parent == nullptr || parent->Object().activeInHierarchy_);
}

void World::CollectActivationChanges(SceneObject& object, bool parentActive,
                                     std::vector<SceneComponent*>& changed) {
    const bool active = parentActive && object.activeSelf_ && !object.destroyed_;
    if (active == object.activeInHierarchy_) {
        return; // the subtree below depends only on this object's state, so it is unchanged too
    }
    object.activeInHierarchy_ = active;
    for (const auto& component : object.components_) {
        if (!component->destroyed_) {
            component->objectActive_ = active;
            component->RefreshRunnable();
            if (active) {
                ForgetActiveHints(*component);
            }
            changed.push_back(component.get());
        }
    }
    for (SceneNode* child : object.node_.children_) {
        CollectActivationChanges(child->Object(), active, changed);
    }
}

void World::ForgetActiveHints(const SceneComponent& component) {
    for (const TypeInfo* t = &component.Type(); t != nullptr; t = t->base) {
        firstActiveHint_[t->slot] = 0;
    }
}

void World::UpdateActive(SceneObject& object, bool parentActive) {
    std::vector<SceneComponent*> changed;
    CollectActivationChanges(object, parentActive, changed);
    RunActivationCallbacks(changed);
}

void World::RunActivationCallbacks(std::vector<SceneComponent*>& changed) {
    if (changed.empty()) {
        return;
    }
    // Callbacks follow the classes' execution order, then hierarchy order. Each callback may
    // change the scene, so every step re-checks the component's current state.
    std::stable_sort(changed.begin(), changed.end(), ByExecutionOrder);
    std::vector<Ref<SceneComponent>> refs(changed.begin(), changed.end());
    for (const Ref<SceneComponent>& ref : refs) {
        SceneComponent* component = ref.Get();
        if (component == nullptr || component->destroyed_) {
            continue;
        }
        if (component->object_->activeInHierarchy_) {
            RunEnableCallbacks(*component);
        } else {
            routines_.StopAllOf(*component);
            RunDisableCallback(*component);
        }
    }
}

void World::RunEnableCallbacks(SceneComponent& component) {
    if (!component.created_) {
        component.created_ = true;
        component.OnCreate();
    }
    // OnCreate may have disabled, deactivated or destroyed the component.
    if (component.enabled_ && !component.enableCalled_ && !component.destroyed_ &&
        component.object_->activeInHierarchy_) {
        component.enableCalled_ = true;
        component.OnEnable();
    }
}

void World::RunDisableCallback(SceneComponent& component) {
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
}

void World::SetEnabled(SceneComponent& component, bool enabled) {
    if (component.enabled_ == enabled) {
        return;
    }
    component.enabled_ = enabled;
    component.RefreshRunnable();
    if (component.object_->isTemplate_ || component.destroyed_ || !component.created_ ||
        !component.object_->activeInHierarchy_) {
        return;
    }
    if (enabled) {
        RunEnableCallbacks(component);
    } else {
        RunDisableCallback(component);
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::EndComponent(SceneComponent& component) {
    if (!component.destroyed_ && component.indexed_) {
        CountEnded(component);
    }
    component.destroyed_ = true;
    component.RefreshRunnable();
    routines_.StopAllOf(component);
    routines_.CancelRepeat(component, {});
}

void World::Destroy(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    std::vector<SceneObject*> subtree = std::move(destroyWalk_);
    subtree.clear();
    CollectSubtree(object, subtree);
    for (SceneObject* member : subtree) {
        member->destroyed_ = true;
        for (const auto& component : member->components_) {
            EndComponent(*component);
        }
    }
    destroyedObjects_.push_back(&object);
    destroyWalk_ = std::move(subtree);
}

void World::Destroy(SceneComponent& component) {
    if (component.destroyed_) {
        return;
    }
    EndComponent(component);
    destroyedComponents_.push_back(&component);
}

void World::KeepAcrossScenes(SceneObject& object) {
    if (object.isTemplate_) {
        return;
    }
    object.node_.Root().Object().kept_ = true;
}

void World::DestroySceneObjects() {
    std::vector<SceneNode*> roots = std::move(rootsWalk_);
    roots.assign(roots_.begin(), roots_.end());
    for (SceneNode* root : roots) {
        if (!root->Object().kept_) {
            Destroy(root->Object());
        }
    }
    roots.clear();
    rootsWalk_ = std::move(roots);
}

void World::DestroyEverything() {
    // Callbacks during shut-down may create objects; a bounded number of rounds ends it anyway.
    for (int round = 0; round < 16 && !store_.empty(); ++round) {
        const std::vector<SceneNode*> roots = roots_;
        for (SceneNode* root : roots) {
            Destroy(root->Object());
        }
        const std::vector<SceneNode*> templates = templateRoots_;
        for (SceneNode* root : templates) {
            Destroy(root->Object());
        }
        RemoveDestroyed();
    }
}

void World::RunDestroyCallbacks(SceneComponent& component) {
    RunDisableCallback(component);
    if (component.created_) {
        component.created_ = false; // OnDestroy runs once
        component.OnDestroy();
    }
}

// Flags the object destroyed and gives each of its components its last callbacks (components a
// callback attaches meanwhile included).
void World::EndForRemoval(SceneObject& object) {
    object.destroyed_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        SceneComponent& component = *object.components_[i];
        if (!component.destroyed_) {
            EndComponent(component);
        }
        RunDestroyCallbacks(component);
    }
}

void World::CountEnded(const SceneComponent& component) {
    const TypeInfo& type = component.Type();
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        ++byType_[t->slot].ended;
    }
    if (type.hasFrameStep) {
        ++frameSteppers_[type.executionOrder].ended;
    }
    if (type.hasPhysicsStep) {
        ++physicsSteppers_[type.executionOrder].ended;
    }
    if (component.inStartQueue_) {
        ++startQueueEnded_;
    }
}

void World::ComponentList::DropEnded() {
    if (ended == 0) {
        return;
    }
    if (ended == items.size()) {
        items.clear();
    } else {
        std::erase_if(items, [](const SceneComponent* c) { return c->destroyed_; });
    }
    ended = 0;
}

// Everything to be freed is flagged destroyed: it leaves the look-up and per-frame lists first.
void World::DropEndedComponents() {
    for (ComponentList& list : byType_) {
        list.DropEnded();
    }
    std::fill(firstActiveHint_.begin(), firstActiveHint_.end(), 0);
    for (auto& [order, list] : frameSteppers_) {
        list.DropEnded();
    }
    for (auto& [order, list] : physicsSteppers_) {
        list.DropEnded();
    }
    if (startQueueEnded_ == startQueue_.size()) {
        startQueue_.clear();
    } else if (startQueueEnded_ != 0) {
        std::erase_if(startQueue_, [](const SceneComponent* c) { return c->destroyed_; });
    }
    startQueueEnded_ = 0;
}

void World::RemoveDestroyed() {
    if (destroyedObjects_.empty() && destroyedComponents_.empty()) {
        return;
    }
    ++structureVersion_; // components and objects are freed below
    // A callback below may remove objects itself (a scene loaded at once): it then finds the
    // buffers moved out and uses empty ones of its own.
    RemovalScratch scratch = std::move(removal_);
    std::vector<SceneObject*>& objectRoots = scratch.objectRoots;
    std::vector<SceneComponent*>& loneComponents = scratch.loneComponents;
    std::vector<SceneObject*>& doomed = scratch.doomed;
    objectRoots.clear();
    loneComponents.clear();
    doomed.clear();
    // The objects to free are gathered while their callbacks run, each once, as long as no
    // callback changes the hierarchy.
    const std::uint64_t structureBefore = structureVersion_;
    // Callbacks may destroy more; keep going until nothing new is queued (bounded against loops).
    for (int round = 0; round < 64 && (!destroyedObjects_.empty() || !destroyedComponents_.empty()); ++round) {
        std::vector<SceneComponent*>& components = scratch.roundComponents;
        std::vector<SceneObject*>& objects = scratch.roundObjects;
        components.clear();
        objects.clear();
        components.swap(destroyedComponents_);
        objects.swap(destroyedObjects_);
        objectRoots.reserve(objectRoots.size() + objects.size());
        for (SceneComponent* component : components) {
            if (!component->object_->destroyed_) {
                RunDestroyCallbacks(*component);
            }
            loneComponents.push_back(component);
        }
        for (std::size_t index = 0; index < objects.size(); ++index) {
            PrefetchAhead(objects, index);
            SceneObject* object = objects[index];
            std::vector<SceneObject*>& subtree = scratch.subtree;
            subtree.clear();
            CollectSubtree(*object, subtree);
            for (SceneObject* member : subtree) {
                EndForRemoval(*member);
            }
            for (SceneObject* member : subtree) {
                if (!member->doomed_) {
                    member->doomed_ = true;
                    doomed.push_back(member);
                }
            }
            objectRoots.push_back(object);
        }
    }

    if (structureVersion_ != structureBefore) {
        // A callback created, moved or removed objects: what is freed is what hangs below the
        // destroyed objects now, each once.
        for (SceneObject* object : doomed) {
            object->doomed_ = false;
        }
        doomed.clear();
        for (SceneObject* root : objectRoots) {
            CollectDoomed(*root, doomed);
        }
        // An object a callback created below one being removed goes with it, ended as it would
        // have been had it been there when its parent was destroyed.
        for (SceneObject* object : doomed) {
            if (!object->destroyed_) {
                EndForRemoval(*object);
            }
        }
    }

    DropEndedComponents();
    if (!movedNodes_.empty()) {
        std::erase_if(movedNodes_, [](const SceneNode* node) { return node->Object().doomed_; });
    }
    for (SceneComponent* component : loneComponents) {
        SceneObject& owner = *component->object_;
        if (owner.doomed_) {
            continue; // freed with its object
        }
        auto& list = owner.components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == component) {
                component->life_.reset();
                list.erase(it);
                break;
            }
        }
    }
    // Only the tops of the doomed subtrees leave a list of children or roots, and each of them
    // was destroyed itself (a doomed object below an undoomed parent is one of objectRoots).
    DetachDoomed(objectRoots);
    FreeDoomed(doomed);
    removal_ = std::move(scratch);
}

// Objects removed together lie wherever the heap put them, seldom in the order they are visited
// (a long-running game reuses freed memory in any order), so each pass over many of them would
// wait on memory at every object. Asking for the objects a little ahead, and for the components of
// those whose object has arrived, overlaps the waits.
void World::PrefetchAhead(const std::vector<SceneObject*>& objects, std::size_t index) {
    constexpr std::size_t kObjectsAhead = 16;
    constexpr std::size_t kComponentsAhead = 8;
    constexpr std::size_t kLine = 64;
    if (index + kObjectsAhead < objects.size()) {
        const char* object = reinterpret_cast<const char*>(objects[index + kObjectsAhead]);
        for (std::size_t offset = 0; offset < sizeof(SceneObject); offset += kLine) {
            __builtin_prefetch(object + offset);
        }
    }
    if (index + kComponentsAhead < objects.size()) {
        const SceneObject& object = *objects[index + kComponentsAhead];
        for (const auto& component : object.components_) {
            __builtin_prefetch(component.get());
        }
    }
}

// Frees the flagged objects with their components, and closes the gaps in the store.
void World::FreeDoomed(const std::vector<SceneObject*>& doomed) {
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        PrefetchAhead(doomed, i);
        SceneObject* object = doomed[i];
        object->life_.reset();
        for (auto& component : object->components_) {
            component->life_.reset();
        }
    }
    // Many at once (a scene change): free them in place and close the gaps in one pass, which
    // moves only the objects behind the first gap. A few: fill each gap with the last object.
    if (doomed.size() * 4 >= store_.size()) {
        std::size_t firstGap = store_.size();
        for (std::size_t i = 0; i < doomed.size(); ++i) {
            PrefetchAhead(doomed, i);
            SceneObject* object = doomed[i];
            firstGap = std::min(firstGap, object->storeIndex_);
            store_[object->storeIndex_].reset(); // frees the object and its components
        }
        const auto kept = std::remove(store_.begin() + static_cast<std::ptrdiff_t>(firstGap), store_.end(), nullptr);
        store_.erase(kept, store_.end());
        for (std::size_t i = firstGap; i < store_.size(); ++i) {
            store_[i]->storeIndex_ = i;
        }
        return;
    }
    for (SceneObject* object : doomed) {
        const std::size_t index = object->storeIndex_;
        if (index != store_.size() - 1) {
            std::swap(store_[index], store_.back());
            store_[index]->storeIndex_ = index;
        }
        store_.pop_back(); // frees the object and its components
    }
}

// Flags the object and its descendants for freeing, once: a flagged object's subtree is already in.
void World::CollectDoomed(SceneObject& object, std::vector<SceneObject*>& out) {
    if (object.doomed_) {
        return;
    }
    object.doomed_ = true;
    out.push_back(&object);
    for (SceneNode* child : object.Node().children()) {
        CollectDoomed(child->Object(), out);
    }
}

// Takes the tops of the doomed subtrees (found among `candidates`) out of their parents' children
// or the root lists, each list filtered once however many of its entries go.
void World::DetachDoomed(const std::vector<SceneObject*>& candidates) {
    ++structureVersion_;
    std::size_t doomedRoots = 0;
    std::size_t doomedTemplateRoots = 0;
    std::vector<SceneNode*> parents;
    for (SceneObject* object : candidates) {
        SceneNode& node = object->node_;
        SceneNode* parent = node.parent_;
        if (parent == nullptr) {
            ++(object->isTemplate_ ? doomedTemplateRoots : doomedRoots);
        } else if (!parent->Object().doomed_) {
            if (node.watchedBelow_ != 0) {
                parent->AddWatchesToAncestors(-static_cast<std::int64_t>(node.watchedBelow_));
            }
            if (!parent->Object().childrenFiltered_) {
                parent->Object().childrenFiltered_ = true;
                parents.push_back(parent);
            }
        }
    }
    auto isDoomed = [](const SceneNode* node) { return node->Object().doomed_; };
    for (SceneNode* parent : parents) {
        std::erase_if(parent->children_, isDoomed);
        parent->Object().childrenFiltered_ = false;
    }
    auto dropDoomed = [&isDoomed](std::vector<SceneNode*>& list, std::size_t count) {
        if (count == list.size()) {
            list.clear(); // all of them (nothing kept across the scene change)
        } else if (count != 0) {
            std::erase_if(list, isDoomed);
        }
    };
    dropDoomed(roots_, doomedRoots);
    dropDoomed(templateRoots_, doomedTemplateRoots);
}

// ---------------------------------------------------------------------------------------------
// Frame phases

void World::RunStarts() {
    if (startQueue_.empty()) {
        return;
    }
    const std::size_t count = startQueue_.size();
    // Components that wait (disabled or inactive) stay queued frame after frame; the two lists are
    // kept to reuse their memory, so such a frame allocates nothing.
    std::vector<SceneComponent*>& ready = startReady_;
    std::vector<SceneComponent*>& waiting = startWaiting_;
    ready.clear();
    waiting.clear();
    for (std::size_t i = 0; i < count; ++i) {
        SceneComponent* component = startQueue_[i];
        if (component->destroyed_) {
            component->inStartQueue_ = false;
            --startQueueEnded_;
            continue;
        }
        if (component->enabled_ && component->objectActive_ && component->created_) {
            ready.push_back(component);
        } else {
            waiting.push_back(component);
        }
    }
    // Components created during this pass start next frame.
    waiting.insert(waiting.end(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count), startQueue_.end());
    startQueue_.swap(waiting);
    if (ready.empty()) {
        return;
    }
    std::stable_sort(ready.begin(), ready.end(), ByExecutionOrder);
    for (SceneComponent* component : ready) {
        // An earlier start may have disabled, deactivated or destroyed this one (it is still in
        // memory: removal happens only at the end of the frame).
        if (component->destroyed_ || !component->enabled_ || !component->objectActive_) {
            startQueue_.push_back(component);
            continue;
        }
        component->started_ = true;
        component->inStartQueue_ = false;
        component->RefreshRunnable();
        component->OnStart();
    }
}

// The call is a plain virtual call the compiler sees, not a pointer to a member function.
template <class Call>
void World::RunSteps(const Steppers& steppers, Call call) {
    for (const auto& [order, list] : steppers) {
        // Components attached during the pass join it next time.
        const std::size_t count = list.items.size();
        for (std::size_t i = 0; i < count; ++i) {
            SceneComponent* component = list.items[i];
            if (component->Runnable()) {
                call(*component);
            }
        }
    }
}

void World::RunFrameSteps() {
    RunSteps(frameSteppers_, [](SceneComponent& component) { component.OnFrame(); });
}

void World::RunPhysicsSteps() {
    RunSteps(physicsSteppers_, [](SceneComponent& component) { component.OnPhysicsStep(); });
}

// ---------------------------------------------------------------------------------------------
// Look-ups

SceneComponent* World::FindFirst(const TypeInfo& type, bool includeInactive) const {
    if (type.slot >= byType_.size()) {
        return nullptr;
    }
    const std::vector<SceneComponent*>& list = byType_[type.slot].items;
    if (includeInactive) {
        // Only components destroyed this frame are skipped: they leave at its end.
        for (SceneComponent* component : list) {
            if (!component->destroyed_) {
                return component;
            }
        }
        return nullptr;
    }
    // Start after the entries known to be inactive, so a type with many inactive objects in front
    // costs a full walk only after something of it became active.
    std::size_t& hint = firstActiveHint_[type.slot];
    for (std::size_t i = hint; i < list.size(); ++i) {
        if (IsFound(*list[i], false)) {
            hint = i;
            return list[i];
        }
    }
    hint = list.size();
    return nullptr;
}

std::vector<SceneComponent*> World::FindAll(const TypeInfo& type, bool includeInactive) const {
    std::vector<SceneComponent*> found;
    FindAll(type, includeInactive, found);
    return found;
}

void World::FindAll(const TypeInfo& type, bool includeInactive, std::vector<SceneComponent*>& out) const {
    out.clear();
    FindFirstWhere(type, includeInactive, [&out](SceneComponent& component) {
        out.push_back(&component);
        return false;
    });
}

SceneObject* World::FindObjectByPath(std::string_view path, bool includeInactive) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneNode* root : roots_) {
        SceneObject& object = root->Object();
        if (object.name != rootName || object.destroyed_) {
            continue;
        }
        SceneObject* found = &object;
        if (slash != std::string_view::npos) {
            SceneNode* node = root->FindChild(path.substr(slash + 1));
            found = node != nullptr ? &node->Object() : nullptr;
        }
        if (found != nullptr && !found->destroyed_ && (includeInactive || found->activeInHierarchy_)) {
            return found;
        }
    }
    return nullptr;
}
