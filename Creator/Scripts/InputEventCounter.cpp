/*
 * Keeps six counters in step with six class-wide events of CR_InputManager. One table pairs each
 * event with its counter, and OnEnable and OnDisable both walk it, so the callbacks added are the
 * ones removed. Disabling does not clear the counts, which run on at the next enabling.
 */
#include "Creator/Scripts/InputEventCounter.h"

#include "Creator/Scripts/CR_InputManager.h"
#include "platform/core/TypeBuilder.h"

#include <array>
#include <utility>

void InputEventCounter::Describe(TypeBuilder<InputEventCounter>& type) {
    type.Field("lmbPressed", &InputEventCounter::lmbPressed)
        .Field("lmbCanceled", &InputEventCounter::lmbCanceled)
        .Field("placed", &InputEventCounter::placed)
        .Field("destroyed", &InputEventCounter::destroyed)
        .Field("resetted", &InputEventCounter::resetted)
        .Field("frozen", &InputEventCounter::frozen);
}
GARAGE_REGISTER_COMPONENT(InputEventCounter)

namespace {

using Event = CR_InputManager::ClassEvent& (*)();

// The table names no instance: it holds functions that return the shared events, and member
// pointers that each component applies to itself.
std::array<std::pair<Event, int InputEventCounter::*>, 6> Counted() {
    return {{
        {&CR_InputManager::OnLMBPressed, &InputEventCounter::lmbPressed},
        {&CR_InputManager::OnLMBCanceled, &InputEventCounter::lmbCanceled},
        {&CR_InputManager::OnCreationObjectPlaced, &InputEventCounter::placed},
        {&CR_InputManager::OnCreationObjectDestoyed, &InputEventCounter::destroyed},
        {&CR_InputManager::OnCreationObjectResetted, &InputEventCounter::resetted},
        {&CR_InputManager::OnCreationObjectFrozen, &InputEventCounter::frozen},
    }};
}

} // namespace

void InputEventCounter::OnEnable() {
    for (const auto& [event, count] : Counted()) {
        // The member pointer is copied into the callback because the table is a temporary that
        // ends with the loop. The key made from `this` lets OnDisable remove the callback without
        // a stored handle.
        event().Add(CallbackKey{this}, [this, count = count] { ++(this->*count); });
    }
}

void InputEventCounter::OnDisable() {
    for (const auto& [event, count] : Counted()) {
        event().Remove(CallbackKey{this});
    }
}
