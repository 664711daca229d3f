#pragma once

#include "platform/routines/Routine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class SceneComponent;
struct FrameClock;
struct OperationInfo;

/// Keeps every running routine and repeating call, and resumes them in the frame's routine phases.
///
/// Routines resume in the order they were started. Each belongs to one component; stopping a
/// component's routines destroys their coroutine frames (deferred to the end of the step when a
/// routine stops itself while running), so no routine ever runs after its owner is gone.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine over and runs its first step at once. An unset routine gives an unset handle.
    RoutineHandle Start(SceneComponent& owner, Routine routine);
    /// Ends the routine; nothing happens when it has already ended.
    void Stop(RoutineHandle handle);
    /// Ends every routine of the owner.
    void StopAllOf(const SceneComponent& owner);
    /// True while the routine has not ended.
    bool IsRunning(RoutineHandle handle) const;
    /// Number of routines that have not ended.
    std::size_t RunningCount() const;

    /// Schedules calls of a zero-argument scene-bound operation (see SceneComponent::RepeatByName).
    void Repeat(SceneComponent& owner, std::string_view operation, float delay, float rate);
    /// Cancels the owner's repeating calls of one operation, or all of them for an empty name.
    void CancelRepeat(const SceneComponent& owner, std::string_view operation);

    /// Frame phase 6: next-frame waits, elapsed second waits, completed operations, ended routines
    /// waited for, then due repeating calls.
    void ResumeFramePhase();
    /// Frame phase 7: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    struct Entry {
        std::uint64_t id = 0;
        SceneComponent* owner = nullptr;
        Routine::Handle coroutine;
        std::uint64_t waitFrame = 0; // frame in which the current wait began
        double wakeTime = 0.0;       // for second waits, in scaled time
        bool running = false;
        bool stopRequested = false;
    };
    struct RepeatEntry {
        SceneComponent* owner = nullptr;
        // Registered descriptions live as long as the program.
        const OperationInfo* operation = nullptr;
        double nextTime = 0.0;
        float rate = 0.0f;
        bool cancelled = false;
    };

    enum class Phase { Frame, EndOfFrame };

    void Step(Entry& entry);
    void Finish(Entry& entry);
    bool IsDue(const Entry& entry, Phase phase) const;
    void ResumeDue(Phase phase);
    void Compact();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::vector<RepeatEntry> repeats_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
    bool needsCompaction_ = false;
};
