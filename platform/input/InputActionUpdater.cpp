/*
 * Runs the update of each registered action once per InputActions phase against the shared
 * DeviceInput. The list holds plain pointers and may change while the loop runs: additions go to
 * the end, and removals blank their slot until the loop is over.
 */
#include "platform/input/InputActionUpdater.h"

#include "platform/input/ControlAction.h"
#include "platform/input/DeviceInput.h"

#include <algorithm>

InputActionUpdater::InputActionUpdater(Runtime& runtime)
    : runtime_(runtime), input_(runtime.Service<DeviceInput>()) {
    runtime.AddToPhase(FramePhase::InputActions, [this] { Update(); });
}

InputActionUpdater::~InputActionUpdater() {
    // The actions are not owned here, so those left are detached, not deleted.
    for (ControlAction* action : actions_) {
        if (action != nullptr) {
            action->Detach();
        }
    }
}

std::size_t InputActionUpdater::Count() const {
    return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(),
                                                  [](const ControlAction* action) { return action != nullptr; }));
}

void InputActionUpdater::Add(ControlAction& action) { actions_.push_back(&action); }

void InputActionUpdater::Remove(ControlAction& action) {
    const auto found = std::find(actions_.begin(), actions_.end(), &action);
    if (found == actions_.end()) {
        return;
    }
    // Erasing during the loop would shift later actions down one index, and the next one would be
    // skipped.
    if (updating_) {
        *found = nullptr;
    } else {
        actions_.erase(found);
    }
}

void InputActionUpdater::Update() {
    updating_ = true;
    const double time = runtime_.Clock().unscaledTime;
    // Counted first: an action enabled by a callback starts with the next frame.
    const std::size_t count = actions_.size();
    // Goes by index because an action added from a callback can reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        if (ControlAction* action = actions_[i]) {
            action->Update(input_, time);
        }
    }
    updating_ = false;
    std::erase(actions_, nullptr);
}
