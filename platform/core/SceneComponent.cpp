/*
 * Connects a component to the world that runs it: switching, routines and repeats are forwarded to
 * the World reached through the carrying object. Those calls therefore need object_ to be set,
 * which the constructor does not do. The base type is also registered here, together with its
 * readable "enabled" state.
 */
#include "platform/core/SceneComponent.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/TypeBuilder.h"
#include "platform/routines/RoutineScheduler.h"

SceneComponent::SceneComponent() = default;
SceneComponent::~SceneComponent() = default;

const TypeInfo& SceneComponent::StaticType() {
    // The static's initialiser runs once, so the type is added a single time however often this is
    // called.
    static const TypeInfo& info = [] () -> const TypeInfo& {
        TypeInfo& type = ComponentRegistry::Instance().Add("SceneComponent");
        type.isComponent = true;
        // Every component's own switch is readable state (files set it beside the fields).
        type.states.push_back({"enabled", [](const void* instance) -> StateValue {
                                   return static_cast<const SceneComponent*>(instance)->enabled();
                               }});
        return type;
    }();
    return info;
}

namespace {
// Forces the registration during static initialisation, even if no other code asks for the type.
[[maybe_unused]] const TypeInfo& g_sceneComponentType = SceneComponent::StaticType();
}

void SceneComponent::OnFrame() {}

void SceneComponent::OnPhysicsStep() {}

SceneNode& SceneComponent::Node() const { return object_->Node(); }

void SceneComponent::SetEnabled(bool value) { object_->OwnerWorld().SetEnabled(*this, value); }

// Unlike runnable_, this ignores started_, so it can be true before OnStart has run.
bool SceneComponent::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && !destroyed_; }

RoutineHandle SceneComponent::StartRoutine(Routine routine) {
    return object_->OwnerWorld().Routines().Start(*this, std::move(routine));
}

void SceneComponent::StopRoutine(RoutineHandle handle) { object_->OwnerWorld().Routines().Stop(handle); }

void SceneComponent::StopAllRoutines() { object_->OwnerWorld().Routines().StopAllOf(*this); }

void SceneComponent::RepeatByName(std::string_view operation, float delay, float rate) {
    // A component awaiting removal takes on no new repeats.
    if (destroyed_) {
        return;
    }
    object_->OwnerWorld().Routines().Repeat(*this, operation, delay, rate);
}

void SceneComponent::CancelRepeat(std::string_view operation) {
    object_->OwnerWorld().Routines().CancelRepeat(*this, operation);
}
