#pragma once

#include "platform/math/Vector.h"

#include <type_traits>

class ControlAction;

/// Where an action is in its cycle.
///
/// Disabled: not updated. Waiting: enabled, its controls at rest. Started: a control began to act on
/// it. Performed: it did what it is for (a button went down, a value changed while actuated).
/// Canceled: it went back to rest, or was disabled while acting.
enum class ActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// What an action event tells its callbacks: the action, the phase it entered and its value then.
struct ActionContext {
    ControlAction* action = nullptr;
    ActionPhase phase = ActionPhase::Waiting;
    /// Unscaled seconds since the runtime started, at the update that raised the event.
    double time = 0.0;
    /// The action's value at the event (a single-axis value in x).
    Vec2 value{0.0f, 0.0f};

    bool started() const { return phase == ActionPhase::Started; }
    bool performed() const { return phase == ActionPhase::Performed; }
    bool canceled() const { return phase == ActionPhase::Canceled; }

    /// The value as a float (the x of a 2-vector) or a 2-vector.
    template <class T>
    T ReadValue() const {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2>, "actions give a float or a 2-vector");
        if constexpr (std::is_same_v<T, float>) {
            return value.x;
        } else {
            return value;
        }
    }
};
