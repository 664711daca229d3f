#pragma once

#include "platform/routines/Routine.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

class SceneComponent;
struct FrameClock;
struct OperationInfo;

/// Keeps every running routine and repeating call, and resumes them in the frame's routine phases.
///
/// Routines resume in the order they were started. A suspended routine sits in the queue of its
/// wait (next frame, a timer heap for scaled and unscaled seconds, operations, the routine it
/// waits for, the end of the frame), so a phase costs what is due in it, not what is alive. Each belongs to one component; stopping a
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
    /// waited for (together, in start order), then due repeating calls.
    void ResumeFramePhase();
    /// Frame phase 7: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    struct Entry;
    // A place in one of the wait queues. It stands for the wait the entry had when it was queued:
    // once the entry steps again or ends, its ticket moves on and the place is skipped.
    struct Queued {
        Entry* entry = nullptr;
        std::uint64_t ticket = 0;
    };
    struct Timer {
        double wakeTime = 0.0;
        Queued queued;
    };
    struct Entry {
        // What every resumption reads comes first, in one cache line.
        std::uint64_t ticket = 0; // moves on at every step and at the end; never reset
        std::uint64_t order = 0;  // start order: routines resume in it within a phase
        std::uint64_t waitFrame = 0; // frame in which the current wait began
        Routine::Handle coroutine;
        bool queued = false; // holds a place in a queue (or in another routine's waiters)
        bool running = false;
        bool stopRequested = false;
        std::uint32_t slot = 0;
        std::uint32_t generation = 0; // with the slot, the routine's handle
        SceneComponent* owner = nullptr;
        // Neighbours among the owner's routines, in start order.
        Entry* ownerPrevious = nullptr;
        Entry* ownerNext = nullptr;
        // Routines waiting for this one to end.
        std::vector<Queued> waiters;
    };
    struct RepeatEntry {
        SceneComponent* owner = nullptr;
        // Registered descriptions live as long as the program.
        const OperationInfo* operation = nullptr;
        double nextTime = 0.0;
        float rate = 0.0f;
        bool cancelled = false;
    };

    static bool Later(const Timer& a, const Timer& b);
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    // The slot of a routine that has not ended, or kNoSlot.
    std::size_t SlotOf(RoutineHandle handle) const;
    Entry* Find(RoutineHandle handle);
    static RoutineHandle HandleOf(const Entry& entry);
    static bool IsCurrent(const Queued& queued);
    Queued Place(Entry& entry);
    void Step(Entry& entry);
    void Enqueue(Entry& entry);
    void Finish(Entry& entry);
    void LinkToOwner(Entry& entry);
    void UnlinkFromOwner(Entry& entry);
    void PushNextFrame(const Queued& queued);
    void TakeNextFrame();
    bool OnlyNextFrameWaitsDue() const;
    void ResumeNextFrameInPlace();
    void CollectDueFrameWaits();
    void CollectDueTimers(std::vector<Timer>& timers, double now);
    void ResumeCollected();
    void RunDueRepeats();
    void DropStalePlaces();
    void Compact();

    const FrameClock& clock_;
    std::deque<Entry> slots_; // entries never move (and lie side by side); ended ones are reused
    std::vector<Entry*> freeSlots_;
    // The wait queues: what the frame phase and the end of the frame look at.
    std::vector<Queued> nextFrame_;
    bool nextFrameInOrder_ = true; // nextFrame_ is in start order
    std::uint64_t lastNextFrameOrder_ = 0;
    std::vector<Timer> scaledTimers_;   // a heap, soonest first
    std::vector<Timer> unscaledTimers_; // a heap, soonest first
    std::vector<Queued> operationWaits_;
    std::vector<Queued> endedWaits_; // the routine waited for has ended
    std::vector<Queued> endOfFrame_;
    // Scratch for one pass, kept to reuse its memory.
    std::vector<Queued> due_;
    std::vector<Queued> spare_;
    std::vector<Timer> notYet_;
    std::vector<RepeatEntry> repeats_;
    std::size_t running_ = 0;
    std::size_t stalePlaces_ = 0; // places left behind by routines that ended
    std::uint64_t nextOrder_ = 1;
    int resumeDepth_ = 0;
    bool inPass_ = false; // a phase is walking the queues
    bool needsCompaction_ = false;
};
