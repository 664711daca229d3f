#pragma once

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/routines/Routine.h"

#include <cstdint>
#include <string_view>

class SceneObject;
class SceneNode;
class World;

/// Declares a component class to the registry. Put it first in the class body; define the class's
/// `static void Describe(TypeBuilder<Class>&)` (fields, operations, execution order) in its source
/// file together with GARAGE_REGISTER_COMPONENT(Class).
#define GARAGE_COMPONENT(Class, Base)                                                                  \
public:                                                                                                \
    using BaseComponent = Base;                                                                        \
    GARAGE_REGISTERED_CLASS_BODY(Class)

/// Base of every behaviour: a component carried by a scene object.
///
/// The engine calls the private callbacks at fixed moments of the frame (see platform/time/Runtime.h):
/// `OnCreate` once when the object is first active, `OnEnable`/`OnDisable` when the component starts
/// or stops taking part, `OnStart` once before its first frame step, `OnFrame` once per frame,
/// `OnPhysicsStep` once per fixed physics step and `OnDestroy` when it is removed.
class SceneComponent {
public:
    SceneComponent();
    virtual ~SceneComponent();
    SceneComponent(const SceneComponent&) = delete;
    SceneComponent& operator=(const SceneComponent&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    /// The object carrying this component.
    SceneObject& Object() const { return *object_; }
    /// The node (pose and hierarchy) of the carrying object.
    SceneNode& Node() const;

    /// The component's own switch; a disabled component gets no start, frame or physics steps.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True once DestroyObject was called on it or its object (it is removed at the end of the frame).
    bool IsDestroyed() const { return destroyed_; }

    /// Runs the routine's first step at once, then resumes it as its waits complete. The routine
    /// belongs to this component: it ends when the component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    /// Ends a routine of this component; a routine that has already ended is left alone.
    void StopRoutine(RoutineHandle handle);
    /// Ends every routine of this component.
    void StopAllRoutines();
    /// Calls the scene-bound operation `operation` (no arguments) after `delay` seconds and then every
    /// `rate` seconds of scaled time (once only when rate <= 0), until cancelled or destroyed.
    void RepeatByName(std::string_view operation, float delay, float rate);
    /// Cancels the repeating calls of one operation, or of all when the name is empty.
    void CancelRepeat(std::string_view operation = {});

    /// Creation sequence number: components created earlier have smaller numbers.
    std::uint64_t Sequence() const { return sequence_; }
    /// The token that references to this component watch.
    const LifeToken& LifeOf() const { return life_; }

private:
    friend class World;
    friend class ComponentRegistryAccess;
    friend class RoutineScheduler;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // Defined out of line: the passes call these only on components that override them, so the
    // compiler must not guess the empty default at every call.
    virtual void OnFrame();
    virtual void OnPhysicsStep();
    virtual void OnDestroy() {}

    // The flags come first, next to the vtable pointer: every frame and physics pass reads
    // runnable_ of every component and the look-ups read destroyed_ and objectActive_, so each
    // touches one cache line of the component before the call.
    bool runnable_ = false; // started, enabled, on an active object and not destroyed
    bool enabled_ = true;
    bool created_ = false;      // OnCreate has run
    bool enableCalled_ = false; // OnEnable is in effect (OnDisable not yet called)
    bool started_ = false;
    bool objectActive_ = false; // mirror of the object's active-in-hierarchy state
    bool destroyed_ = false;
    bool indexed_ = false;      // in the World's look-up and per-frame lists
    bool inStartQueue_ = false; // waiting in the World's start queue
    void RefreshRunnable() { runnable_ = started_ && enabled_ && objectActive_ && !destroyed_; }

    SceneObject* object_ = nullptr;
    LifeToken life_;
    std::uint64_t sequence_ = 0;
    // The scheduler's records of this component's routines, first and last in start order (so
    // stopping them needs no look-up).
    void* firstRoutine_ = nullptr;
    void* lastRoutine_ = nullptr;

public:
    /// True when the component takes part in frame and physics steps this frame.
    bool Runnable() const { return runnable_; }
};
