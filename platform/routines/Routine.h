#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

class AsyncOperation;
class RoutineScheduler;

/// Identifies a started routine. Stopping a routine that has ended does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsSet() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// What a suspended routine waits for. The operation is kept alive by the suspended `co_await`.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, NextFrame, Seconds, EndOfFrame, Operation, Routine, UnscaledSeconds };
    Kind kind = Kind::None;
    float seconds = 0.0f;
    // What is waited for, by kind; one of them, so every routine's frame stays small.
    union {
        const AsyncOperation* operation = nullptr;
        std::uint64_t routine; // the id of a RoutineHandle
    };
};

namespace routine_detail {

// True for what a routine may co_await (specialised below).
template <class T>
struct IsRoutineWait : std::false_type {};

// What the scheduler keeps in a routine's own frame, so that resuming a routine from the
// next-frame queue reads and writes nothing but that frame.
struct RoutineState {
    void* record = nullptr;           // the scheduler's record of the routine
    std::uint32_t nextFramePlace = 0; // its place in the next-frame queue, while inNextFrame
    bool inNextFrame = false;
    bool running = false;
    bool stopRequested = false;
};

} // namespace routine_detail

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
        routine_detail::RoutineState state;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        // An ended routine waits for nothing: the scheduler reads that before it asks whether it ended.
        void return_void() noexcept { wait.kind = RoutineWait::Kind::None; }
        // Every wait records its kind, so what the scheduler reads after a step is never left over.
        template <class Wait>
        Wait&& await_transform(Wait&& awaited) noexcept {
            static_assert(routine_detail::IsRoutineWait<std::remove_cvref_t<Wait>>::value,
                          "a routine waits with co_await WaitNextFrame(), WaitSeconds(s), WaitSecondsUnscaled(s), "
                          "WaitEndOfFrame(), WaitFor(routine or operation), or an operation's shared pointer");
            return std::forward<Wait>(awaited);
        }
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

// Each awaiter records what the routine waits for in its promise, writing only what its kind
// needs; the scheduler reads it after each step.

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait.kind = RoutineWait::Kind::NextFrame; }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait.kind = RoutineWait::Kind::EndOfFrame; }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    RoutineWait::Kind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept {
        RoutineWait& wait = handle.promise().wait;
        wait.kind = kind;
        wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Holds the operation for as long as the routine waits for it.
struct OperationAwaiter {
    std::shared_ptr<const AsyncOperation> operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept {
        RoutineWait& wait = handle.promise().wait;
        wait.kind = RoutineWait::Kind::Operation;
        wait.operation = operation.get();
    }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter {
    RoutineHandle routine;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept {
        RoutineWait& wait = handle.promise().wait;
        wait.kind = RoutineWait::Kind::Routine;
        wait.routine = routine.id;
    }
    void await_resume() const noexcept {}
};

template <>
struct IsRoutineWait<NextFrameAwaiter> : std::true_type {};
template <>
struct IsRoutineWait<EndOfFrameAwaiter> : std::true_type {};
template <>
struct IsRoutineWait<SecondsAwaiter> : std::true_type {};
template <>
struct IsRoutineWait<OperationAwaiter> : std::true_type {};
template <>
struct IsRoutineWait<RoutineAwaiter> : std::true_type {};
template <class T>
struct IsRoutineWait<std::shared_ptr<T>> : std::is_base_of<AsyncOperation, std::remove_cv_t<T>> {};

// A routine's place among those waiting for one operation that reports its completion.
struct OperationWaiter {
    const AsyncOperation* operation = nullptr; // null while not waiting in such a list
    OperationWaiter* previous = nullptr;
    OperationWaiter* next = nullptr;
    RoutineScheduler* scheduler = nullptr;
};

} // namespace routine_detail

/// Resumes the routine in the next frame, after that frame's frame steps.
inline routine_detail::NextFrameAwaiter WaitNextFrame() { return {}; }

/// Resumes the routine once `seconds` of scaled game time have passed (frozen while time scale is 0).
inline routine_detail::SecondsAwaiter WaitSeconds(float seconds) { return {RoutineWait::Kind::Seconds, seconds}; }

/// Resumes the routine once `seconds` of unscaled time have passed (runs on while time scale is 0).
inline routine_detail::SecondsAwaiter WaitSecondsUnscaled(float seconds) {
    return {RoutineWait::Kind::UnscaledSeconds, seconds};
}

/// Resumes the routine at the end of the current frame, after every frame step and routine.
inline routine_detail::EndOfFrameAwaiter WaitEndOfFrame() { return {}; }

/// Resumes the routine in the first frame phase in which the operation is done.
inline routine_detail::OperationAwaiter WaitFor(std::shared_ptr<const AsyncOperation> operation) {
    return {std::move(operation)};
}

/// Resumes the routine once another routine has ended.
inline routine_detail::RoutineAwaiter WaitFor(RoutineHandle routine) { return {routine}; }

/// Something that completes later (a scene load, a web request); routines can wait for it.
///
/// An operation built with `ReportsCompletion` calls `MarkDone` once it is done, and the routines
/// waiting for it are woken by that call: a frame never asks it whether it is done. Any other
/// operation is asked `isDone()` in every routine phase while a routine waits for it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    /// True once the operation has completed.
    virtual bool isDone() const = 0;

protected:
    /// Marks an operation that calls MarkDone when it completes.
    struct ReportsCompletion {};

    /// An operation that is asked `isDone()` while routines wait for it.
    AsyncOperation() = default;
    /// An operation that reports its completion with MarkDone.
    explicit AsyncOperation(ReportsCompletion) : reportsCompletion_(true) {}

    /// Wakes every routine waiting for the operation: each resumes in the next routine phase. Call
    /// it once `isDone()` has become true; a routine that waits for the operation after that finds
    /// it done and resumes in the next routine phase too.
    void MarkDone();

private:
    friend class RoutineScheduler;

    bool reportsCompletion_ = false;
    // The routines waiting for this operation, when it reports its completion.
    mutable routine_detail::OperationWaiter* firstWaiter_ = nullptr;
};

/// `co_await operation;` waits for an operation held by shared pointer.
template <class T>
    requires std::is_base_of_v<AsyncOperation, T>
routine_detail::OperationAwaiter operator co_await(std::shared_ptr<T> operation) {
    return WaitFor(std::shared_ptr<const AsyncOperation>(std::move(operation)));
}
