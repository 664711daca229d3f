#pragma once

#include "platform/core/World.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/time/FrameClock.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

/// The named slots of a frame that platform services run in, in the order they run (see Runtime).
/// A service adds its work to its slot with `Runtime::AddToPhase`; hooks of one slot run in the
/// order they were added, but no two services share a slot whose order between them matters.
enum class FramePhase {
    InputSnapshot,   ///< the device snapshot for this frame becomes current
    InputActions,    ///< input actions read the snapshot and raise their events
    UiDispatch,      ///< the UI event system dispatches pointer events
    Audio,           ///< sound sources advance by the frame's unscaled time
    PhysicsWorld,    ///< inside each physics step, after the components' steps: the world steps
    Transfers,       ///< before routines resume: outstanding transfers (web requests) advance
    ScriptChecks,    ///< after clean-up: a scripted run checks its expectations
    SceneActivation, ///< last: a scene load that may activate replaces the current scene
};
inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::SceneActivation) + 1;

/// A per-runtime platform system (device input, the physics world, audio, scene loading...).
///
/// A service is created on first use with `Runtime::Service<S>()`, from a constructor taking the
/// Runtime, where it adds its work to the frame phases it needs. Services are destroyed in reverse order of
/// creation, after every object has been removed, so components can still use them while they are
/// being destroyed.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

/// The engine loop: owns the clock, the objects and the routines, and runs one frame at a time.
///
/// One frame, in order (the FramePhase slots in brackets):
///   1. clocks advance (unscaled delta, scaled delta, time);
///   2. input: [InputSnapshot] the device snapshot, [InputActions] input actions raise their
///      events, [UiDispatch] the UI event system dispatches pointer events; [Audio] sounds advance;
///   3. physics: zero or more fixed steps of `physicsStep` scaled seconds — `OnPhysicsStep`, then
///      [PhysicsWorld] the world step (bodies write their poses);
///   4. start: `OnStart` of every enabled component on an active object that has not started;
///   5. frame: `OnFrame` of every started, enabled component on an active object, by execution
///      order, then creation order;
///   6. routines: [Transfers] outstanding transfers advance; then next-frame waits, elapsed second
///      waits, completed operations, due repeats;
///   7. end of frame: `WaitEndOfFrame` routines;
///   8. clean-up: destroyed objects are removed; [ScriptChecks] scripted expectations;
///      [SceneActivation] a finished scene load replaces the current scene.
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
        const std::size_t slot = ServiceSlot<S>();
        if (slot < serviceIndex_.size() && serviceIndex_[slot] != nullptr) {
            return static_cast<S&>(*serviceIndex_[slot]);
        }
        auto owned = std::make_unique<S>(*this);
        S& service = *owned;
        if (serviceIndex_.size() <= slot) {
            serviceIndex_.resize(slot + 1, nullptr);
        }
        serviceIndex_[slot] = &service;
        services_.push_back(std::move(owned));
        return service;
    }
    /// The runtime's instance of service S, or null when nothing has used it yet.
    template <class S>
    S* FindService() const {
        const std::size_t slot = ServiceSlot<S>();
        return slot < serviceIndex_.size() ? static_cast<S*>(serviceIndex_[slot]) : nullptr;
    }

    using Hook = std::function<void()>;
    /// Adds work to one slot of every frame (see FramePhase); a slot's hooks run in the order added.
    void AddToPhase(FramePhase phase, Hook hook) { phases_[static_cast<std::size_t>(phase)].push_back(std::move(hook)); }

private:
    void RunPhysics();
    void RunPhase(FramePhase phase);

    // Services are found by a dense number per service type, handed out on first use, so a look-up
    // is an index rather than a hash of the type's name.
    static std::size_t NextServiceSlot();
    template <class S>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }

    FrameClock clock_;
    RoutineScheduler routines_;
    World world_;
    double physicsAccumulator_ = 0.0;
    std::array<std::vector<Hook>, kFramePhaseCount> phases_;
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::vector<RuntimeService*> serviceIndex_;
    Runtime* previous_ = nullptr;
};
