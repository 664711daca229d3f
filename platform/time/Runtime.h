#pragma once

#include "platform/core/World.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/time/FrameClock.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

/// A per-runtime platform system (device input, the physics world, audio, scene loading...).
///
/// A service is created on first use with `Runtime::Service<S>()`, from a constructor taking the
/// Runtime, where it adds the frame hooks it needs. Services are destroyed in reverse order of
/// creation, after every object has been removed, so components can still use them while they are
/// being destroyed.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

/// The engine loop: owns the clock, the objects and the routines, and runs one frame at a time.
///
/// One frame, in order:
///   1. clocks advance (unscaled delta, scaled delta, time);
///   2. input: frame-start hooks (device snapshot, UI pointer dispatch);
///   3. physics: zero or more fixed steps of `physicsStep` scaled seconds — `OnPhysicsStep`, then
///      the physics-world hooks (world step, bodies write their poses);
///   4. start: `OnStart` of every enabled component on an active object that has not started;
///   5. frame: `OnFrame` of every started, enabled component on an active object, by execution
///      order, then creation order;
///   6. routines: the routine hooks (web transfers move on), then next-frame waits, elapsed second
///      waits, completed operations, due repeats;
///   7. end of frame: `WaitEndOfFrame` routines;
///   8. clean-up: destroyed objects are removed, then end-of-frame hooks (scene activation).
///
/// Constructing a runtime makes it the current one (until it is destroyed), which is what the
/// free look-up functions and `Clock()` use.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime constructed last and still alive.
    static Runtime& Current();
    static bool HasCurrent();

    /// Runs one frame of `unscaledSeconds` real time.
    void Step(float unscaledSeconds);
    /// Runs `count` frames of `unscaledSeconds` each.
    void StepFrames(int count, float unscaledSeconds);

    FrameClock& Clock() { return clock_; }
    World& Objects() { return world_; }
    RoutineScheduler& Routines() { return routines_; }

    /// The most physics steps one frame may catch up; the rest of a long frame is dropped so a
    /// stall does not snowball into ever longer frames.
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    /// The runtime's instance of service S, created on first use.
    template <class S>
    S& Service() {
        static_assert(std::is_base_of_v<RuntimeService, S>, "services derive from RuntimeService");
        const std::type_index key(typeid(S));
        if (auto it = serviceIndex_.find(key); it != serviceIndex_.end()) {
            return static_cast<S&>(*it->second);
        }
        auto owned = std::make_unique<S>(*this);
        S& service = *owned;
        serviceIndex_[key] = &service;
        services_.push_back(std::move(owned));
        return service;
    }
    /// The runtime's instance of service S, or null when nothing has used it yet.
    template <class S>
    S* FindService() const {
        auto it = serviceIndex_.find(std::type_index(typeid(S)));
        return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }

    using Hook = std::function<void()>;
    /// Runs in phase 2, in the order added.
    void AddInputHook(Hook hook) { inputHooks_.push_back(std::move(hook)); }
    /// Runs in each physics step after the components' physics steps.
    void AddPhysicsHook(Hook hook) { physicsHooks_.push_back(std::move(hook)); }
    /// Runs in phase 6 just before routines resume, so an operation it completes is seen that frame.
    void AddRoutineHook(Hook hook) { routineHooks_.push_back(std::move(hook)); }
    /// Runs at the very end of the frame, after destroyed objects are removed.
    void AddEndOfFrameHook(Hook hook) { endOfFrameHooks_.push_back(std::move(hook)); }

private:
    void RunPhysics();

    FrameClock clock_;
    RoutineScheduler routines_;
    World world_;
    double physicsAccumulator_ = 0.0;
    std::vector<Hook> inputHooks_;
    std::vector<Hook> physicsHooks_;
    std::vector<Hook> routineHooks_;
    std::vector<Hook> endOfFrameHooks_;
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::unordered_map<std::type_index, RuntimeService*> serviceIndex_;
    Runtime* previous_ = nullptr;
};
