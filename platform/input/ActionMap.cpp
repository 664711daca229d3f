/*
 * Looks up a map's actions by name or id and switches them one after another in document order;
 * the map keeps no enabled flag of its own.
 */
#include "platform/input/ActionMap.h"

#include "platform/input/InputControl.h"

#include <algorithm>
#include <utility>

ActionMap::ActionMap(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}

ControlAction* ActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& action : actions_) {
        // An action without an id is matched by name alone, so an empty argument cannot pick it
        // through its empty id.
        if (SameIgnoringCase(action->name(), nameOrId) || (!action->id().empty() && action->id() == nameOrId)) {
            return action.get();
        }
    }
    return nullptr;
}

void ActionMap::Enable() {
    for (const auto& action : actions_) {
        action->Enable();
    }
}

void ActionMap::Disable() {
    for (const auto& action : actions_) {
        action->Disable();
    }
}

bool ActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& action) { return action->enabled(); });
}
