#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

class AsyncOperation;

/// Identifies a started routine. Stopping a routine that has ended does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsSet() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, EndOfFrame, Operation, Routine, UnscaledSeconds };
    Kind kind = Kind::None;
    float seconds = 0.0f;
    std::shared_ptr<const AsyncOperation> operation;
    RoutineHandle routine;
};

/// A resumable routine: a C++20 coroutine started with SceneComponent::StartRoutine.
///
///     Routine Fader::FadeIn() {
///         while (alpha < 1) { alpha += Clock().deltaTime; co_await WaitNextFrame(); }
///         co_await WaitSeconds(2);
///     }
///
/// The routine object owns the coroutine until StartRoutine takes it over.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // The game's code does not throw; an escaping exception is a programming error.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsSet() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

namespace routine_detail {

/// Records what the routine waits for in its promise; the scheduler reads it after each step.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept {
        RoutineWait& target = handle.promise().wait;
        target.kind = wait.kind;
        target.seconds = wait.seconds;
        target.routine = wait.routine;
        if (wait.operation != nullptr || target.operation != nullptr) {
            target.operation = std::move(wait.operation); // most waits hold none
        }
    }
    void await_resume() const noexcept {}
};

} // namespace routine_detail

/// Resumes the routine in the next frame, after that frame's frame steps.
inline routine_detail::WaitAwaiter WaitNextFrame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0.0f, nullptr, {}}};
}

/// Resumes the routine once `seconds` of scaled game time have passed (frozen while time scale is 0).
inline routine_detail::WaitAwaiter WaitSeconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, nullptr, {}}};
}

/// Resumes the routine once `seconds` of unscaled time have passed (runs on while time scale is 0).
inline routine_detail::WaitAwaiter WaitSecondsUnscaled(float seconds) {
    return {RoutineWait{RoutineWait::Kind::UnscaledSeconds, seconds, nullptr, {}}};
}

/// Resumes the routine at the end of the current frame, after every frame step and routine.
inline routine_detail::WaitAwaiter WaitEndOfFrame() {
    return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0.0f, nullptr, {}}};
}

/// Resumes the routine in the first frame phase in which the operation is done.
inline routine_detail::WaitAwaiter WaitFor(std::shared_ptr<const AsyncOperation> operation) {
    return {RoutineWait{RoutineWait::Kind::Operation, 0.0f, std::move(operation), {}}};
}

/// Resumes the routine once another routine has ended.
inline routine_detail::WaitAwaiter WaitFor(RoutineHandle routine) {
    return {RoutineWait{RoutineWait::Kind::Routine, 0.0f, nullptr, routine}};
}

/// Something that completes later (a scene load, a web request); routines can wait for it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
};

/// `co_await operation;` waits for an operation held by shared pointer.
template <class T>
    requires std::is_base_of_v<AsyncOperation, T>
routine_detail::WaitAwaiter operator co_await(std::shared_ptr<T> operation) {
    return WaitFor(std::shared_ptr<const AsyncOperation>(std::move(operation)));
}
