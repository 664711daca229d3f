#pragma once

#include "platform/time/Runtime.h"

#include <cstddef>
#include <vector>

class ControlAction;
class DeviceInput;

/// Updates the enabled input actions of one runtime, once per frame in the input phase.
///
/// Its input hook is added after DeviceInput's (it asks for the device service first), so the
/// actions read the snapshot of the same frame, and before the UI pointer dispatch's (which asks
/// for this service before adding its own), so action events come before the UI's pointer events.
/// Actions are updated in the order they were enabled; their events are raised from inside the
/// update.
///
/// When the runtime ends, every action still enabled is disabled without events.
class InputActionUpdater : public RuntimeService {
public:
    explicit InputActionUpdater(Runtime& runtime);
    ~InputActionUpdater() override;
    InputActionUpdater(const InputActionUpdater&) = delete;
    InputActionUpdater& operator=(const InputActionUpdater&) = delete;

    /// Number of actions being updated.
    std::size_t Count() const;

private:
    friend class ControlAction;

    void Add(ControlAction& action);
    void Remove(ControlAction& action);
    void Update();

    Runtime& runtime_;
    DeviceInput& input_;
    // Null slots are actions removed during an update; they are dropped after it.
    std::vector<ControlAction*> actions_;
    bool updating_ = false;
};
