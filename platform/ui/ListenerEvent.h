#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"
#include "platform/core/TypeInfo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// Names one listener added to a ListenerEvent, for removing it again. Ids are unique across all
/// events, so a listener of one event can never remove one of another.
struct Listener {
    std::uint64_t id = 0;

    bool IsSet() const { return id != 0; }
    friend bool operator==(Listener, Listener) = default;
};

/// A scene-bound call made by a UI event: an operation of a component, called by name through the
/// registry with fixed arguments and, when asked, the event's own argument after them.
///
/// Scenes hold these; code adds listeners instead.
struct OperationBinding {
    Ref<SceneComponent> target;
    std::string operation;
    std::vector<OperationArg> arguments;
    /// Appends the event's argument (a slider's value, say) after the fixed ones.
    bool passEventArgument = false;
};

namespace listener_event_detail {

/// A fresh listener id.
Listener NextListener();

/// Calls one binding. A binding whose target is gone is skipped; one that cannot be called (which
/// the reader refuses at load, so only code-made bindings get here) writes one error line naming it.
void InvokeBinding(const OperationBinding& binding, const std::optional<OperationArg>& eventArgument);

/// The kind of argument an event of type T can hand to an operation, if any.
template <class T>
constexpr std::optional<OperationArgKind> EventArgumentKind() {
    using Plain = std::decay_t<T>;
    if constexpr (std::is_same_v<Plain, bool>) {
        return OperationArgKind::Bool;
    } else if constexpr (std::is_same_v<Plain, int>) {
        return OperationArgKind::Int;
    } else if constexpr (std::is_same_v<Plain, float>) {
        return OperationArgKind::Float;
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return OperationArgKind::String;
    } else if constexpr (std::is_same_v<Plain, Vec2>) {
        return OperationArgKind::Vector2;
    } else {
        return std::nullopt;
    }
}

/// The operations table of an event field (its scene bindings); `eventArgument` is the kind of
/// argument the event hands on, if any, and `bindingsOf` finds the bindings in the field.
FieldOps EventOps(std::optional<OperationArgKind> eventArgument, void* (*bindingsOf)(void* event));

} // namespace listener_event_detail

/// An event that UI widgets raise: code listeners added at run time and bindings set in the scene.
///
/// `Invoke` runs the scene's bindings first, in list order, then the code listeners in the order
/// they were added (as engines order persistent and run-time calls). A listener added while the
/// event is being invoked runs from the next invoke on; a listener removed during an invoke does
/// not run after its removal, and removing or adding never disturbs the invoke in progress.
///
/// `Args` is empty (ListenerEvent) or one argument type (ListenerEventOf<T>).
template <class... Args>
class BasicListenerEvent {
    static_assert(sizeof...(Args) <= 1, "a ListenerEvent carries no argument or one");

public:
    using Function = std::function<void(Args...)>;

    BasicListenerEvent() = default;
    // Copies share the listeners' function objects (they are never changed) but not an invoke in progress.
    BasicListenerEvent(const BasicListenerEvent& other) : bindings(other.bindings), slots_(other.slots_) {
        Compact();
    }
    BasicListenerEvent& operator=(const BasicListenerEvent& other) {
        if (this != &other) {
            bindings = other.bindings;
            slots_ = other.slots_;
            if (depth_ == 0) {
                Compact();
            }
        }
        return *this;
    }
    BasicListenerEvent(BasicListenerEvent&& other) noexcept
        : bindings(std::move(other.bindings)), slots_(std::move(other.slots_)) {}
    BasicListenerEvent& operator=(BasicListenerEvent&& other) noexcept {
        if (this != &other) {
            bindings = std::move(other.bindings);
            slots_ = std::move(other.slots_);
        }
        return *this;
    }

    /// The bindings set in the scene, called before the code listeners.
    std::vector<OperationBinding> bindings;

    /// Adds a code listener; the returned id removes it again.
    Listener AddListener(Function function) {
        const Listener listener = listener_event_detail::NextListener();
        if (function) {
            slots_.push_back({listener, std::make_shared<const Function>(std::move(function))});
        }
        return listener;
    }
    /// Removes one code listener; an unknown or already removed one is ignored.
    void RemoveListener(Listener listener) {
        for (Slot& slot : slots_) {
            if (slot.listener == listener) {
                slot.function.reset();
            }
        }
        if (depth_ == 0) {
            Compact();
        }
    }
    /// Removes every code listener (the scene's bindings stay).
    void RemoveAllListeners() {
        for (Slot& slot : slots_) {
            slot.function.reset();
        }
        if (depth_ == 0) {
            slots_.clear();
        }
    }
    /// Number of code listeners.
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const Slot& slot : slots_) {
            count += slot.function ? 1u : 0u;
        }
        return count;
    }

    /// Calls the bindings, then the listeners.
    void Invoke(Args... args) {
        InvokeBindings(args...);
        ++depth_;
        const std::size_t count = slots_.size(); // listeners added from here on wait for the next invoke
        for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
            // Holding the function keeps it alive even if the listener removes itself.
            if (std::shared_ptr<const Function> function = slots_[i].function) {
                (*function)(args...);
            }
        }
        if (--depth_ == 0) {
            Compact();
        }
    }

private:
    struct Slot {
        Listener listener;
        std::shared_ptr<const Function> function; // null once removed
    };

    void InvokeBindings(const Args&... args) {
        if (bindings.empty()) {
            return;
        }
        std::optional<OperationArg> eventArgument;
        if constexpr (sizeof...(Args) == 1 && (listener_event_detail::EventArgumentKind<Args>().has_value() && ...)) {
            eventArgument.emplace(std::decay_t<Args>(args)...);
        }
        // A copy, so that a binding changing this event's bindings does not disturb the loop.
        const std::vector<OperationBinding> calls = bindings;
        for (const OperationBinding& binding : calls) {
            listener_event_detail::InvokeBinding(binding, eventArgument);
        }
    }

    void Compact() {
        std::erase_if(slots_, [](const Slot& slot) { return !slot.function; });
    }

    std::vector<Slot> slots_;
    int depth_ = 0;
};

/// An event without an argument (a button's click).
using ListenerEvent = BasicListenerEvent<>;
/// An event with one argument (a slider's new value).
template <class T>
using ListenerEventOf = BasicListenerEvent<T>;

/// In a scene file an event is its list of bindings:
///
///     "onClick": [{"target": "Menu", "component": "CarSelectionMenu", "operation": "SelectCar",
///                  "arguments": [1]}]
///     "onValueChanged": [{"target": "Drone", "component": "DroneManager", "operation": "SetFoV",
///                         "passEventArgument": true}]
///
/// `target` is the path of an object of the same file and `component` the class of the component
/// on it whose scene-bound operation is called. The fixed `arguments` (default none) and, with
/// `passEventArgument`, the event's own argument after them must fit the operation's parameters;
/// a binding that names an unknown operation or whose arguments do not fit is refused when the
/// file is read. Code listeners belong to whoever added them: they are neither written nor copied.
template <class... Args>
struct FieldTraits<BasicListenerEvent<Args...>> {
    static const FieldOps* Ops() {
        std::optional<OperationArgKind> eventArgument;
        if constexpr (sizeof...(Args) == 1) {
            eventArgument = (listener_event_detail::EventArgumentKind<Args>(), ...);
        }
        static const FieldOps ops = listener_event_detail::EventOps(eventArgument, [](void* event) -> void* {
            return &static_cast<BasicListenerEvent<Args...>*>(event)->bindings;
        });
        return &ops;
    }
};
